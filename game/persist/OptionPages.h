// The pages of the options dialog: every control with its caption, tooltip and place, its
// value loaded from a working copy of the system data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/persist/SystemData.h"
#include "platform/OptionForm.h"

namespace option_page {
inline constexpr int kFont = 1;
inline constexpr int kMessage = 2;
inline constexpr int kSound = 3;
// Shown only when the dialog is opened on it; no tab names it.
inline constexpr int kWindow = 4;
inline constexpr int kTabCount = 3;
}  // namespace option_page

// Control ids; the pages reuse numbers, so an id means something only with its page.
namespace option_control {
inline constexpr int kUpdate = 1029;
inline constexpr int kCancel = 1030;
inline constexpr int kDefaults = 1031;

inline constexpr int kFontList = 1033;
inline constexpr int kAntialias = 1034;
inline constexpr int kShadow = 1035;
inline constexpr int kBold = 1036;
inline constexpr int kOutline = 1037;
inline constexpr int kPreview = 1053;

inline constexpr int kSpeakerColoursOn = 1040;
inline constexpr int kSpeakerList = 1035;
inline constexpr int kTextSpeed = 1037;
inline constexpr int kAutoAdvance = 1041;
inline constexpr int kAutoSpeedNoVoice = 1038;
inline constexpr int kAutoSpeedVoice = 1044;
inline constexpr int kReadColourOn = 1042;
inline constexpr int kReadColourButton = 1036;
inline constexpr int kReadColourSwatch = 1039;

inline constexpr int kAllMute = 1051;
inline constexpr int kBgmVolume = 1045;
inline constexpr int kBgmMute = 1046;
inline constexpr int kSeVolume = 1047;
inline constexpr int kSeMute = 1048;
inline constexpr int kVoiceVolume = 1049;
inline constexpr int kVoiceMute = 1050;
inline constexpr int kDuckBgm = 1052;

inline constexpr int kWindowShown = 1042;
inline constexpr int kRedTrack = 1043;
inline constexpr int kRedEdit = 1044;
inline constexpr int kGreenTrack = 1049;
inline constexpr int kGreenEdit = 1050;
inline constexpr int kBlueTrack = 1051;
inline constexpr int kBlueEdit = 1052;
inline constexpr int kAlphaTrack = 1053;
inline constexpr int kAlphaEdit = 1054;
inline constexpr int kWindowSwatch = 1055;
}  // namespace option_control

// The preview's size in pixels.
inline constexpr int kOptionPreviewWidth = 280;
inline constexpr int kOptionPreviewHeight = 110;

// What the font page offers besides the record: the families to list and the preview.
struct FontPageContent {
    std::vector<std::string> families;
    std::vector<uint32_t> preview;  // kOptionPreviewWidth x kOptionPreviewHeight, 0xRRGGBB
};

// The controls of `page` (1 to 4) from `record`.
std::vector<platform::OptionControl> BuildOptionPage(int page, const SystemData& record, const FontPageContent& font);
// The dialog's caption, font, tabs and buttons around a page.
platform::OptionFormView OptionDialogFrame();

// The number of speakers the list shows: those before the first empty name.
int ListedSpeakerCount(const SystemData& record);
// A Windows colour value (red in the low byte) as 0xRRGGBB, and back.
uint32_t RgbOfColourRef(uint32_t colourRef);
uint32_t ColourRefOfRgb(uint32_t rgb);
