// A leaf or petal: drifts down more slowly than snow, spinning and running through the
// frames of its sprite sheet, drawn rotated and scaled at its projected point.
#pragma once
#include "game/effects/CParticle.h"

class CLeafEffect;

// One sprite sheet: a row of equal cells, each shown for a number of moves.
struct LeafSheet {
    int cellWidth;
    int cellHeight;
    int frames;
    int movesPerFrame;
};

class CFallingLeaf : public CParticle {
public:
    static constexpr float kGravity = 0.0006f;
    static constexpr int kTurn = 1024;

    // `sprite` picks one of the effect's nine sheets.
    CFallingLeaf(CLeafEffect& effect, int sprite);

    // Sheet geometry of each of the nine sprites.
    static LeafSheet SheetOf(int sprite);
    // Zoom (1024 = 1:1) that gives the drawn cell its size on the screen.
    float Zoom() const;

    int sprite;
    LeafSheet sheet;
    int frame;
    int tick;
    int spin;
    int angle;  // 1/1024 turns

private:
    void Move() override;
    void Draw() override;

    CLeafEffect& leaf_;
};
