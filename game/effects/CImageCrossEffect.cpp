#include "game/effects/CImageCrossEffect.h"

#include <algorithm>
#include <cstddef>

namespace {

// The mask at progress p (0 ... 511) from rule levels g:
//   p <= 255: (g p) >> 8;  p >= 256: (255 (p - 256) + g (512 - p)) >> 8.
// Both sums stay below 65536, so the loops work in 16-bit lanes and vectorise.
void ComputeMask(uint8_t* mask, const uint8_t* rule, size_t count, uint32_t p)
{
    if (p <= 255) {
        const auto weight = uint16_t(p);
        for (size_t i = 0; i < count; ++i) mask[i] = uint8_t(uint16_t(rule[i] * weight) >> 8);
    } else {
        const auto base = uint16_t(255 * (p - 256));
        const auto weight = uint16_t(512 - p);
        for (size_t i = 0; i < count; ++i) mask[i] = uint8_t(uint16_t(base + rule[i] * weight) >> 8);
    }
}

}  // namespace

void CImageCrossEffect::Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest,
                              const CDirectDrawSurface* from, const CDirectDrawSurface* to, int notify)
{
    Prepare(dest, from, to);
    LoadScreenRule(ruleName);
    timing_ = StepTiming::For(durationMs, kSteps);
    Begin(notify);
}

void CImageCrossEffect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, from_);
        return;
    }
    const auto p = uint32_t(std::min<uint64_t>(steps, kSteps - 1));
    if (p == kSteps - 1) {
        Finish();
        return;
    }
    // Without a rule picture the mask stays 0 until the end.
    if (rule_.HasData() && mask_.HasData())
        ComputeMask(mask_.GetBuffer(), rule_.GetBuffer(), size_t(Width()) * size_t(Height()), p);
    BlendThroughMask(from_, to_);
}
