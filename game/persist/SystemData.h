// The record of everything that outlives one play-through: user settings, speaker colours,
// unlock flags and the values of the "G_" variables. Stored byte for byte as "sys\system.dat";
// the image is written and read field by field, little-endian.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SystemData {
    static constexpr size_t kSize = 22876;
    static constexpr int kSpeakerCount = 40;
    static constexpr size_t kSpeakerNameSize = 260;
    static constexpr size_t kFontNameSize = 35;
    static constexpr int kSeenPictureCount = 1024;
    static constexpr int kGlobalValueCount = 2000;

    int32_t fullScreen = 0;
    std::array<int32_t, 8> layout{};
    uint8_t speakerColoursOn = 0;
    std::array<char, kFontNameSize> fontName{};
    int32_t antialias = 0;
    int32_t bold = 0;
    int32_t shadow = 0;
    int32_t outline = 0;
    std::array<uint8_t, 3> choiceTextRgb{};
    uint8_t reserved91 = 0;
    int32_t textSpeed = 0;
    int32_t autoAdvance = 0;
    int32_t autoSpeedNoVoice = 0;
    int32_t autoSpeedVoice = 0;
    int32_t readColourOn = 0;
    std::array<uint8_t, 3> readRgb{};
    uint8_t reserved115 = 0;
    // Windows colour values: red in the low byte.
    std::array<uint32_t, kSpeakerCount> speakerColour{};
    std::array<std::array<char, kSpeakerNameSize>, kSpeakerCount> speakerName{};
    int32_t windowShown = 0;
    std::array<int32_t, 3> windowRgb{};
    int32_t windowAlpha = 0;
    int32_t seVolume = 0;
    int32_t bgmVolume = 0;
    int32_t voiceVolume = 0;
    int32_t reserved10708 = 0;
    int32_t seMute = 0;
    int32_t bgmMute = 0;
    int32_t voiceMute = 0;
    int32_t reserved10724 = 0;
    int32_t allMute = 0;
    int32_t duckBgmForVoice = 0;
    int32_t layerOption = 0;
    int32_t choiceMouseFollow = 0;
    int32_t effectSkip = 0;
    int32_t skipUnread = 0;
    int32_t saveSortKey = 0;
    int32_t saveSortDescending = 0;
    int32_t lastSaveNumber = 0;
    int32_t endingReached = 0;
    int32_t gameStarted = 0;
    // One per entry of the picture archive, by entry number.
    std::array<int32_t, kSeenPictureCount> seenPicture{};
    // Slot k holds variable k's value when its name begins with "G_".
    std::array<int32_t, kGlobalValueCount> globalValue{};
    int32_t option40084 = 0;
    int32_t option40085 = 0;
};

// Zeroes the record and sets every field that has a default; the speaker table stays empty
// (it comes from name.csv).
void ApplySystemDataDefaults(SystemData& record);

// What reading an image had to mend.
struct SystemDataRepairs {
    // The fields that held a value no menu or dialog gives; they now hold their defaults.
    std::vector<std::string> fields;
    // A speaker name had lost its terminator: the speaker table is to be read again.
    bool speakerTable = false;
};

// The kSize bytes of the file.
std::vector<uint8_t> EncodeSystemData(const SystemData& record);
// False (record untouched) unless `bytes` is exactly kSize long. Otherwise every field is
// read; a field out of its range, or a name without its terminator, gets its default
// instead and is named in `repairs`, so one bad byte costs one field, not the record.
bool DecodeSystemData(const std::vector<uint8_t>& bytes, SystemData& record, SystemDataRepairs& repairs);
