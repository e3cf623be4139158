// Progress of a transition in whole steps: with N steps over D ms, a step lasts D / N ms
// and each of those advances N / D steps (each at least 1), so progress moves in jumps
// and a duration that does not divide evenly ends a little early or late.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

struct StepTiming {
    uint32_t msPerStep = 1;
    uint32_t stepsPerTick = 1;

    // A duration of 0 ms counts as 1 ms, and so does a count of 0 steps.
    static StepTiming For(uint32_t durationMs, uint32_t stepCount)
    {
        const uint32_t d = durationMs ? durationMs : 1;
        const uint32_t steps = stepCount ? stepCount : 1;
        StepTiming t;
        t.msPerStep = d / steps ? d / steps : 1;
        t.stepsPerTick = steps / d ? steps / d : 1;
        return t;
    }

    // The scale-driven kinds step through a range of scales (1024 = 1:1) and reckon in
    // floating point, each value truncated and at least 1.
    static StepTiming ForScaleRange(uint32_t durationMs, double range)
    {
        const double d = durationMs ? durationMs : 1;
        const auto atLeastOne = [](double v) { return uint32_t(std::clamp(std::trunc(v), 1.0, double(UINT32_MAX))); };
        StepTiming t;
        t.msPerStep = atLeastOne(d / range);
        t.stepsPerTick = atLeastOne(range / d);
        return t;
    }

    // Steps reached `elapsedMs` after the start; 64 bits, so a long run cannot wrap.
    uint64_t StepsAfter(uint32_t elapsedMs) const
    {
        return uint64_t(elapsedMs / msPerStep) * stepsPerTick;
    }
};
