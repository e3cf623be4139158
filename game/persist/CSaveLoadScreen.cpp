/*
 * Runs the in-game save and load screen as a menu task: Move reads clicks and Draw redraws only
 * when the hovered slot changes. Open picks the page from the last save number, loads the two
 * pictures and calls ShowPage, which reads the page's five slots from their files and fades to the
 * composed page. A left click on a page button switches pages. A left click on a slot asks the
 * question, then saves or loads through CSaveData and records the number in lastSaveNumber. A
 * right click or a successful load fades back to the game, and a later Move then ends the task.
 */
#include "game/persist/CSaveLoadScreen.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/graphics/CDIB.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/persist/CSaveData.h"
#include "game/persist/SaveScreenHost.h"
#include "game/persist/SaveSlotText.h"
#include "game/persist/SystemData.h"
#include "game/persist/TitleHost.h"
#include "game/text/CTextRenderer.h"
#include "platform/Files.h"
#include "platform/Host.h"

namespace {
constexpr const char* kOverwriteQuestion = "\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";  // "上書きしますか？"
constexpr const char* kSaveQuestion = "\x83\x5a\x81\x5b\x83\x75\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";  // "セーブしますか？"
constexpr const char* kLoadQuestion = "\x83\x8d\x81\x5b\x83\x68\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";  // "ロードしますか？"
constexpr const char* kFace = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ Ｐゴシック"
constexpr int kTextSize = 12;
constexpr int kLineStep = 18;
constexpr uint8_t kHoverLevel = 128;

struct Point {
    int x, y;
};

constexpr Point kPageButtons[CSaveLoadScreen::kPages] = {
    {146, 34}, {211, 34}, {49, 90}, {113, 90}, {179, 90}, {16, 147},
    {81, 147}, {146, 147}, {49, 203}, {113, 203}, {16, 259}, {81, 259},
};
constexpr Point kSlotFrames[CSaveLoadScreen::kSlotsPerPage] = {
    {294, 23}, {240, 112}, {192, 200}, {142, 288}, {92, 376},
};

std::string_view FieldText(const char* field, size_t size)
{
    // The view ends at the first zero byte or at size, whichever comes first, so a fixed field
    // that fills its whole array without a terminator is not read past its end.
    return std::string_view(field, strnlen(field, size));
}
}  // namespace

CSaveLoadScreen::CSaveLoadScreen(const MenuScreenEnvironment& environment, CSaveData& saves, CTextRenderer& renderer,
                                 SaveScreenHost& host)
    : MenuScreen(environment), saves_(saves), renderer_(renderer), host_(host)
{
    name = "CSaveLoadScreen::Move";
    listenerName = "CSaveLoadScreen::EventProc";
    SetHandler(TASK_MOVE, &CSaveLoadScreen::Move);
    SetHandler(TASK_DRAW, &CSaveLoadScreen::Draw);
}

int CSaveLoadScreen::PageAt(int x, int y)
{
    for (int k = 0; k < kPages; ++k) {
        const Point& b = kPageButtons[k];
        // Returns the page as 1 to 12. The left and top edges count but the right and bottom ones
        // do not, so button 1 covers x 146 to 206 and y 34 to 78.
        if (x >= b.x && x < b.x + kPageButtonWidth && y >= b.y && y < b.y + kPageButtonHeight) return k + 1;
    }
    return 0;
}

int CSaveLoadScreen::SlotAt(int x, int y)
{
    // Inside the frame's rim: its first and last column and row do not count.
    for (int k = 0; k < kSlotsPerPage; ++k) {
        const Point& f = kSlotFrames[k];
        // Traced for slot 1 (frame at 294, 23): x must be 295 to 618 and y 24 to 106.
        if (x > f.x && x < f.x + kSlotWidth - 1 && y > f.y && y < f.y + kSlotHeight) return k + 1;
    }
    return 0;
}

void CSaveLoadScreen::Open(bool load)
{
    load_ = load;
    closing_ = false;
    const int last = saves_.System().lastSaveNumber;
    // Last save 23 gives page (23 - 1) / 5 + 1 = 5, where it is slot 3. A number of 0 or above 60
    // opens page 1.
    page_ = last >= 1 && last <= kPages * kSlotsPerPage ? (last - 1) / kSlotsPerPage + 1 : 1;
    Link();
    LoadPicture(background_, kBackground);
    LoadPicture(parts_, kParts);
    ShowPage(page_);
}

