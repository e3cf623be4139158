/*
 * Builds the message window's settings from the system data: int flags become bools, the font name
 * stops at its NUL, and colour and alpha are clamped into a byte.
 */
#include "game/persist/SystemWindowSettings.h"

#include <algorithm>
#include <cstring>

WindowSettings WindowSettingsOf(const SystemData& system)
{
    WindowSettings s;
    s.textSpeed = std::max(system.textSpeed, 0);
    s.antialias = system.antialias != 0;
    s.outline = system.outline != 0;
    s.shadow = system.shadow != 0;
    s.bold = system.bold;
    // strnlen caps the length at 35 when the stored name has no NUL.
    s.face.assign(system.fontName.data(), strnlen(system.fontName.data(), system.fontName.size()));
    s.speakerColoursOn = system.speakerColoursOn != 0;
    s.speakerColours = system.speakerColour;
    s.readColourOn = system.readColourOn != 0;
    s.readRgb = system.readRgb;
    s.choiceTextRgb = system.choiceTextRgb;
    s.choiceMouseFollow = system.choiceMouseFollow != 0;
    // Each channel is clamped before narrowing: 300 becomes 255 and -5 becomes 0, instead of
    // wrapping.
    for (size_t i = 0; i < 3; ++i) s.windowRgb[i] = uint8_t(std::clamp<int32_t>(int32_t(system.windowRgb[i]), 0, 255));
    s.windowAlpha = std::clamp<int32_t>(system.windowAlpha, 0, 255);
    s.buttonsOn = system.option40085 != 0;
    return s;
}
