// The three lookup tables read from the script archive at start-up: inline icons of message
// text (iconlist.csv), mask pictures for save thumbnails (highlight.csv) and the speakers'
// name-plate positions (name_plate.csv).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IconEntry {
    std::string key;       // at most 31 bytes
    std::string fileName;  // at most 31 bytes
};

struct MaskEntry {
    std::string pictureName;
    std::string maskName;
};

struct NamePlateEntry {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};

struct NamePlatePosition {
    int32_t x = 0;
    int32_t y = 0;
};

class ScriptTables {
public:
    static constexpr size_t kMaxIcons = 255;
    static constexpr size_t kMaxMasks = 365;
    static constexpr size_t kMaxNamePlates = 100;
    static constexpr size_t kMaxTextBytes = 31;

    void LoadIconList(std::string_view csv);
    void LoadMaskList(std::string_view csv);
    void LoadNamePlateList(std::string_view csv);

    // Index of the entry with this key, scanning until the first entry with an empty key.
    int FindIcon(std::string_view key) const;
    // Nothing when the index is outside the table or the entry's key is empty.
    std::optional<std::string_view> GetIconFile(int index) const;
    std::optional<std::string_view> FindMask(std::string_view pictureName) const;
    std::optional<NamePlatePosition> FindNamePlate(std::string_view speaker) const;

    const std::vector<IconEntry>& Icons() const { return icons_; }
    const std::vector<MaskEntry>& Masks() const { return masks_; }
    const std::vector<NamePlateEntry>& NamePlates() const { return namePlates_; }

private:
    std::vector<IconEntry> icons_;
    std::vector<MaskEntry> masks_;
    std::vector<NamePlateEntry> namePlates_;
};
