/*
 * Slides a rule picture across the screen as a mask. Start checks the direction, loads the rule
 * and sets the step count to 3/8 of the length along the slide. Each frame builds the mask with
 * the rule's leading edge 8 pixels per step further on: the crossed side gets 255, the side ahead
 * gets 0, and the band takes the rule's own levels. Then the old and new pictures are blended
 * through the mask.
 */
#include "game/effects/CImageCross2Effect.h"

#include <algorithm>
#include <cstring>

#include "platform/AsciiCase.h"

namespace {

constexpr int kPixelsPerStep = 8;
constexpr uint8_t kAhead = 0;     // not reached yet: the old picture
constexpr uint8_t kCrossed = 255;  // passed over: the new picture

}  // namespace

int CImageCross2Effect::DirectionFromWord(std::string_view word)
{
    if (platform::EqualsIgnoreAsciiCase(word, "top")) return kFromTop;
    if (platform::EqualsIgnoreAsciiCase(word, "right")) return kFromRight;
    if (platform::EqualsIgnoreAsciiCase(word, "bottom")) return kFromBottom;
    return kFromLeft;
}

int CImageCross2Effect::Start(uint32_t durationMs, const char* ruleName, CDirectDrawSurface* dest,
                              const CDirectDrawSurface* from, const CDirectDrawSurface* to, int direction, int notify)
{
    // Any other value starts nothing.
    if (direction < kFromLeft || direction > kFromBottom) return 0;
    direction_ = direction;
    Prepare(dest, from, to);
    LoadRule(ruleName);
    const int length = direction == kFromLeft || direction == kFromRight ? Width() : Height();
    // Steps of 8 pixels cover three lengths; a width of 640 gives 240 steps, which is 1920 pixels.
    stepCount_ = uint32_t(length) * 3 / 8;
    timing_ = StepTiming::For(durationMs, stepCount_);
    Begin(notify);
    return 1;
}

void CImageCross2Effect::FillRow(uint8_t* row, int ruleRow, int x0, uint8_t left, uint8_t right)
{
    const int width = Width();
    const int ruleWidth = ruleRow >= 0 ? rule_.GetWidth() : 0;
    // Begin and end bound the visible part of the rule row; end never falls before begin.
    const int begin = std::clamp(x0, 0, width);
    const int end = std::clamp(x0 + ruleWidth, begin, width);
    // Everything left of the visible rule takes `left`.
    std::memset(row, left, size_t(begin));
    // A rule partly off the left edge is copied from its column begin - x0; with x0 = -100 the
    // copy starts at column 100.
    if (end > begin) std::memcpy(row + begin, rule_.Row(ruleRow) + (begin - x0), size_t(end - begin));
    // Beside a rule shorter than the screen, the slide's band is still ahead.
    const int bandEnd = std::clamp(x0 + rule_.GetWidth(), begin, width);
    std::memset(row + end, kAhead, size_t(bandEnd - end));
    std::memset(row + bandEnd, right, size_t(width - bandEnd));
}

void CImageCross2Effect::BuildMask(int travelled)
{
    const int width = Width(), height = Height();
    const int ruleHeight = rule_.GetHeight();
    switch (direction_) {
    case kFromLeft:
    case kFromRight: {
        const bool fromLeft = direction_ == kFromLeft;
        // At travelled 0 the rule sits just off the starting edge, for example x0 = -width from
        // the left. At the last step x0 is 2 * width, and the whole screen has been crossed.
        const int x0 = fromLeft ? travelled - width : width - travelled;
        for (int y = 0; y < height; ++y)
            FillRow(mask_.Row(y), y < ruleHeight ? y : -1, x0, fromLeft ? kCrossed : kAhead,
                    fromLeft ? kAhead : kCrossed);
        break;
    }
    case kFromTop:
    case kFromBottom: {
        const bool fromTop = direction_ == kFromTop;
        const int y0 = fromTop ? travelled - height : height - travelled;
        for (int y = 0; y < height; ++y) {
            // Rows fully before or after the rule's band are filled whole; rows inside it take the
            // rule row, set at x = 0.
            if (y < y0)
                std::memset(mask_.Row(y), fromTop ? kCrossed : kAhead, size_t(width));
            else if (y >= y0 + ruleHeight)
                std::memset(mask_.Row(y), fromTop ? kAhead : kCrossed, size_t(width));
            else
                FillRow(mask_.Row(y), y - y0, 0, kAhead, kAhead);
        }
        break;
    }
    }
}

void CImageCross2Effect::DrawFrame()
{
    const uint64_t steps = Steps();
    if (steps == 0) {
        CopyScreen(dest_, from_);
        return;
    }
    // Steps past the end are held at stepCount_, which finishes.
    const auto d = uint32_t(std::min<uint64_t>(steps, stepCount_));
    if (d == stepCount_) {
        Finish();
        return;
    }
    if (mask_.HasData()) BuildMask(int(d) * kPixelsPerStep);
    BlendThroughMask(from_, to_);
}
