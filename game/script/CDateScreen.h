// The date screen of "Date [W]": the day of the variable "日付" as a date and a weekday in
// large letters, white on black (or black on white with W), faded in from the story, shown
// for a second or until a click, and faded back.
#pragma once
#include <cstdint>

#include "game/script/CStoryScreen.h"

class CDateScreen : public CStoryScreen {
public:
    static constexpr uint32_t kFadeMs = 1000;
    static constexpr uint32_t kShowMs = 1000;
    static constexpr int kCell = 48;
    static constexpr int kDateX = 240;
    static constexpr int kDateY = 180;
    static constexpr int kWeekdayX = 264;
    static constexpr int kWeekdayY = 230;

    explicit CDateScreen(const StoryScreenEnvironment& environment);

    // Starts the screen over what the back buffer shows; `waiter` is woken at its end. With
    // `skipEffects` (the effect-skip setting or skip mode) it fades in no time and leaves at
    // once. False when it could not start; the story then goes on.
    bool Open(bool white, bool skipEffects, CTaskSignal& waiter);

private:
    enum class Phase { FadingIn, Showing, FadingOut };

    void Update();
    void Compose(bool white);

    Phase phase_ = Phase::FadingIn;
    bool skipEffects_ = false;
    uint32_t shownAt_ = 0;
};
