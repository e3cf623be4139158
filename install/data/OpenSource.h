// Where the copy step gets an installed file's bytes: the packed data (compressed or
// stored) or the distribution medium, asking for the right disc while a file is missing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "install/data/PackedIndex.h"
#include "platform/Host.h"
#include "platform/OutputFile.h"

// Asks for the disc holding a missing file; true to try again, false to give up.
class DiscPrompt {
public:
    virtual ~DiscPrompt() = default;
    virtual bool AskForDisc(std::string_view discName) = 0;
};

// "ドライブのディスクを「<disc>」に入れ替えて下さい。", caption "ディスク交換", Retry / Cancel.
class MessageBoxDiscPrompt : public DiscPrompt {
public:
    explicit MessageBoxDiscPrompt(platform::MessageBoxes& boxes, HWND owner = nullptr) : boxes_(boxes), owner_(owner) {}
    bool AskForDisc(std::string_view discName) override;

private:
    platform::MessageBoxes& boxes_;
    HWND owner_;
};

// Told the number of bytes each copied piece holds; answers false to cancel the copy.
using CopyProgress = std::function<bool(uint64_t bytes)>;

enum SourceResult {
    kSourceCopied = 0,
    kSourceCancelled = 1,       // the player gave up at the disc prompt or the progress
    kSourceUnreadable = 2,  // a packed entry or an opened file could not be read
    kSourceWriteFailed = 3,
};

constexpr size_t kCopyChunk = 32768;

struct SourceFile {
    std::string name;      // the source name as listed in "[FILES]"
    std::string path;      // the installer's folder and the name
    std::string discName;  // shown when the medium lacks the file
    bool compressed = false;
};

SourceResult OpenSource(const PackedIndex* index, const SourceFile& source, platform::OutputFile& out,
                        DiscPrompt& prompt, const CopyProgress& progress);
