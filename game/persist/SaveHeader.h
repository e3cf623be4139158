// The plain part of a save file: when it was made, the scene's title, a comment from the
// message window, the row colour and the protect mark (348 bytes), followed by a 128 x 96
// thumbnail (36864 bytes). The save list reads only this part.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ScriptContext;

struct SaveHeader {
    static constexpr size_t kSize = 348;
    static constexpr size_t kDateTextSize = 18;
    static constexpr size_t kScenarioNameSize = 40;
    static constexpr size_t kCommentSize = 260;
    static constexpr uint32_t kWhite = 0xFFFFFF;

    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    std::array<char, kDateTextSize> dateText{};
    std::array<char, kScenarioNameSize> scenarioName{};
    std::array<char, kCommentSize> comment{};
    // A Windows colour value: red in the low byte.
    uint32_t colour = 0;
    int32_t protect = 0;
};

struct SaveThumbnail {
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;
    static constexpr size_t kRowBytes = kWidth * 3;
    static constexpr size_t kSize = kRowBytes * kHeight;
};

// Header and thumbnail together, as they open every save file.
inline constexpr size_t kSaveHeaderBlockSize = SaveHeader::kSize + SaveThumbnail::kSize;

void EncodeSaveHeader(const SaveHeader& header, uint8_t* out);
SaveHeader DecodeSaveHeader(const uint8_t* bytes);
// Writes the fields the save list edits (comment, colour, protect mark) of `listed` over the
// header bytes of a file; every other byte stays as the file has it, the reserved ones and
// whatever follows a text's terminator included. An unchanged comment is left alone too.
void PutListedFields(const SaveHeader& listed, uint8_t* header);

struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
LocalTime CurrentLocalTime();

// The comment of a save: the current window's page, each line-feed glyph as CR LF, cut at
// `limit` bytes on a character boundary (never half a character, never half a CR LF).
std::string SaveComment(const ScriptContext& context, size_t limit = SaveHeader::kCommentSize - 1);

// A fresh header for a save made at `time` of the story in `context`; colour and protect 0.
SaveHeader MakeSaveHeader(const ScriptContext& context, const LocalTime& time);

// The text of a field, up to its first zero.
template <size_t N>
std::string_view FieldText(const std::array<char, N>& field)
{
    return std::string_view(field.data(), std::find(field.begin(), field.end(), '\0') - field.begin());
}

// Copies `text` into a zero-filled field, keeping the terminating zero.
template <size_t N>
void SetFieldText(std::array<char, N>& field, std::string_view text)
{
    field.fill(0);
    text.copy(field.data(), std::min(text.size(), N - 1));
}
