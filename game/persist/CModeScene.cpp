/*
 * Runs the scene replay list as a screen with Move and Draw task handlers and a three-state mode_:
 * the page of six thumbnails, the fade before a replay, and the closing fade. Open serves both the
 * first start and the return from a replay. It sets the menu commands, loads the pictures and
 * fades the page in. Only StartSceneReplay resets page_, so a return lands on the page the replay
 * left. Picking an unlocked scene fades out, and then Move hands control to the story.
 */
#include "game/persist/CModeScene.h"

#include "game/persist/ExtraPageControls.h"
#include "game/persist/TitleHost.h"

namespace {
// Three columns and two rows: cell 5 is drawn at (570, 388).
constexpr int kColumns[] = {110, 340, 570};
constexpr int kRows[] = {198, 388};
constexpr uint32_t kFadeMs = 500;
}  // namespace

CModeScene::CModeScene(const MenuScreenEnvironment& environment, const ExtrasTables& tables, const CGameState& state)
    : MenuScreen(environment), tables_(tables), state_(state)
{
    name = "CModeScene::Move";
    listenerName = "CModeScene::EventProc";
    SetHandler(TASK_MOVE, &CModeScene::Move);
    SetHandler(TASK_DRAW, &CModeScene::Draw);
}

int CModeScene::Pages() const
{
    const int scenes = static_cast<int>(tables_.scenes.size());
    // 13 scenes give (13 + 5) / 6 = 3 pages. An empty table still gives 1 page.
    return scenes == 0 ? 1 : (scenes + kCellsPerPage - 1) / kCellsPerPage;
}

bool CModeScene::IsUnlocked(int scene) const
{
    // Out-of-range scenes count as locked, so the empty cells of the last page are simply skipped.
    return scene >= 0 && scene < static_cast<int>(tables_.scenes.size()) &&
           IsSceneUnlocked(tables_.scenes[size_t(scene)], state_);
}

void CModeScene::StartSceneReplay(int fadeOut, const CDirectDrawSurface* returnPicture)
{
    fadeOut_ = fadeOut;
    returnPicture_ = returnPicture;
    page_ = 1;
    Open();
}

void CModeScene::ReturnToSceneList()
{
    Open();
}

void CModeScene::Open()
{
    mode_ = State::Page;
    // -2 means no hover has been drawn yet, so Draw composes again after any opening.
    drawnHover_ = -2;
    Link();
    env_.host.EnableMenuCommand(TitleHost::kCommandTitle, true);
    for (int command : {TitleHost::kCommandSave, TitleHost::kCommandLoad, TitleHost::kCommandConfig})
        env_.host.EnableMenuCommand(command, false);
    LoadPicture(background_, "mode_scene.bmp");
    LoadPicture(parts_, "parts.bmp");
    LoadPicture(thumbnails_, "scene_parts.bmp");
    ComposePage(FadeTarget());
    FadeToTarget(kFadeMs, true);
}

void CModeScene::ComposePage(CDirectDrawSurface& target) const
{
    Put(target, 0, 0, kWidth, kHeight, background_, 0, 0);
    const int hoveredCell = extra_page::CellAt(MouseX(), MouseY(), kColumns, 3, kRows, 2);
    for (int cell = 0; cell < kCellsPerPage; ++cell)
        if (IsUnlocked((page_ - 1) * kCellsPerPage + cell))
            extra_page::DrawThumbnail(target, thumbnails_, cell, page_, kColumns[cell % 3], kRows[cell / 3],
                                      cell == hoveredCell);
    extra_page::DrawControls(target, parts_, page_, Pages(), MouseX(), MouseY());
}

