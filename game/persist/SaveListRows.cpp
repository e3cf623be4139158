/*
 * Orders save-list rows by a chosen key with an exchange sort, and works out the hue used by the
 * colour key. Before decides each pair. The number key compares numbers alone. Every other key
 * puts used rows ahead of empty ones and never reorders two empty rows.
 */
#include "game/persist/SaveListRows.h"

#include <algorithm>
#include <utility>

int HueDegrees(uint32_t colour)
{
    // Red sits in the low byte and blue in bits 16 to 23.
    const int r = int(colour & 0xFF);
    const int g = int((colour >> 8) & 0xFF);
    const int b = int((colour >> 16) & 0xFF);
    const int high = std::max({r, g, b});
    const int range = high - std::min({r, g, b});
    if (range == 0) return 0;
    int sixths;  // the hue in 1/range of 60 degrees
    // Pure green 0x00FF00: high is g and range is 255, so sixths = 510 and the hue is 510 * 60 /
    // 255 = 120.
    if (high == r) sixths = g - b;
    else if (high == g) sixths = 2 * range + b - r;
    else sixths = 4 * range + r - g;
    // r 255, g 0, b 51 gives sixths -51, which wraps to 1479, so the hue is 1479 * 60 / 255 = 348.
    if (sixths < 0) sixths += 6 * range;
    return sixths * 60 / range;
}

namespace {

// True when `later` belongs before `earlier`.
bool Before(const SaveListRow& later, const SaveListRow& earlier, SaveSortKey key, bool descending)
{
    if (key == SaveSortKey::Number)
        return descending ? later.number > earlier.number : later.number < earlier.number;
    if (later.used != earlier.used) return later.used;
    if (!later.used) return false;
    switch (key) {
    case SaveSortKey::Date:
        return descending ? later.date < earlier.date : later.date > earlier.date;
    case SaveSortKey::Importance:
        return descending ? !later.protect && earlier.protect : later.protect && !earlier.protect;
    case SaveSortKey::Colour: {
        const int laterHue = HueDegrees(later.colour);
        const int earlierHue = HueDegrees(earlier.colour);
        return descending ? laterHue > earlierHue : laterHue < earlierHue;
    }
    default:
        return false;
    }
}

}  // namespace

void SortSaveRows(std::vector<SaveListRow>& rows, SaveSortKey key, bool descending)
{
    // The swap happens inside the inner loop, so row i is compared with each later row in turn
    // against whichever row holds slot i by then.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (Before(rows[j], rows[i], key, descending)) std::swap(rows[i], rows[j]);
}
