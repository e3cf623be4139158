// The training screen of PlayStart and the result screen of PlayEnd, over the story: the day,
// the trainer's stamina, the six parameters of the group SEL_CID names and its command list
// with the end button. The training screen highlights the offered command under the pointer
// and ends on a click on one (or on the end button), storing its number in SEL_PID. The
// result screen blinks the differences from the values before the training, then ends.
//
// Each command picture holds its list twice side by side: normal at the left, highlighted
// one list width to the right.
#pragma once
#include <cstdint>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/CStoryScreen.h"
#include "game/script/TrainingVariables.h"

class CTrainingScreen : public CStoryScreen {
public:
    static constexpr uint32_t kFadeMs = 500;
    static constexpr uint32_t kBlinkMs = 300;
    static constexpr int kBlinkSteps = 4;

    explicit CTrainingScreen(const StoryScreenEnvironment& environment);

    // Starts the training screen, or with `result` the result screen, over what the back
    // buffer shows, with the pointer at (pointerX, pointerY); `waiter` is woken at its end.
    // With `skipEffects` (the effect-skip setting or skip mode when the command ran) the
    // fades take no time and the result screen leaves without blinking. False when it could
    // not start; the story then goes on.
    bool Open(bool result, bool skipEffects, CTaskSignal& waiter, int pointerX, int pointerY);

private:
    enum class Phase { FadingIn, Blinking, Choosing, FadingOut };
    enum class Numbers { Values, Differences, None };

    void Update();
    void Blink(uint32_t now);
    void Choose();
    void LoadPictures();
    void Compose(Numbers numbers, int hovered);
    void DrawNumber(int x, int y, int32_t value);
    // The item under (x, y) when it can be taken: an offered command or the end button.
    int TakeableItemAt(int x, int y) const;
    void StartFadeOut();

    TrainingValues values_;
    bool result_ = false;
    bool skipEffects_ = false;
    Phase phase_ = Phase::FadingIn;
    int hovered_ = 0;
    int chosen_ = 0;
    int blinkCount_ = 0;
    uint32_t blinkAt_ = 0;
    CDirectDrawSurface dateBox_;
    CDirectDrawSurface staminaPanel_;
    CDirectDrawSurface parameterPanel_;
    CDirectDrawSurface commands_;
    CDirectDrawSurface endButton_;
    CDirectDrawSurface endButtonHovered_;
};