void CSaveLoadScreen::Leave()
{
    closing_ = false;
    End();
}

void CSaveLoadScreen::ReadPage()
{
    for (int slot = 1; slot <= kSlotsPerPage; ++slot) ReadSlot(slot);
}

void CSaveLoadScreen::ReadSlot(int slot)
{
    Slot& s = slots_[size_t(slot - 1)];
    std::vector<uint8_t> block(kSaveHeaderBlockSize);
    // ReadHeader returning 0 marks the slot empty. Its old header and thumbnail are left in place
    // but not drawn, because DrawSlot skips unused slots.
    s.used = saves_.ReadHeader(saves_.SavePath(SaveNumber(page_, slot)), block.data()) != 0;
    if (!s.used) return;
    s.header = DecodeSaveHeader(block.data());
    CDIB picture;
    // If the DIB section cannot be made, the slot still counts as used and shows its text, but
    // keeps the thumbnail surface it already had.
    if (picture.CreateSection(SaveThumbnail::kWidth, SaveThumbnail::kHeight) != 0) return;
    // The thumbnail's pixel rows follow the SaveHeader bytes in the same block, kRowBytes per row,
    // and are copied one row at a time into the DIB.
    const uint8_t* rows = block.data() + SaveHeader::kSize;
    for (int y = 0; y < SaveThumbnail::kHeight; ++y)
        std::memcpy(picture.DibRow(y), rows + size_t(y) * SaveThumbnail::kRowBytes, SaveThumbnail::kRowBytes);
    // The surface is created only once per slot and is reused when later pages or new saves are
    // read into it.
    if (!s.thumbnail.HasPixels())
        env_.display.CreateSurface(&s.thumbnail, SaveThumbnail::kWidth, SaveThumbnail::kHeight,
                                   CDirectDrawSurface::kSystemMemory);
    s.thumbnail.CopyFromDib(&picture);
}

void CSaveLoadScreen::ShowPage(int page)
{
    page_ = page;
    ReadPage();
    // Records the hover that the fade target was composed with, so Draw does not compose the same
    // picture again until the mouse reaches another slot.
    drawnHover_ = SlotAt(MouseX(), MouseY());
    Compose(FadeTarget(), drawnHover_);
    FadeToTarget(kPageFadeMs, false);
}

void CSaveLoadScreen::Close()
{
    // The fade target is filled with the game's own picture. closing_ makes the first Move that is
    // no longer waiting call End.
    host_.DrawGame(FadeTarget());
    FadeToTarget(kCloseFadeMs, false);
    closing_ = true;
}

void CSaveLoadScreen::Move()
{
    if (Waiting()) return;
    if (closing_) {
        closing_ = false;
        End();
        return;
    }
    int x = 0, y = 0;
    switch (TakeClick(x, y)) {
    case Click::Left:
        if (const int page = PageAt(x, y); page != 0) {
            // A click on the page already shown does nothing, which avoids a reread and a fade.
            if (page != page_) ShowPage(page);
        } else if (const int slot = SlotAt(x, y); slot != 0) {
            OnSlot(slot);
        }
        break;
    case Click::Right:
        Close();
        break;
    case Click::None:
        break;
    }
}

void CSaveLoadScreen::OnSlot(int slot)
{
    const int number = SaveNumber(page_, slot);
    const std::string path = saves_.SavePath(number);
    const bool exists = platform::FileExists(path);
    if (load_) {
        // In load mode an empty slot or a declined question leaves everything as it was.
        if (!exists || !host_.Confirm(kLoadQuestion)) return;
        if (!saves_.LoadGame(path)) {
            // Refused (damaged, or from another story): the game stays as it was, and says so.
            MessageBoxA(nullptr, CSaveData::kLoadRefused, CSaveData::kLoadRefusedCaption, MB_OK);
            return;
        }
        // The number is recorded for the next Open, and the story commands are enabled, only after
        // a successful load.
        saves_.System().lastSaveNumber = number;
        for (int command : TitleHost::kStoryCommands) env_.host.EnableMenuCommand(command, true);
        Close();
        return;
    }
    // The overwrite question is asked when the file already exists; otherwise the plain save
    // question is asked.
    if (!host_.Confirm(exists ? kOverwriteQuestion : kSaveQuestion)) return;
    // The header is filled before SaveGame, so the written file carries this screen as its source.
    saves_.FillHeader(CSaveData::SaveSource::InGameScreen);
    if (!saves_.SaveGame(path)) {
        MessageBoxA(nullptr, CSaveData::kSaveFailed, "ERROR", MB_OK);
        return;
    }
    saves_.System().lastSaveNumber = number;
    // Only this slot is read again, and the screen stays open after a save. -1 matches no SlotAt
    // result (0 to 5), which forces the next Draw to compose.
    ReadSlot(slot);
    drawnHover_ = -1;  // drawn again with the new save
}

