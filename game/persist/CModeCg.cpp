/*
 * Runs the CG gallery as a screen driven by its Move and Draw task handlers, with state_ choosing
 * between the thumbnail page, viewing one entry's pictures, and the closing fade. StartCgGallery
 * loads the pictures, sets the title menu commands and fades the first page in. Clicks taken in
 * Move then turn pages, open an entry, pan or step through its pictures, or leave. Draw recomposes
 * the page on the back buffer only when the hovered cell or button changes. Leaving fades to the
 * return picture, and Finish releases every surface, resets the menu commands and starts the title
 * music.
 */
#include "game/persist/CModeCg.h"

#include "game/persist/ExtraPageControls.h"
#include "game/persist/SystemData.h"
#include "game/persist/TitleHost.h"
#include "game/graphics/CDirectDrawManager.h"

namespace {
// Left edges of the three thumbnail columns and top edges of the three rows. Cell n sits in column
// n % 3 and row n / 3, so cell 4 is drawn at (340, 308).
constexpr int kColumns[] = {120, 340, 560};
constexpr int kRows[] = {148, 308, 468};
constexpr uint32_t kPageFadeMs = 500;
constexpr uint32_t kPanFadeMs = 1000;
}  // namespace

CModeCg::CModeCg(const MenuScreenEnvironment& environment, const ExtrasTables& tables)
    : MenuScreen(environment), tables_(tables)
{
    name = "CModeCg::Move";
    listenerName = "CModeCg::EventProc";
    SetHandler(TASK_MOVE, &CModeCg::Move);
    SetHandler(TASK_DRAW, &CModeCg::Draw);
}

int CModeCg::Pages() const
{
    const int entries = static_cast<int>(tables_.cg.size());
    // There is always at least one page, even with an empty table. With 10 entries this gives (10
    // + 8) / 9 = 2 pages.
    return entries == 0 ? 1 : (entries + kCellsPerPage - 1) / kCellsPerPage;
}

bool CModeCg::IsUnlocked(int entry) const
{
    // Indices outside the table count as locked. This lets ComposePage and OnPageClick ask about
    // the cells past the last entry on the final page.
    return entry >= 0 && entry < static_cast<int>(tables_.cg.size()) &&
           IsCgUnlocked(tables_.cg[size_t(entry)], env_.display.GetArchive(), env_.system);
}

void CModeCg::StartCgGallery(int fadeOut, const CDirectDrawSurface* returnPicture)
{
    fadeOut_ = fadeOut;
    returnPicture_ = returnPicture;
    page_ = 1;
    state_ = State::Page;
    Link();
    env_.host.EnableMenuCommand(TitleHost::kCommandTitle, true);
    for (int command : {TitleHost::kCommandSave, TitleHost::kCommandLoad, TitleHost::kCommandConfig})
        env_.host.EnableMenuCommand(command, false);
    LoadPicture(background_, "mode_cg.bmp");
    LoadPicture(parts_, "parts.bmp");
    LoadPicture(thumbnails_, "cg_parts.bmp");
    ComposePage(FadeTarget());
    FadeToTarget(kPageFadeMs, true);
}

void CModeCg::ComposePage(CDirectDrawSurface& target) const
{
    Put(target, 0, 0, kWidth, kHeight, background_, 0, 0);
    const int hoveredCell = extra_page::CellAt(MouseX(), MouseY(), kColumns, 3, kRows, 3);
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        // Page 2, cell 4 is entry 9 + 4 = 13.
        const int entry = (page_ - 1) * kCellsPerPage + cell;
        if (!IsUnlocked(entry)) continue;
        extra_page::DrawThumbnail(target, thumbnails_, cell, page_, kColumns[cell % 3], kRows[cell / 3],
                                  cell == hoveredCell);
    }
    extra_page::DrawControls(target, parts_, page_, Pages(), MouseX(), MouseY());
}

void CModeCg::Move()
{
    // While Waiting() holds, no click is taken. The Leaving case therefore reaches Finish only
    // after that wait ends.
    if (Waiting()) return;
    int x = 0, y = 0;
    const Click click = TakeClick(x, y);
    switch (state_) {
    case State::Page:
        if (click == Click::Left) OnPageClick(x, y);
        else if (click == Click::Right) Leave();
        break;
    case State::Viewing:
        if (click == Click::Right) {
            BackToPage();
        } else if (click == Click::Left) {
            const CgImage& image = tables_.cg[size_t(entry_)][size_t(image_)];
            // A type 1 picture takes two clicks. The first pans it from (x, y) to (x2, y2) over
            // its time, and the second moves on.
            if (image.type == 1 && !panned_) {
                panned_ = true;
                Pan(static_cast<uint32_t>(image.time), picture_, image.x, image.y, image.x2, image.y2, true);
            } else {
                ++image_;
                ShowPicture();
            }
        }
        break;
    case State::Leaving:
        Finish();
        break;
    }
}

