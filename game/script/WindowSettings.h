// The player's settings that the message window and the choices follow, copied from the
// system data by the game-play task each time they may have changed.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct WindowSettings {
    int textSpeed = 0;  // reveal interval in units of 20 ms; 0 shows the page at once
    bool antialias = false;
    bool outline = false;
    bool shadow = false;
    int bold = 0;
    std::string face;
    bool speakerColoursOn = false;
    std::array<uint32_t, 40> speakerColours{};  // red in the low byte
    bool readColourOn = false;
    std::array<uint8_t, 3> readRgb{};
    std::array<uint8_t, 3> choiceTextRgb{255, 255, 255};
    bool choiceMouseFollow = false;
    std::array<uint8_t, 3> windowRgb{};
    int windowAlpha = 255;  // coverage of the window colour in the panels
    bool buttonsOn = false;  // the window buttons may be shown

    // Renderer mode: 4 antialias and outline, 2 antialias, 3 outline, else 0.
    int DrawingMode() const;
    // Milliseconds between two revealed glyphs.
    uint32_t RevealInterval() const { return textSpeed > 0 ? uint32_t(textSpeed) * 20u : 0u; }
};