void CSaveLoadScreen::Draw()
{
    // Nothing is drawn while closing, after the task has finished, or while the signal waits.
    if (closing_ || finished || Signal().IsWaiting()) return;
    const int hovered = SlotAt(MouseX(), MouseY());
    // Composes only when the hovered slot (0 for none) differs from the one last composed.
    if (hovered == drawnHover_) return;
    drawnHover_ = hovered;
    Compose(env_.backBuffer, hovered);
}

void CSaveLoadScreen::Compose(CDirectDrawSurface& target, int hovered)
{
    Put(target, 0, 0, kWidth, kHeight, background_, 0, 0);
    for (int k = 0; k < kPages; ++k) {
        // The parts picture holds the buttons three per row, button k at column k % 3 and row k /
        // 3, shifted kCurrentPageColumn right for the current page. Example: button 5 (k = 4)
        // comes from (61, 45), or from (244, 45) while page 5 is shown.
        const int sx = (k % 3) * kPageButtonWidth + (k + 1 == page_ ? kCurrentPageColumn : 0);
        Put(target, kPageButtons[k].x, kPageButtons[k].y, kPageButtonWidth, kPageButtonHeight, parts_, sx,
            (k / 3) * kPageButtonHeight);
    }
    for (int slot = 1; slot <= kSlotsPerPage; ++slot) {
        const Point& f = kSlotFrames[slot - 1];
        // The tint goes down before DrawSlot, so the text and thumbnail sit on top of it. The red
        // and blue levels are swapped between load and save mode.
        if (slot == hovered) {
            if (load_)
                target.FillRectBlend(f.x, f.y, kSlotWidth, kSlotHeight, kHoverLevel, 128, 196, 255);
            else
                target.FillRectBlend(f.x, f.y, kSlotWidth, kSlotHeight, kHoverLevel, 255, 196, 128);
        }
        DrawSlot(target, slot);
    }
    // The whole screen is marked dirty because the background is redrawn in full.
    target.AddDirty(0, 0, kWidth, kHeight);
}

void CSaveLoadScreen::DrawSlot(CDirectDrawSurface& target, int slot)
{
    const Slot& s = slots_[size_t(slot - 1)];
    if (!s.used) return;
    const Point& f = kSlotFrames[slot - 1];
    // The stored thumbnail is stretched to 96 x 72, placed 223 pixels into the frame.
    if (s.thumbnail.HasPixels())
        target.StretchBlt(f.x + 223, f.y + 6, kThumbnailWidth, kThumbnailHeight, &s.thumbnail, 0, 0,
                          SaveThumbnail::kWidth, SaveThumbnail::kHeight);
    const SaveHeader& h = s.header;
    char date[32];
    // Fields are zero-padded, with a four-digit year, as year/month/day/hour:minute.
    std::snprintf(date, sizeof date, "%04d/%02d/%02d/%02d:%02d", h.year, h.month, h.day, h.hour, h.minute);
    DrawText(target, f.x + 4, f.y + 2, FieldText(h.scenarioName.data(), h.scenarioName.size()));
    DrawText(target, f.x + 6, f.y + 24, date);
    DrawText(target, f.x + 6, f.y + 42, FieldText(h.comment.data(), h.comment.size()));
}

void CSaveLoadScreen::DrawText(CDirectDrawSurface& target, int x, int y, std::string_view text)
{
    // Each line from SlotTextLines is drawn kLineStep (18) pixels below the previous one. The
    // renderer's face, size, colour, weight and mode are set again on every call.
    const std::vector<std::string> lines = SlotTextLines(text);
    renderer_.SetFace(kFace);
    renderer_.SetCellSize(kTextSize, kTextSize);
    renderer_.SetColour(255, 255, 255);
    renderer_.SetWeight(0);
    renderer_.SetMode(CTextRenderer::kModeAntialiased);
    for (size_t i = 0; i < lines.size(); ++i) {
        renderer_.SetPosition(x, y + kLineStep * int(i));
        renderer_.DrawString(&target, lines[i]);
    }
}
