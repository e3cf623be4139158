/*
 * Drives the title screen as a menu task whose Move steps a state machine. Start disables the
 * story commands and loads the pictures. Logo fades to the logo if it exists, LogoWait holds it,
 * and FadeIn fades to the title. Ready enables load and config and starts the music, and Idle
 * waits for a click. Choose acts on the clicked button. The extra modes start with the title's
 * signal set waiting and wake it when they end. Draw recomposes the buttons only in Idle, on every
 * second call, when the hovered button changes.
 */
#include "game/persist/CTitleScreen.h"

#include "game/base/CTimer.h"
#include "game/persist/CModeBgm.h"
#include "game/persist/CModeCg.h"
#include "game/persist/CModeScene.h"
#include "game/persist/SystemData.h"
#include "game/persist/TitleHost.h"

namespace {
constexpr uint32_t kLogoFadeMs = 1000;
constexpr uint32_t kLogoShownMs = 2000;
constexpr uint32_t kTitleFadeMs = 1000;
constexpr uint32_t kBlackFadeMs = 500;
// Columns of "title_parts.bmp": hovered buttons at the left; the extra modes' buttons,
// which the title picture does not hold, also unhovered at the right.
constexpr int kHoveredColumn = 0;
constexpr int kPlainColumn = CTitleScreen::kButtonWidth;
constexpr int kFirstExtraButton = 2;
}  // namespace

CTitleScreen::CTitleScreen(const MenuScreenEnvironment& environment, CModeCg& cg, CModeBgm& bgm, CModeScene& scene)
    : MenuScreen(environment), cg_(cg), bgm_(bgm), scene_(scene)
{
    name = "CTitleScreen::Move";
    listenerName = "CTitleScreen::EventProc";
    SetHandler(TASK_MOVE, &CTitleScreen::Move);
    SetHandler(TASK_DRAW, &CTitleScreen::Draw);
}

void CTitleScreen::StartTitle(bool firstTime)
{
    firstTime_ = firstTime;
    state_ = State::Start;
    // From a replayed scene the title still waits for the scene list it had opened.
    Signal().SetWaiting(0);
    Link();
}

bool CTitleScreen::ExtrasShown() const
{
    // The three extra buttons appear once endingReached in the system data is nonzero.
    return env_.system.endingReached != 0;
}

int CTitleScreen::ButtonAt(int x, int y) const
{
    // Without the ending only buttons 0 and 1 are tested. Button i spans y from 270 + 43i to 311 +
    // 43i, so button 1 covers y 313 to 354, and x 244 to 555 with both ends included.
    const int buttons = ExtrasShown() ? kButtonCount : kFirstExtraButton;
    for (int i = 0; i < buttons; ++i) {
        const int top = kButtonTop + i * kButtonStep;
        if (x >= kButtonLeft && x <= kButtonRight && y >= top && y < top + kButtonHeight) return i;
    }
    return -1;
}

void CTitleScreen::Compose(CDirectDrawSurface& target, int hovered) const
{
    Put(target, 0, 0, kWidth, kHeight, title_, 0, 0);
    const int buttons = ExtrasShown() ? kButtonCount : kFirstExtraButton;
    for (int i = 0; i < buttons; ++i) {
        const int y = kButtonTop + i * kButtonStep;
        // A hovered button comes from the parts picture's left column. An unhovered extra button
        // comes from its right column, because the title picture lacks those buttons. Unhovered
        // new-game and load buttons are copied back from the title picture itself.
        if (i == hovered)
            Put(target, kButtonLeft, y, kButtonWidth, kButtonHeight, parts_, kHoveredColumn, kButtonHeight * i);
        else if (i >= kFirstExtraButton)
            Put(target, kButtonLeft, y, kButtonWidth, kButtonHeight, parts_, kPlainColumn, kButtonHeight * i);
        else
            Put(target, kButtonLeft, y, kButtonWidth, kButtonHeight, title_, kButtonLeft, y);
    }
}

