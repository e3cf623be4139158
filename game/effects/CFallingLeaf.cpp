/*
 * Creates one falling leaf with a sheet, frame, tick, spin and angle taken from the effect's
 * random source, so leaves do not move in step. Each move drifts it down, turns it and advances
 * its frame. Draw shows the current cell rotated and zoomed at its projected point, masked when it
 * is behind the threshold.
 */
#include "game/effects/CFallingLeaf.h"

#include "game/effects/CLeafEffect.h"
#include "game/effects/ParticleRandom.h"
#include "game/graphics/CDirectDrawSurface.h"

namespace {
constexpr float kDepthOffset = 0.01f;
constexpr int kSizeDivisor = 12;
constexpr int kSmallestSize = 2;
}  // namespace

CFallingLeaf::CFallingLeaf(CLeafEffect& effect, int sprite_) : CParticle(effect), sprite(sprite_), leaf_(effect)
{
    name = "fallingobject";
    offset = {0.0f, 0.0f, kDepthOffset};
    sheet = SheetOf(sprite);
    ParticleRandom& random = effect.Random();
    // The frame is random within the sheet; tick is 0..2, spin is 0..9 units per move, and angle
    // is 0..1023.
    frame = random.Next() % sheet.frames;
    tick = random.Next() % 3;
    spin = random.Next() % 10;
    angle = random.Next() % kTurn;
}

LeafSheet CFallingLeaf::SheetOf(int sprite)
{
    switch (sprite) {
    case 0: return {48, 48, 6, 500};
    case 3: case 6: return {80, 64, 6, 500};
    case 4: case 7: return {80, 80, 8, 50};
    case 5: case 8: return {112, 48, 8, 50};
    default: return {48, 48, 8, 50};  // 1 and 2
    }
}

float CFallingLeaf::Zoom() const
{
    // The drawn size is screen.f / 12 pixels, at least 2. For f = 600 the size is 50, which on a
    // 48-wide cell gives a zoom of 50 * 1024 / 48, about 1067.
    int size = int(screen.f) / kSizeDivisor;
    if (size <= 0) size = kSmallestSize;
    return float(size) * 1024.0f / float(sheet.cellWidth);
}

void CFallingLeaf::Move()
{
    Drift(kGravity);
    ++tick;
    angle = (angle + spin) % kTurn;
    // Tick is raised before the test, so a frame lasts movesPerFrame + 1 moves; with 500 that is
    // 501.
    if (tick > sheet.movesPerFrame) {
        frame = (frame + 1) % sheet.frames;
        tick = 0;
    }
}

void CFallingLeaf::Draw()
{
    CDirectDrawSurface* dest = effect_.Destination();
    const CDirectDrawSurface& picture = leaf_.Sprite(sprite);
    if (!visible || !dest || !picture.HasPixels()) return;
    // Cells sit side by side, so frame 3 of an 80-wide sheet starts at x = 240.
    const int cellX = frame * sheet.cellWidth;
    if (BehindThreshold())
        dest->RotateZoomSpriteMasked(screen.x, screen.y, &picture, cellX, 0, sheet.cellWidth, sheet.cellHeight, angle,
                                     Zoom(), effect_.Mask());
    else
        dest->RotateZoomSprite(screen.x, screen.y, &picture, cellX, 0, sheet.cellWidth, sheet.cellHeight, angle, Zoom());
}
