// Parses a setup configuration text (CR LF lines, Shift-JIS) into SetupConfig.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "install/data/SetupConfig.h"

// Where page pictures come from: the packed data when it lists the name, else the folder.
class PagePictureSource {
public:
    virtual ~PagePictureSource() = default;
    virtual bool Read(const std::string& file, std::vector<uint8_t>& bytes) = 0;
};

enum SetupParseResult {
    kSetupParsed = 0,
    kSetupPictureUnreadable = 1,   // a page picture or animation could not be loaded
    kSetupBadInstallSize = 2,      // "[INSTALL_SIZE]" is no whole number
    kSetupTooManyPictures = 3,     // more distinct pictures or animations than slots
};

struct SetupParseError {
    SetupParseResult result = kSetupParsed;
    std::string subject;  // the file or field text at fault
};

// Called after each line with the number of lines done and the total.
using SetupParseProgress = std::function<void(size_t done, size_t total)>;

// `pictures` null: page slots are recorded but no picture is loaded. Parsing stops at the
// first error; what was parsed before it stays in `config`.
SetupParseError ParseSetupConfig(std::string_view text, SetupConfig& config,
                                 PagePictureSource* pictures,
                                 const SetupParseProgress& progress = {});

// Splits a configuration text into lines at LF, dropping a CR before it.
std::vector<std::string_view> SplitConfigLines(std::string_view text);
