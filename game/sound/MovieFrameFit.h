// Where a movie's picture goes on the screen: scaled to the client area with its aspect
// kept and centred, the rest black.
#pragma once
#include <cstdint>
#include <vector>

class CDIB;

struct MovieFrameFit {
    int x = 0, y = 0, width = 0, height = 0;

    static MovieFrameFit Of(int movieWidth, int movieHeight, int screenWidth, int screenHeight);
};

// Draws `pixels` (0x00RRGGBB rows of movieWidth x movieHeight) into `screen` at `fit`,
// nearest pixel; `screen` keeps its black borders.
void DrawMovieFrame(CDIB& screen, const MovieFrameFit& fit, const std::vector<uint32_t>& pixels, int movieWidth,
                    int movieHeight);
