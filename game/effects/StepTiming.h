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

    // One step per unit of scale between `from` and `to`, worked out in floating point and
    // truncated.
    static StepTiming ForScales(uint32_t durationMs, float from, float to)
    {
        const double duration = durationMs ? durationMs : 1;
        const double range = std::fabs(double(to) - double(from));
        StepTiming t;
        t.msPerStep = AtLeastOne(duration / range);
        t.stepsPerTick = AtLeastOne(range / duration);
        return t;
    }

    // The scale `steps` units from `from` towards `to`, stopping at `to`.
    static float ScaleAfter(float from, float to, uint64_t steps)
    {
        const bool growing = from < to;
        const double moved = growing ? double(from) + double(steps) : double(from) - double(steps);
        return float(growing ? std::min(moved, double(to)) : std::max(moved, double(to)));
    }

    // Steps reached `elapsedMs` after the start; 64 bits, so a long run cannot wrap.
    uint64_t StepsAfter(uint32_t elapsedMs) const
    {
        return uint64_t(elapsedMs / msPerStep) * stepsPerTick;
    }

private:
    // A whole number from 1 to UINT32_MAX (a range of 0 divides to infinity).
    static uint32_t AtLeastOne(double v)
    {
        return v >= 1.0 ? uint32_t(std::min(std::trunc(v), double(UINT32_MAX))) : 1;
    }
};
