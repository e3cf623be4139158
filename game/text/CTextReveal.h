// The character-by-character reveal of a page: the page is drawn once into a source picture,
// and each frame the glyphs whose turn came are copied, cell by cell with their coverage,
// from there into the window's visible text layer.
#pragma once
#include <array>
#include <cstdint>

#include "game/text/TextPage.h"

class CDirectDrawSurface;

class CTextReveal {
public:
    static constexpr int kEntries = 192;

    // Glyphs before `from` count as shown, later ones wait; one starts every `intervalMs`.
    void StartReveal(TextPageView page, int from, uint32_t intervalMs, uint32_t now);
    // Copies every started glyph not yet shown from `source` into `target`, then starts the
    // next waiting one when the interval has passed since the last start. True once every
    // glyph is shown.
    bool RevealStep(TextPageView page, uint32_t now, const CDirectDrawSurface& source, CDirectDrawSurface& target);
    // Forgets the page: nothing waits.
    void Clear();

    bool IsDone() const;
    int Waiting() const;

private:
    enum : uint8_t { kShown, kStarted, kWaiting };
    std::array<uint8_t, kEntries> state_{};
    int count_ = 0;
    uint32_t interval_ = 0;
    uint32_t lastStart_ = 0;
};

// Copies a w x h cell and its coverage from `source` to the same place in `target`.
void CopyTextCell(const CDirectDrawSurface& source, CDirectDrawSurface& target, int x, int y, int w, int h);