void CModeCg::Draw()
{
    if (state_ != State::Page || finished || Signal().IsWaiting()) return;
    // The hover as one number: buttons below zero, cells from zero.
    const int button = static_cast<int>(extra_page::ButtonAt(MouseX(), MouseY(), page_, Pages()));
    // A button becomes -10 minus its value, so button 1 gives -11. Buttons are tested first, so a
    // button drawn over a cell wins.
    const int hover = button ? -10 - button : extra_page::CellAt(MouseX(), MouseY(), kColumns, 3, kRows, 3);
    if (hover == drawnHover_) return;
    drawnHover_ = hover;
    ComposePage(env_.backBuffer);
}

void CModeCg::OnPageClick(int x, int y)
{
    switch (extra_page::ButtonAt(x, y, page_, Pages())) {
    case extra_page::Button::Next:
    case extra_page::Button::Previous:
        page_ += extra_page::ButtonAt(x, y, page_, Pages()) == extra_page::Button::Next ? 1 : -1;
        ComposePage(FadeTarget());
        FadeToTarget(kPageFadeMs, true);
        // Forgets the drawn hover, so the next Draw composes the new page again even if the mouse
        // has not moved.
        drawnHover_ = -2;
        return;
    case extra_page::Button::Return:
        Leave();
        return;
    case extra_page::Button::None:
        break;
    }
    const int cell = extra_page::CellAt(x, y, kColumns, 3, kRows, 3);
    const int entry = (page_ - 1) * kCellsPerPage + cell;
    // The entry is computed before the check, but it is used only when the cell is on the grid and
    // unlocked.
    if (cell < 0 || !IsUnlocked(entry)) return;
    entry_ = entry;
    image_ = 0;
    ShowPicture();
}

void CModeCg::ShowPicture()
{
    const std::vector<CgImage>& images = tables_.cg[size_t(entry_)];
    // Pictures missing from the archive are passed over.
    for (; image_ < static_cast<int>(images.size()); ++image_) {
        LoadPicture(picture_, (images[size_t(image_)].name + ".bmp").c_str());
        if (picture_.HasPixels()) break;
    }
    // Reaching the end means no later picture loaded. A click after the last picture arrives here
    // too, with image_ already past the end.
    if (image_ >= static_cast<int>(images.size())) {
        BackToPage();
        return;
    }
    const CgImage& image = images[size_t(image_)];
    state_ = State::Viewing;
    panned_ = false;
    // The copy starts at (image.x, image.y), so a picture larger than the screen opens at the
    // corner its pan starts from.
    Put(FadeTarget(), 0, 0, kWidth, kHeight, picture_, image.x, image.y);
    // A type 1 picture fades in over a fixed second, because its own time is kept for the pan.
    // Other pictures fade over their own time.
    FadeToTarget(image.type == 1 ? kPanFadeMs : static_cast<uint32_t>(image.time), true, true);
}

void CModeCg::BackToPage()
{
    picture_.Release();
    state_ = State::Page;
    drawnHover_ = -2;
    ComposePage(FadeTarget());
    FadeToTarget(kPageFadeMs, true, true);
}

void CModeCg::AskReturnToTitle(const std::function<bool()>& confirm)
{
    // confirm is asked last, so no question appears during a fade or while leaving. Unlike the
    // scene list, this also works while a picture is being viewed.
    if (!IsRunning() || Signal().IsWaiting() || state_ == State::Leaving || !confirm()) return;
    Leave();
}

void CModeCg::Leave()
{
    // With fadeOut_ 0 there is no fade: the gallery finishes at once.
    if (!fadeOut_) {
        Finish();
        return;
    }
    state_ = State::Leaving;
    CDirectDrawSurface& target = FadeTarget();
    // With no return picture, the fade runs to the target without drawing on it first.
    if (returnPicture_) Put(target, 0, 0, kWidth, kHeight, *returnPicture_, 0, 0);
    FadeToTarget(kPageFadeMs, true);
}

void CModeCg::Finish()
{
    ReleaseAll({&background_, &parts_, &thumbnails_, &picture_});
    // Title and Save are turned off and Load and Config turned on, which is not a plain undo of
    // StartCgGallery: Save stays off.
    for (int command : {TitleHost::kCommandTitle, TitleHost::kCommandSave})
        env_.host.EnableMenuCommand(command, false);
    for (int command : {TitleHost::kCommandLoad, TitleHost::kCommandConfig})
        env_.host.EnableMenuCommand(command, true);
    env_.host.PlayMusic("BGM10.ogg", 1, 0);
    state_ = State::Page;
    End();
}
