// Which keyword markers of which scripts the player has read: the image of "sys\kidoku.dat".
// A count N, N names of 32 bytes (scrambled in the file, plain here), N flag-area starts,
// one flag byte per marker and 100000 spare bytes, all in one buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ReadStatusTable {
public:
    static constexpr size_t kNameSize = 32;
    static constexpr size_t kSpareBytes = 100000;

    // The names are scrambled with `key` in the file.
    explicit ReadStatusTable(std::string key) : key_(std::move(key)) {}

    bool IsLoaded() const { return !buffer_.empty(); }
    void Clear() { buffer_.clear(); }
    int EntryCount() const;
    // The whole buffer, names plain.
    const std::vector<uint8_t>& Buffer() const { return buffer_; }

    // The size Build will need for these keyword counts (one per script, directory order).
    static uint64_t BuildSize(const std::vector<uint32_t>& keywordCounts);
    // A fresh table, every marker unread. Names longer than 31 bytes are cut.
    void Build(const std::vector<std::string>& names, const std::vector<uint32_t>& keywordCounts);
    // Takes a file image. False (table unchanged) when its count or its starts do not fit
    // in it; such a file is rebuilt, never trusted.
    bool Parse(std::vector<uint8_t> image);
    // The image to write: the buffer with its names scrambled.
    std::vector<uint8_t> FileImage() const;

    // Index of `name` (ASCII case ignored, equal length), or -1 after the "not found" box.
    int FindScript(std::string_view name) const;
    // 1 when marker `ordinal` of `script` was read. A missing table shows its box; a script
    // of -1, a negative ordinal or a flag past the buffer reads unread.
    int IsRead(int script, int ordinal) const;
    void MarkRead(int script, int ordinal, uint8_t value);

private:
    // Offset of the flag in the buffer, or 0 when there is none (no flag lives at 0).
    size_t FlagOffset(int script, int ordinal) const;
    size_t FlagBase() const;
    void Scramble(std::vector<uint8_t>& image, int direction) const;

    std::string key_;
    std::vector<uint8_t> buffer_;
};
