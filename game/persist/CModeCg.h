// The CG gallery: pages of nine thumbnails of the gallery entries; an entry is shown once
// one of its pictures has been seen, and viewing it shows all of its pictures in turn,
// cross-fading in and, for pictures larger than the screen, panning on the next click.
#pragma once
#include <functional>
#include <vector>

#include "game/persist/ExtrasTables.h"
#include "game/persist/MenuScreen.h"

class CModeCg : public MenuScreen {
public:
    static constexpr int kCellsPerPage = 9;
    enum class State { Page, Viewing, Leaving };

    CModeCg(const MenuScreenEnvironment& environment, const ExtrasTables& tables);

    // `fadeOut` 1: leaving fades back to `returnPicture` (may be null: black).
    void StartCgGallery(int fadeOut, const CDirectDrawSurface* returnPicture);
    int Pages() const;
    int GetPage() const { return page_; }
    State GetState() const { return state_; }
    // The picture of the entry being viewed (0 based).
    int ViewedPicture() const { return image_; }
    bool IsUnlocked(int entry) const;
    // The menu's way back to the title (and key T): unless a fade runs, after `confirm` says
    // yes, the gallery is left as its return button leaves it.
    void AskReturnToTitle(const std::function<bool()>& confirm);

private:
    void Move();
    void Draw();
    void OnPageClick(int x, int y);
    void ComposePage(CDirectDrawSurface& target) const;
    // Shows picture image_ of the viewed entry, or goes back to the page after the last.
    void ShowPicture();
    void BackToPage();
    void Leave();
    void Finish();

    const ExtrasTables& tables_;
    State state_ = State::Page;
    int fadeOut_ = 1;
    const CDirectDrawSurface* returnPicture_ = nullptr;
    int page_ = 1;
    int entry_ = 0;
    int image_ = 0;
    bool panned_ = false;
    // Hover (button or cell) as last drawn; the page is drawn again when it changes.
    int drawnHover_ = -2;
    CDirectDrawSurface background_;
    CDirectDrawSurface parts_;
    CDirectDrawSurface thumbnails_;
    CDirectDrawSurface picture_;
};
