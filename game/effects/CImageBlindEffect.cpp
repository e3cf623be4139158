#include "game/effects/CImageBlindEffect.h"

#include <algorithm>
#include <cstddef>

namespace {

// Raises the mask where g + t has reached the threshold; the rest keeps its level. The soft
// edge runs s = 236 ... 255 through (11 s + 10) mod 256 = 46, 57, ... 255.
void RaiseMask(uint8_t* mask, const uint8_t* rule, size_t count, uint32_t t, int softEdge)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t s = rule[i] + t;
        if (softEdge) {
            if (s > 255)
                mask[i] = 255;
            else if (s > 235)
                mask[i] = uint8_t(s * 11 + 10);
        } else if (s >= 255) {
            mask[i] = 255;
        }
    }
}

}  // namespace

void CImageBlindEffect::Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest,
                              const CDirectDrawSurface* from, const CDirectDrawSurface* to, int notify, int softEdge)
{
    Prepare(dest, from, to);
    LoadScreenRule(ruleName);
    softEdge_ = softEdge;
    timing_ = StepTiming::For(durationMs, kSteps);
    Begin(notify);
}

void CImageBlindEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, from_);
        return;
    }
    const auto t = uint32_t(std::min<uint64_t>(steps, kSteps - 1));
    if (t == kSteps - 1) {
        Finish();
        return;
    }
    // Without a rule picture the mask stays 0 until the end.
    if (rule_.HasData() && mask_.HasData())
        RaiseMask(mask_.GetBuffer(), rule_.GetBuffer(), size_t(Width()) * size_t(Height()), t, softEdge_);
    BlendThroughMask(from_, to_);
}
