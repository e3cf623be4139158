// The icon that blinks while the story waits for a click after a page was revealed: shown
// for 20 frames, hidden for 20, with the screen under it restored from the composite
// picture while hidden.
#pragma once

class CDirectDrawSurface;

class CClickWaitIcon {
public:
    static constexpr int kX = 714;
    static constexpr int kY = 540;
    static constexpr int kWidth = 72;
    static constexpr int kHeight = 26;
    static constexpr int kSourceX = 752;
    static constexpr int kSourceY = 86;
    static constexpr int kBlinkFrames = 20;

    // Starts blinking with the icon shown.
    void Start();
    // Stops; the next frame restores the screen under the icon once.
    void Stop();
    bool IsOn() const { return on_; }
    // True in the frames the icon shows.
    bool IsVisible() const { return on_ && frame_ < kBlinkFrames; }

    // One frame onto the back buffer: the icon, or the composite picture under it.
    void DrawFrame(CDirectDrawSurface& backBuffer, const CDirectDrawSurface& systemWindow,
                   const CDirectDrawSurface& composite);

private:
    bool on_ = false;
    bool restore_ = false;
    int frame_ = 0;
};
