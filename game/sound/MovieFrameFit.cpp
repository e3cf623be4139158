/*
 * Of fits the movie into the screen at its own aspect ratio, as large as it can be, and centred.
 * DrawMovieFrame then scales the pixels nearest-neighbour into that rectangle of a 24-bit DIB.
 */
#include "game/sound/MovieFrameFit.h"

#include "game/graphics/CDIB.h"

MovieFrameFit MovieFrameFit::Of(int movieWidth, int movieHeight, int screenWidth, int screenHeight)
{
    if (movieWidth <= 0 || movieHeight <= 0) return {};
    MovieFrameFit fit;
    // The side that meets the screen's edge first decides the scale.
    if (int64_t(screenWidth) * movieHeight <= int64_t(screenHeight) * movieWidth) {
        fit.width = screenWidth;
        fit.height = int(int64_t(screenWidth) * movieHeight / movieWidth);
    } else {
        fit.height = screenHeight;
        fit.width = int(int64_t(screenHeight) * movieWidth / movieHeight);
    }
    fit.x = (screenWidth - fit.width) / 2;
    fit.y = (screenHeight - fit.height) / 2;
    return fit;
}

void DrawMovieFrame(CDIB& screen, const MovieFrameFit& fit, const std::vector<uint32_t>& pixels, int movieWidth,
                    int movieHeight)
{
    if (pixels.size() < size_t(movieWidth) * size_t(movieHeight) || fit.width <= 0 || fit.height <= 0) return;
    // A rectangle that does not lie inside the screen draws nothing.
    if (fit.x < 0 || fit.y < 0 || fit.x + fit.width > screen.GetDibWidth() || fit.y + fit.height > screen.GetDibHeight())
        return;
    for (int y = 0; y < fit.height; ++y) {
        const uint32_t* source = pixels.data() + size_t(int64_t(y) * movieHeight / fit.height) * size_t(movieWidth);
        uint8_t* out = screen.DibRow(fit.y + y) + size_t(fit.x) * 3;
        for (int x = 0; x < fit.width; ++x, out += 3) {
            const uint32_t rgb = source[int64_t(x) * movieWidth / fit.width];
            // Each pixel is stored as blue, green, red.
            out[0] = uint8_t(rgb);
            out[1] = uint8_t(rgb >> 8);
            out[2] = uint8_t(rgb >> 16);
        }
    }
}
