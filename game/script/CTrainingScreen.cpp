/*
 * Runs the training or result screen as a per-frame task on top of the shared story-screen base.
 * Open reads the training values, loads the panel pictures, composes the first frame and starts
 * the fade-in. Update is the draw handler: it does nothing while a fade runs, then steps a phase
 * machine from FadingIn to either Blinking (result) or Choosing (training), and then to FadingOut.
 * On the first update after the fade-out, it stores the chosen command (training only) and
 * finishes. Compose rebuilds the whole screen from the covered copy each time.
 */
#include "game/script/CTrainingScreen.h"

#include <cstdio>

#include "game/base/CTimer.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/script/StoryCalendar.h"
#include "game/script/TrainingLayout.h"
#include "game/text/CTextRenderer.h"

using namespace training_layout;

namespace {
constexpr const char* kDateBoxPicture = "\x93\xfa\x95\x74.BMP";                                // "日付.BMP"
constexpr const char* kStaminaPicture = "\x89\xe0\x90\x89\x91\xcc\x97\xcd.BMP";                // "霞翠体力.BMP"
constexpr const char* kParameterPicture = "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e.BMP";      // "パラメータ.BMP"
constexpr const char* kCommandPictures[] = {
    "\x83\x52\x83\x7d\x83\x93\x83\x68" "A.BMP",  // "コマンドA.BMP"
    "\x83\x52\x83\x7d\x83\x93\x83\x68" "B.BMP",  // "コマンドB.BMP"
    "\x83\x52\x83\x7d\x83\x93\x83\x68" "C.BMP",  // "コマンドC.BMP"
};
constexpr const char* kEndPicture = "\x92\xb2\x8b\xb3\x8f\x49\x97\xb9" "A.BMP";         // "調教終了A.BMP"
constexpr const char* kEndHoveredPicture = "\x92\xb2\x8b\xb3\x8f\x49\x97\xb9" "B.BMP";  // "調教終了B.BMP"

// The picture's top left w x h at the box, green left out; nothing when it did not load.
void Put(CDirectDrawSurface& target, const CDirectDrawSurface& picture, Box box)
{
    if (picture.HasPixels()) target.Blt(box.x, box.y, box.width, box.height, &picture, 0, 0, 1);
}
}  // namespace

CTrainingScreen::CTrainingScreen(const StoryScreenEnvironment& environment) : CStoryScreen(environment)
{
    name = "CTrainingScreen::Update";
    listenerName = "CTrainingScreen::EventProc";
    // Update runs as this task's draw handler.
    SetHandler(TASK_DRAW, &CTrainingScreen::Update);
}

bool CTrainingScreen::Open(bool result, bool skipEffects, CTaskSignal& waiter, int pointerX, int pointerY)
{
    if (!Enter(waiter)) return false;
    result_ = result;
    skipEffects_ = skipEffects;
    values_ = ReadTrainingValues(env_.variables);
    LoadPictures();
    SetPointer(pointerX, pointerY);
    chosen_ = 0;
    // The result screen has no hover; the training screen starts with the item under the pointer
    // highlighted.
    hovered_ = result_ ? 0 : TakeableItemAt(pointerX, pointerY);
    // The result screen's first frame shows no numbers; blinking adds the differences later.
    Compose(result_ ? Numbers::None : Numbers::Values, hovered_);
    phase_ = Phase::FadingIn;
    // With skipEffects the fade takes 0 ms, so it ends on the next update.
    FadeIn(skipEffects_ ? 0 : kFadeMs);
    return true;
}

void CTrainingScreen::LoadPictures()
{
    const auto load = [this](CDirectDrawSurface& surface, const char* name) {
        surface.Release();
        if (name) env_.display.LoadSurface(&surface, name, CDirectDrawSurface::kSystemMemory);
    };
    load(dateBox_, kDateBoxPicture);
    load(staminaPanel_, kStaminaPicture);
    load(parameterPanel_, kParameterPicture);
    // With no group, the command picture is only released, so Put draws nothing and the hover
    // highlight is skipped by its HasPixels check.
    load(commands_, values_.group >= 0 ? kCommandPictures[values_.group] : nullptr);
    load(endButton_, kEndPicture);
    load(endButtonHovered_, kEndHoveredPicture);
}

int CTrainingScreen::TakeableItemAt(int x, int y) const
{
    const int item = ItemAt(x, y);
    // Items 1 to kCommandRows are command rows and count only when offered; any other item number
    // from ItemAt, including 0 and the end button, is returned as it is.
    if (item >= 1 && item <= kCommandRows) return values_.offered[size_t(item - 1)] ? item : 0;
    return item;
}

void CTrainingScreen::DrawNumber(int x, int y, int32_t value)
{
    char text[16];
    // "%3d" right-aligns within three characters, so 7 becomes "  7" and -12 becomes "-12"; 16
    // bytes hold any int.
    std::snprintf(text, sizeof text, "%3d", int(value));
    env_.renderer.DrawCharsAtPitch(&Screen(), text, x, y, kNumberPitch);
}

