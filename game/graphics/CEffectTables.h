// Lookup tables computed once for the screen size: fixed-point sine and cosine, the polar
// coordinates of every pixel around the centre and the top centre, a ring wave, an
// ordered-dither pattern, a ramp and a float sine table for the 3D maths.
#pragma once
#include <cstdint>
#include <memory>

class CEffectTables {
public:
    static constexpr int kRampSize = 1 << 20;
    static constexpr int kSineFSize = 5120;

    void Build(int width, int height);
    // One pixel of the centre angle and ring wave tables, (x, y) from the centre: for
    // tables of the same kind made elsewhere.
    static int16_t CentreAngleAt(double x, double y);
    static int16_t RingWaveAt(double x, double y);
    bool IsBuilt() const { return sin1024_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Pixel tables, indexed row * width + column.
    const int16_t* PolarCentreAngle() const { return polarCentreAngle_.get(); }
    const int16_t* PolarCentreDistance() const { return polarCentreDistance_.get(); }
    const int16_t* PolarTopAngle() const { return polarTopAngle_.get(); }
    const int16_t* PolarTopDistance() const { return polarTopDistance_.get(); }
    const int16_t* RingWave() const { return ringWave_.get(); }
    const int16_t* RingDistance() const { return ringDistance_.get(); }
    const uint8_t* DitherMap() const { return ditherMap_.get(); }
    // 1024 steps per turn, scaled by 1024.
    const int16_t* Sin1024() const { return sin1024_.get(); }
    const int16_t* Cos1024() const { return cos1024_.get(); }
    const uint8_t* Ramp() const { return ramp_.get(); }
    // 4096 steps per turn; the cosine of step i is SineF()[i + 1024].
    const float* SineF() const { return sineF_.get(); }

private:
    void BuildPixelTables();

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<int16_t[]> polarCentreAngle_, polarCentreDistance_;
    std::unique_ptr<int16_t[]> polarTopAngle_, polarTopDistance_;
    std::unique_ptr<int16_t[]> ringWave_, ringDistance_;
    std::unique_ptr<int16_t[]> sin1024_, cos1024_;
    std::unique_ptr<uint8_t[]> ramp_, ditherMap_;
    std::unique_ptr<float[]> sineF_;
};

// Built by the application before the window opens; read-only afterwards.
extern CEffectTables g_effectTables;
