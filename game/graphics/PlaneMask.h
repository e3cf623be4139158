// A destination mask read from an alpha plane by destination coordinates: a pixel is
// protected when its plane value reaches the threshold (1: any nonzero value, 255: only
// fully opaque ones). Without a plane, and outside it, nothing is protected.
#pragma once
#include <cstdint>

#include "game/graphics/CAlphaPlane.h"

class PlaneMask {
public:
    PlaneMask(const CAlphaPlane* plane, uint8_t threshold)
        : plane_(plane && plane->HasData() ? plane : nullptr), threshold_(threshold)
    {
    }

    bool Protects(int x, int y) const
    {
        if (!plane_ || x < 0 || y < 0 || x >= plane_->GetWidth() || y >= plane_->GetHeight()) return false;
        return plane_->Row(y)[x] >= threshold_;
    }

private:
    const CAlphaPlane* plane_;
    uint8_t threshold_;
};