void CTitleScreen::Move()
{
    if (Waiting()) return;
    // Fades can be skipped only when gameStarted is 1, which Choose sets when a new game begins.
    const bool skippable = env_.system.gameStarted == 1;
    int x = 0, y = 0;
    switch (state_) {
    case State::Start:
        for (int command : TitleHost::kStoryCommands) env_.host.EnableMenuCommand(command, false);
        LoadPicture(title_, firstTime_ ? "title_BG.bmp" : "title_bg.bmp");
        LoadPicture(parts_, "title_parts.bmp");
        state_ = State::Logo;
        break;
    case State::Logo:
        logoStart_ = CTimer::GetTime();
        LoadPicture(logo_, "logo.bmp");
        // A picture the archive lacks is not shown, so there is nothing to fade to.
        if (logo_.HasPixels()) {
            Put(FadeTarget(), 0, 0, kWidth, kHeight, logo_, 0, 0);
            FadeToTarget(kLogoFadeMs, skippable);
        }
        state_ = State::LogoWait;
        break;
    case State::LogoWait:
        // The time counted includes the logo's fade, because logoStart_ is taken before that fade
        // begins.
        if (CTimer::GetTime() - logoStart_ >= kLogoShownMs) state_ = State::FadeIn;
        break;
    case State::FadeIn:
        // The logo is released before the title is composed; only a later StartTitle loads it
        // again.
        logo_.Release();
        if (title_.HasPixels()) {
            Compose(FadeTarget(), -1);
            FadeToTarget(kTitleFadeMs, skippable);
        }
        state_ = State::Ready;
        break;
    case State::Ready:
        env_.host.EnableMenuCommand(TitleHost::kCommandLoad, true);
        env_.host.EnableMenuCommand(TitleHost::kCommandConfig, true);
        env_.host.PlayMusic("BGM23.ogg", 1, 0);
        // -2 matches no ButtonAt result (-1 to 4), so the next Draw always composes.
        hovered_ = -2;  // drawn at the next turn
        state_ = State::Idle;
        break;
    case State::Idle:
        if (TakeClick(x, y) == Click::Left) {
            state_ = State::Choose;
            // The state becomes Choose first, and Choose then sets the next state. A click outside
            // every button returns to Idle through Choose's default case.
            Choose(ButtonAt(x, y));
        }
        break;
    case State::NewGame:
        state_ = State::Resting;
        End();
        // The task ends before the story starts, and the story commands are enabled only if
        // StartStory succeeds.
        if (env_.host.StartStory(kFirstScript, false))
            for (int command : TitleHost::kStoryCommands) env_.host.EnableMenuCommand(command, true);
        break;
    case State::ExtraModes:
        // The mode has ended and woken the title.
        hovered_ = -2;
        state_ = State::Idle;
        break;
    case State::Choose:
    case State::AfterLoad:
    case State::Resting:
        break;
    }
}

void CTitleScreen::ChooseLoad()
{
    // Acts only while the title is running and idle, so the command cannot open the dialog during
    // the logo or during another choice.
    if (!IsIdle()) return;
    state_ = State::Choose;
    Choose(1);
}

void CTitleScreen::Choose(int button)
{
    switch (button) {
    case 0:
        env_.system.gameStarted = 1;
        for (int command : TitleHost::kStoryCommands) env_.host.EnableMenuCommand(command, false);
        FadeTarget();
        // This fade cannot be skipped. The NewGame state starts the story on the first Move after
        // it.
        FadeToTarget(kBlackFadeMs, false);
        state_ = State::NewGame;
        return;
    case 1:
        // AfterLoad holds while the dialog is open, so Move and Draw do nothing in the meantime.
        state_ = State::AfterLoad;
        if (env_.host.OpenLoadDialog()) {
            state_ = State::Resting;
            End();
            for (int command : TitleHost::kStoryCommands) env_.host.EnableMenuCommand(command, true);
            return;
        }
        // When OpenLoadDialog returns false, the title returns to Idle and its buttons are drawn
        // again.
        hovered_ = -2;
        state_ = State::Idle;
        return;
    case 2:
    case 3:
    case 4:
        state_ = State::ExtraModes;
        // The started mode is handed this signal to wake the title into the ExtraModes case, and
        // the title picture to fade back to.
        Signal().SetWaiting(1);
        if (button == 2) {
            cg_.NotifyOnEnd(&Signal());
            cg_.StartCgGallery(1, &title_);
        } else if (button == 3) {
            bgm_.NotifyOnEnd(&Signal());
            bgm_.StartMusicRoom(1, &title_);
        } else {
            scene_.NotifyOnEnd(&Signal());
            scene_.StartSceneReplay(1, &title_);
        }
        return;
    default:
        state_ = State::Idle;
        return;
    }
}

void CTitleScreen::Draw()
{
    if (state_ != State::Idle || finished || Signal().IsWaiting()) return;
    // Every other frame, and only when the hover changed since the last drawing.
    if (++frame_ % 2) return;
    const int hovered = ButtonAt(MouseX(), MouseY());
    if (hovered == hovered_) return;
    hovered_ = hovered;
    Compose(env_.backBuffer, hovered);
}
