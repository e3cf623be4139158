// The geometry of the circle transitions for one screen size: for every pixel its angle
// around the centre and a radius value that falls with the distance from it (both in 0 ...
// 1023), and the level ramp that turns a sum of progress and table value into a mask level.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CircleTables {
public:
    static constexpr int kLevels = 1024;

    void Build(int width, int height);
    bool IsBuiltFor(int width, int height) const { return width_ == width && height_ == height && !angle_.empty(); }

    // Indexed row * width + column.
    const int16_t* Angle() const { return angle_.data(); }
    const int16_t* Radius() const { return radius_.data(); }
    // 0 below 512, then (e - 512) / 2 up to 255 at 1023.
    uint8_t Level(int e) const { return level_[size_t(e)]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<int16_t> angle_;
    std::vector<int16_t> radius_;
    std::array<uint8_t, kLevels> level_{};
};
