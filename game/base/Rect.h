// A pixel rectangle (right and bottom exclusive) and the clipping every rectangle
// operation shares.
#pragma once

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const Rect&) const = default;
};

// A transfer of w x h pixels from (sx, sy) to (dx, dy), reduced to the pairs whose
// destination lies in a dstWidth x dstHeight surface and whose source lies in a
// srcWidth x srcHeight one. Returns false when no pair remains.
struct ClippedCopy {
    int dx, dy, sx, sy, w, h;
};

inline bool ClipCopy(int dstWidth, int dstHeight, int srcWidth, int srcHeight, int dx, int dy,
                     int w, int h, int sx, int sy, ClippedCopy& out)
{
    if (w <= 0 || h <= 0) return false;
    // Work in 64 bits: callers pass any ints, and dx + w must not wrap.
    long long x0 = 0, y0 = 0, x1 = w, y1 = h;  // offsets into the requested rectangle
    auto limit = [](long long& lo, long long& hi, long long start, long long size) {
        if (start + lo < 0) lo = -start;
        if (start + hi > size) hi = size - start;
    };
    limit(x0, x1, dx, dstWidth);
    limit(x0, x1, sx, srcWidth);
    limit(y0, y1, dy, dstHeight);
    limit(y0, y1, sy, srcHeight);
    if (x0 >= x1 || y0 >= y1) return false;
    out = {int(dx + x0), int(dy + y0), int(sx + x0), int(sy + y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

// A rectangle on one surface clipped to it.
inline bool ClipRect(int width, int height, int x, int y, int w, int h, ClippedCopy& out)
{
    return ClipCopy(width, height, width, height, x, y, w, h, x, y, out);
}