void CModeScene::Move()
{
    // Nothing happens while Waiting() holds. StartingReplay and Leaving act only once the fade
    // begun before them is over.
    if (Waiting()) return;
    int x = 0, y = 0;
    const Click click = TakeClick(x, y);
    switch (mode_) {
    case State::Page:
        if (click == Click::Left) OnPageClick(x, y);
        else if (click == Click::Right) Leave();
        break;
    case State::StartingReplay:
        // The fade to the replay is over. The list's pictures are dropped, and during the story
        // Title and Config are on while Save and Load are off.
        ReleaseAll({&background_, &parts_, &thumbnails_});
        for (int command : {TitleHost::kCommandTitle, TitleHost::kCommandConfig})
            env_.host.EnableMenuCommand(command, true);
        for (int command : {TitleHost::kCommandSave, TitleHost::kCommandLoad})
            env_.host.EnableMenuCommand(command, false);
        // The title keeps waiting: the replayed scene stands in for this list until it ends.
        End(false);
        // mode_ goes back to Page before the story starts, so the list is already in its resting
        // state when ReturnToSceneList calls Open.
        mode_ = State::Page;
        // The scene's script name gets ".txt", so a script "s01" starts as "s01.txt".
        env_.host.StartStory((tables_.scenes[size_t(replayed_)].script + ".txt").c_str(), true);
        break;
    case State::Leaving:
        Finish();
        break;
    }
}

void CModeScene::Draw()
{
    if (mode_ != State::Page || finished || Signal().IsWaiting()) return;
    const int button = static_cast<int>(extra_page::ButtonAt(MouseX(), MouseY(), page_, Pages()));
    // A button becomes -10 minus its value (1 gives -11). Otherwise the hover is the cell under
    // the mouse.
    const int hover = button ? -10 - button : extra_page::CellAt(MouseX(), MouseY(), kColumns, 3, kRows, 2);
    if (hover == drawnHover_) return;
    drawnHover_ = hover;
    ComposePage(env_.backBuffer);
}

void CModeScene::OnPageClick(int x, int y)
{
    const extra_page::Button button = extra_page::ButtonAt(x, y, page_, Pages());
    if (button == extra_page::Button::Next || button == extra_page::Button::Previous) {
        page_ += button == extra_page::Button::Next ? 1 : -1;
        // Forgets the drawn hover so Draw composes the new page.
        drawnHover_ = -2;
        ComposePage(FadeTarget());
        FadeToTarget(kFadeMs, true);
        return;
    }
    if (button == extra_page::Button::Return) {
        Leave();
        return;
    }
    const int cell = extra_page::CellAt(x, y, kColumns, 3, kRows, 2);
    const int scene = (page_ - 1) * kCellsPerPage + cell;
    // Clicks off the grid, or on a locked or empty cell, do nothing.
    if (cell < 0 || !IsUnlocked(scene)) return;
    replayed_ = scene;
    mode_ = State::StartingReplay;
    // The fade target is not drawn on before this fade. Move starts the replay from StartingReplay
    // once the fade ends.
    FadeTarget();
    FadeToTarget(kFadeMs, false);
}

void CModeScene::AskReturnToTitle(const std::function<bool()>& confirm)
{
    // Only on the list page: not during the fade into a replay, nor while leaving. confirm is
    // asked last, so it is never shown needlessly.
    if (!IsRunning() || Signal().IsWaiting() || mode_ != State::Page || !confirm()) return;
    Leave();
}

void CModeScene::Leave()
{
    // With fadeOut_ 0 the list finishes without a fade.
    if (!fadeOut_) {
        Finish();
        return;
    }
    mode_ = State::Leaving;
    CDirectDrawSurface& target = FadeTarget();
    // With no return picture, the target is faded to without being drawn on.
    if (returnPicture_) Put(target, 0, 0, kWidth, kHeight, *returnPicture_, 0, 0);
    FadeToTarget(kFadeMs, true);
}

void CModeScene::Finish()
{
    ReleaseAll({&background_, &parts_, &thumbnails_});
    // Title and Save go off and Load and Config come on as the title's commands are restored.
    for (int command : {TitleHost::kCommandTitle, TitleHost::kCommandSave})
        env_.host.EnableMenuCommand(command, false);
    for (int command : {TitleHost::kCommandLoad, TitleHost::kCommandConfig})
        env_.host.EnableMenuCommand(command, true);
    env_.host.PlayMusic("BGM23.ogg", 1, 0);
    mode_ = State::Page;
    End();
}
