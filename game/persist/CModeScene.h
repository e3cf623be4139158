// The scene replay: pages of six scenes, each unlocked when its reference stands for 1; a
// click replays the scene's script as a story, and the end of that script reopens the list
// on the same page.
#pragma once
#include <functional>

#include "game/persist/ExtrasTables.h"
#include "game/persist/MenuScreen.h"

class CGameState;

class CModeScene : public MenuScreen {
public:
    static constexpr int kCellsPerPage = 6;

    CModeScene(const MenuScreenEnvironment& environment, const ExtrasTables& tables, const CGameState& state);

    void StartSceneReplay(int fadeOut, const CDirectDrawSurface* returnPicture);
    // A replayed script reached its end: the list opens again on the page it left.
    void ReturnToSceneList();
    int Pages() const;
    int GetPage() const { return page_; }
    bool IsUnlocked(int scene) const;
    // The menu's way back to the title (and key T): on the list, unless a fade runs, after
    // `confirm` says yes, the list is left as its return button leaves it.
    void AskReturnToTitle(const std::function<bool()>& confirm);

private:
    enum class State { Page, StartingReplay, Leaving };

    void Move();
    void Draw();
    void Open();
    void OnPageClick(int x, int y);
    void ComposePage(CDirectDrawSurface& target) const;
    void Leave();
    void Finish();

    const ExtrasTables& tables_;
    const CGameState& state_;
    State mode_ = State::Page;
    int fadeOut_ = 1;
    const CDirectDrawSurface* returnPicture_ = nullptr;
    int page_ = 1;
    int replayed_ = 0;
    int drawnHover_ = -2;
    CDirectDrawSurface background_;
    CDirectDrawSurface parts_;
    CDirectDrawSurface thumbnails_;
};