void CTrainingScreen::Compose(Numbers numbers, int hovered)
{
    CDirectDrawSurface& screen = Screen();
    // Starting from the covered copy each time drops the previous frame's highlight and numbers.
    screen.Blt(0, 0, kWidth, kHeight, &Covered(), 0, 0, 0);
    screen.GetAlphaPlane()->Fill(255);

    CTextRenderer& renderer = env_.renderer;
    renderer.SetFace(CTextRenderer::kGothicFace);
    renderer.SetWeight(0);
    renderer.SetColour(255, 255, 255);
    renderer.SetCellSize(kNumberCell, kNumberCell);
    renderer.SetMode(CTextRenderer::kModeAntialiased);

    Put(screen, dateBox_, kDateBox);
    renderer.SetPosition(kDateTextX, kDateTextY);
    renderer.DrawString(&screen, DateText(values_.monthDay));
    renderer.SetPosition(kWeekdayX, kWeekdayY);
    renderer.DrawString(&screen, WeekdayName(WeekdayIndex(values_.monthDay)));

    const bool differences = numbers == Numbers::Differences;
    Put(screen, staminaPanel_, kStaminaPanel);
    if (numbers != Numbers::None)
        DrawNumber(kStaminaX, kStaminaY, differences ? values_.stamina - values_.staminaBefore : values_.stamina);

    Put(screen, parameterPanel_, kParameterPanel);
    // Parameters are drawn only when a group is set.
    if (numbers != Numbers::None && values_.group >= 0) {
        for (int i = 0; i < TrainingValues::kParameters; ++i) {
            const int32_t value = values_.parameters[size_t(i)];
            DrawNumber(kParameterX, kParameterY[size_t(i)], differences ? value - values_.parametersBefore[size_t(i)] : value);
        }
    }

    Put(screen, commands_, kCommandList);
    if (hovered >= 1 && hovered <= kCommandRows && commands_.HasPixels()) {
        const Row row = kRows[size_t(hovered - 1)];
        // The highlighted band comes from the right half of the command picture. Its source y is
        // the row's offset from the list top, so a row 40 pixels down the list copies source rows
        // from 40 onward, over the normal list already drawn.
        screen.Blt(kCommandList.x, row.top, kCommandList.width, row.bottom - row.top, &commands_, kCommandList.width,
                   row.top - kCommandList.y, 1);
    }
    Put(screen, hovered == kEndItem ? endButtonHovered_ : endButton_, kEndButton);
}

void CTrainingScreen::StartFadeOut()
{
    phase_ = Phase::FadingOut;
    FadeOut(skipEffects_ ? 0 : kFadeMs);
}

void CTrainingScreen::Blink(uint32_t now)
{
    // Skipping effects, or any button release, ends the result screen without waiting for the
    // blinks.
    if (skipEffects_ || TakeRelease()) {
        StartFadeOut();
        return;
    }
    // The unsigned subtraction still gives the elapsed time when the timer wraps.
    if (now - blinkAt_ < kBlinkMs) return;
    // Advancing blinkAt_ by the period, not setting it to now, keeps the blinks on a fixed
    // cadence. With 300 ms and 4 steps, the differences show at 300 and 900 ms, are hidden at 600
    // ms, and at 1200 ms they are hidden again and the fade-out starts.
    blinkAt_ += kBlinkMs;
    ++blinkCount_;
    Compose(blinkCount_ % 2 == 1 ? Numbers::Differences : Numbers::None, 0);
    ShowScreen();
    if (blinkCount_ >= kBlinkSteps) StartFadeOut();
}

void CTrainingScreen::Choose()
{
    int x = 0, y = 0;
    if (TakeClick(x, y)) {
        // A click on an item that cannot be taken falls through to the hover update below.
        if (const int item = TakeableItemAt(x, y)) {
            chosen_ = item;
            // The chosen item is highlighted before the fade-out, so the fade shows it selected.
            if (item != hovered_) {
                hovered_ = item;
                Compose(Numbers::Values, hovered_);
                ShowScreen();
            }
            StartFadeOut();
            return;
        }
    }
    // Between clicks the highlight follows the pointer position tracked from mouse moves, and the
    // screen is redrawn only when the hovered item changes.
    const int hovered = TakeableItemAt(PointerX(), PointerY());
    if (hovered == hovered_) return;
    hovered_ = hovered;
    Compose(Numbers::Values, hovered_);
    ShowScreen();
}

void CTrainingScreen::Update()
{
    // Every phase waits here until a fade started by the previous phase has ended.
    if (Fading()) return;
    const uint32_t now = CTimer::GetTime();
    switch (phase_) {
    case Phase::FadingIn:
        // Showing the screen takes the busy flag until the next fade.
        ShowScreen();
        phase_ = result_ ? Phase::Blinking : Phase::Choosing;
        blinkCount_ = 0;
        blinkAt_ = now;
        // The first step runs on the same frame; for Blink it only arms the timer, since no time
        // has passed yet.
        if (result_) Blink(now);
        else Choose();
        break;
    case Phase::Blinking:
        Blink(now);
        break;
    case Phase::Choosing:
        Choose();
        break;
    case Phase::FadingOut:
        // FadingOut is entered only from Choose with a taken item on the training screen, so the
        // stored command comes from a real choice.
        if (!result_) StoreChosenCommand(env_.variables, CommandOfItem(chosen_));
        Finish();
        break;
    }
}
