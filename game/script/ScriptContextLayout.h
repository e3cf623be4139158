// Byte layout of the interpreter state record. The record is stored whole in save files,
// so every offset here is part of that file format; the static_asserts below chain the
// fields so a wrong size anywhere fails the build.
#pragma once
#include <cstddef>

#include "game/text/TextPage.h"

namespace script_layout {

struct Field {
    size_t offset;
    size_t size;
};

inline constexpr size_t kRecordSize = 66504;

inline constexpr int kWindowCount = 3;
inline constexpr int kChoiceCount = 5;
inline constexpr int kMaskChoiceCount = 16;
inline constexpr int kCallStackSize = 100;
inline constexpr int kChannelCount = 8;
inline constexpr int kUiLayerCount = 8;
inline constexpr int kSceneLayerCount = 6;
inline constexpr int kPoolSlots = 100;

inline constexpr size_t kPageSize = text_page::kSize;
inline constexpr size_t kStyleSize = 56;
inline constexpr size_t kWindowRecordSize = 76;
inline constexpr size_t kChoiceSize = 216;
inline constexpr size_t kCallNameSize = 260;
inline constexpr size_t kChannelSize = 40;
inline constexpr size_t kLayerSize = 76;
inline constexpr size_t kSceneSize = 804;
inline constexpr size_t kPoolRecordSize = 48;
inline constexpr size_t kNameSize = 32;

inline constexpr Field scriptName{0, kNameSize};
inline constexpr Field textPointer{32, 4};
inline constexpr Field lineIndex{36, 4};
inline constexpr Field sceneName{40, kNameSize};
inline constexpr Field pages{72, kWindowCount * kPageSize};
inline constexpr Field styles{26748, kWindowCount * kStyleSize};
inline constexpr Field windowRecords{26916, kWindowCount * kWindowRecordSize};
inline constexpr Field currentWindow{27144, 4};
inline constexpr Field reserved1{27148, 12};
inline constexpr Field choices{27160, kChoiceCount * kChoiceSize};
inline constexpr Field maskChoices{28240, kMaskChoiceCount * kChoiceSize};
inline constexpr Field maskImage{31696, kNameSize};
inline constexpr Field choiceCount{31728, 4};
inline constexpr Field maskChoiceCount{31732, 4};
inline constexpr Field choicePending{31736, 4};
inline constexpr Field callScripts{31740, kCallStackSize * kCallNameSize};
inline constexpr Field callLines{57740, kCallStackSize * 4};
inline constexpr Field callDepth{58140, 4};
inline constexpr Field choiceMode{58144, 4};
inline constexpr Field currentScene{58148, kSceneSize};
inline constexpr Field nextScene{58952, kSceneSize};
inline constexpr Field uiLayers{59756, kUiLayerCount * kLayerSize};
inline constexpr Field uiOrder{60364, kUiLayerCount * 4};
inline constexpr Field channels{60396, kChannelCount * kChannelSize};
inline constexpr Field systemIconOn{60716, 4};
inline constexpr Field weather{60720, 240};
inline constexpr Field reserved2{60960, 680};
inline constexpr Field reserved3{61640, 44};
inline constexpr Field surfacePool{61684, kPoolSlots * kPoolRecordSize};
inline constexpr Field waitIconOn{66484, 4};
inline constexpr Field sysLockOn{66488, 4};
inline constexpr Field syncStart{66492, 4};
inline constexpr Field windowDisplayOn{66496, 4};
inline constexpr Field windowPosCustom{66500, 4};

inline constexpr Field kAllFields[] = {
    scriptName, textPointer, lineIndex, sceneName, pages, styles, windowRecords,
    currentWindow, reserved1, choices, maskChoices, maskImage, choiceCount,
    maskChoiceCount, choicePending, callScripts, callLines, callDepth, choiceMode,
    currentScene, nextScene, uiLayers, uiOrder, channels, systemIconOn, weather,
    reserved2, reserved3, surfacePool, waitIconOn, sysLockOn, syncStart,
    windowDisplayOn, windowPosCustom,
};

constexpr bool FieldsAreContiguous()
{
    size_t next = 0;
    for (const Field& f : kAllFields) {
        if (f.offset != next) return false;
        next = f.offset + f.size;
    }
    return next == kRecordSize;
}
static_assert(FieldsAreContiguous(), "ScriptContext fields must tile the record exactly");

// Inside one page (message-window text page; the whole layout is TextPage's).
namespace page {
inline constexpr size_t voiceNames = text_page::voiceNames;
inline constexpr size_t speaker = text_page::speaker;
inline constexpr size_t glyphCount = text_page::glyphCount;
inline constexpr size_t speakerIndex = text_page::speakerIndex;
inline constexpr size_t revealedCount = text_page::revealedCount;
}  // namespace page

// Inside one text style.
namespace style {
inline constexpr size_t colour = 0;
inline constexpr size_t left = 4;
inline constexpr size_t glyphWidth = 12;
inline constexpr size_t glyphHeight = 16;
inline constexpr size_t faceName = 20;
}  // namespace style
static_assert(style::faceName + kNameSize + 4 == kStyleSize);

// Inside one window record.
namespace window_record {
inline constexpr size_t frameOn = 0;
inline constexpr size_t imageName = 40;
inline constexpr size_t priority = 72;
}  // namespace window_record
static_assert(window_record::priority + 4 == kWindowRecordSize);

// Inside one choice entry.
namespace choice {
inline constexpr size_t kind = 0;
inline constexpr size_t number = 1;
inline constexpr size_t label = 34;
inline constexpr size_t caption = 66;
inline constexpr size_t captionSize = 82;
inline constexpr size_t keyRgb = 148;
}  // namespace choice
static_assert(choice::caption + choice::captionSize == choice::keyRgb);

// Inside one sound channel record.
namespace channel {
inline constexpr size_t fileName = 0;
inline constexpr size_t resumeOnLoad = 32;
inline constexpr size_t loop = 36;
}  // namespace channel
static_assert(channel::loop + 4 == kChannelSize);

// Inside one layer record (scene and window layers).
namespace layer {
inline constexpr size_t visible = 0;
inline constexpr size_t used = 4;
inline constexpr size_t mode = 8;
inline constexpr size_t pictureName = 12;
inline constexpr size_t slot = 44;
inline constexpr size_t x = 48;
inline constexpr size_t y = 52;
inline constexpr size_t depth = 56;
inline constexpr size_t rate = 60;
inline constexpr size_t fillRgb = 72;
}  // namespace layer
static_assert(layer::pictureName + kNameSize == layer::slot);
static_assert(layer::rate + 16 == kLayerSize);
static_assert(layer::fillRgb + 4 == kLayerSize);

// Inside one scene: the background and five character layers, their drawing order, the
// view offset and the two whole-scene options.
namespace scene {
inline constexpr size_t layers = 0;
inline constexpr size_t order = kSceneLayerCount * kLayerSize;
inline constexpr size_t viewX = 756;
inline constexpr size_t viewY = 760;
inline constexpr size_t overlayName = 764;
inline constexpr size_t overlayOn = 796;
inline constexpr size_t invertOn = 800;
}  // namespace scene
static_assert(scene::order == 456);
static_assert(scene::order + kSceneLayerCount * 4 + 276 == scene::viewX);
static_assert(scene::overlayName + kNameSize == scene::overlayOn);
static_assert(scene::invertOn + 4 == kSceneSize);

// Inside one picture-pool record.
namespace pool_record {
inline constexpr size_t refCount = 0;
inline constexpr size_t name = 4;
inline constexpr size_t rgb = 36;
inline constexpr size_t width = 40;
inline constexpr size_t height = 44;
}  // namespace pool_record
static_assert(pool_record::height + 4 == kPoolRecordSize);

// Inside the weather area: rain, snow and leaves, each with its switch, camera position and
// direction, wind and strength.
namespace weather_field {
inline constexpr size_t rainOn = 0;
inline constexpr size_t rainCamera = 36;
inline constexpr size_t rainDirection = 48;
inline constexpr size_t rainWind = 60;
inline constexpr size_t rainPow = 72;
inline constexpr size_t rainThreshold = 76;
inline constexpr size_t snowOn = 80;
inline constexpr size_t snowPicture = 84;
inline constexpr size_t snowCamera = 116;
inline constexpr size_t snowDirection = 128;
inline constexpr size_t snowWind = 140;
inline constexpr size_t snowPow = 152;
inline constexpr size_t snowSpeed = 156;
inline constexpr size_t leafOn = 160;
inline constexpr size_t leafType = 164;  // first word of the leaf area's spare bytes
inline constexpr size_t leafCamera = 196;
inline constexpr size_t leafDirection = 208;
inline constexpr size_t leafWind = 220;
inline constexpr size_t leafPow = 232;
inline constexpr size_t leafThreshold = 236;
}  // namespace weather_field
static_assert(weather_field::snowPicture + kNameSize == weather_field::snowCamera);
static_assert(weather_field::leafThreshold + 4 == weather.size);

}  // namespace script_layout
