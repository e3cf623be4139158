// The title screen: the maker's logo, the title picture with its buttons, and from there a
// new story, the load dialog or, once the story has been finished, the gallery, the music
// room and the scene replay. Started at start-up and on every return to the title.
#pragma once
#include <cstdint>

#include "game/persist/MenuScreen.h"

class CModeBgm;
class CModeCg;
class CModeScene;

class CTitleScreen : public MenuScreen {
public:
    enum class State { Start, Logo, LogoWait, FadeIn, Ready, Idle, Choose, NewGame, AfterLoad, ExtraModes, Resting };

    // Buttons of the title, top to bottom: new game, load, and the three extra modes that
    // show once the story has been finished. Each is 312 x 42 (both edges inside).
    static constexpr int kButtonCount = 5;
    static constexpr int kButtonLeft = 244;
    static constexpr int kButtonRight = 555;
    static constexpr int kButtonTop = 270;
    static constexpr int kButtonStep = 43;
    static constexpr int kButtonWidth = 312;
    static constexpr int kButtonHeight = 42;
    static constexpr const char* kFirstScript = "main.txt";

    CTitleScreen(const MenuScreenEnvironment& environment, CModeCg& cg, CModeBgm& bgm, CModeScene& scene);

    // Begins at the start state: at start-up (`firstTime`) and on every return to the title.
    void StartTitle(bool firstTime);
    State GetState() const { return state_; }
    // The title picture, which the extra modes fade back to.
    const CDirectDrawSurface& Picture() const { return title_; }
    // The button under (x, y), or -1; the extra modes' buttons only once the story ended.
    int ButtonAt(int x, int y) const;
    // The title waits for the player's choice.
    bool IsIdle() const { return IsRunning() && state_ == State::Idle; }
    // The menu's load command and its key choose as the load button does.
    void ChooseLoad();

private:
    void Move();
    void Draw();
    void Choose(int button);
    // The title picture with its buttons, the hovered one highlighted.
    void Compose(CDirectDrawSurface& target, int hovered) const;
    bool ExtrasShown() const;

    CModeCg& cg_;
    CModeBgm& bgm_;
    CModeScene& scene_;
    State state_ = State::Resting;
    bool firstTime_ = true;
    uint32_t logoStart_ = 0;
    uint32_t frame_ = 0;
    int hovered_ = -1;
    CDirectDrawSurface title_;
    CDirectDrawSurface parts_;
    CDirectDrawSurface logo_;
};
