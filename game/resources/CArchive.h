// One content archive: an 8-byte header (entry count, compressed flag), a directory of
// 44-byte entries scrambled with a key, then the entry data. Only the directory stays in
// memory; every read reopens the file.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A directory entry and its 0-based position in file order.
struct CArchiveEntry {
    std::string name;  // as stored, Shift-JIS, up to its NUL
    uint32_t unpackedSize = 0;
    uint32_t storedSize = 0;
    uint32_t offset = 0;
    uint32_t position = 0;
    // The directory gave data outside the file or a size its stored bytes cannot give;
    // storedSize is then 0, so the game treats the entry as absent.
    bool damaged = false;
};

class CArchive {
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kEntrySize = 44;
    static constexpr size_t kNameSize = 32;

    void SetKey(const char* key);
    // 1 on success; 0 with a message box when the file cannot be opened, 0 (logged) when
    // its directory does not fit in it.
    int Open(const char* path);
    // The entry of that name (case-folded A-Z only), or null; an entry with nothing stored
    // counts as absent.
    const CArchiveEntry* Find(const char* name) const;
    int GetSize(const char* name, uint32_t* size) const;
    // Fills `buffer` with the entry's unpackedSize bytes. 0 when the entry is absent, the
    // file cannot be opened or its stored bytes cannot be read in full.
    int Read(const char* name, uint8_t* buffer) const;
    // As Read, but 0 as well when a compressed entry's stream ends before unpackedSize
    // bytes (the rest of `buffer` is then zero): for tools that must report damage.
    int ReadWhole(const char* name, uint8_t* buffer) const;

    // Folds the bytes 'A'-'Z' to lower case, Shift-JIS trail bytes included, so the stored
    // and the asked name fold alike.
    static std::string NormalizeName(std::string_view name);

    bool IsOpened() const { return opened_ != 0; }
    bool IsCompressed() const { return compressed_ != 0; }
    uint32_t EntryCount() const { return entryCount_; }
    const std::string& Path() const { return path_; }
    // Keyed by normalised name; the later of two equal names is the one kept.
    const std::map<std::string, CArchiveEntry>& Directory() const { return directory_; }

private:
    int ReadEntry(const char* name, uint8_t* buffer, bool wholeStream) const;
    void ShowMissingFile(const std::string& path) const;

    std::string path_;
    std::string key_;
    uint32_t compressed_ = 0;
    uint32_t entryCount_ = 0;
    int opened_ = 0;
    std::map<std::string, CArchiveEntry> directory_;
};
