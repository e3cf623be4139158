// The save screen of the game: 60 saves on 12 pages, each page five slots with the save's
// thumbnail, scene title, date and comment. A click on a slot saves into it or loads it after
// the game's question; a right click goes back to the game.
#pragma once
#include <array>
#include <string_view>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/persist/MenuScreen.h"
#include "game/persist/SaveHeader.h"

class CSaveData;
class CTextRenderer;
class SaveScreenHost;

class CSaveLoadScreen : public MenuScreen {
public:
    static constexpr int kPages = 12;
    static constexpr int kSlotsPerPage = 5;
    static constexpr int kPageButtonWidth = 61;
    static constexpr int kPageButtonHeight = 45;
    // The current page's button sits this far right of the others in the parts picture.
    static constexpr int kCurrentPageColumn = 183;
    static constexpr int kSlotWidth = 326;
    static constexpr int kSlotHeight = 84;
    static constexpr int kThumbnailWidth = 96;
    static constexpr int kThumbnailHeight = 72;
    static constexpr uint32_t kPageFadeMs = 200;
    static constexpr uint32_t kCloseFadeMs = 500;
    static constexpr const char* kBackground = "save_bg.bmp";
    static constexpr const char* kParts = "save_parts.bmp";

    CSaveLoadScreen(const MenuScreenEnvironment& environment, CSaveData& saves, CTextRenderer& renderer,
                    SaveScreenHost& host);

    // Opens in save or load mode at the page of the last save made or loaded.
    void Open(bool load);
    // Leaves at once, without a fade, waking the game (the player goes back to the title).
    void Leave();
    bool IsLoadMode() const { return load_; }
    int Page() const { return page_; }

    // Page 1 to 12 whose button is under (x, y), or 0.
    static int PageAt(int x, int y);
    // Slot 1 to 5 under (x, y), or 0; only the inside of a frame counts.
    static int SlotAt(int x, int y);
    // Save number of slot 1 to 5 of page 1 to 12.
    static int SaveNumber(int page, int slot) { return (page - 1) * kSlotsPerPage + slot; }

private:
    struct Slot {
        bool used = false;
        SaveHeader header;
        CDirectDrawSurface thumbnail;
    };

    void Move();
    void Draw();
    void OnSlot(int slot);
    // The page's saves read again from their files.
    void ReadPage();
    void ReadSlot(int slot);
    void ShowPage(int page);
    void Compose(CDirectDrawSurface& target, int hovered);
    void DrawSlot(CDirectDrawSurface& target, int slot);
    void DrawText(CDirectDrawSurface& target, int x, int y, std::string_view text);
    void Close();

    CSaveData& saves_;
    CTextRenderer& renderer_;
    SaveScreenHost& host_;
    bool load_ = false;
    bool closing_ = false;
    int page_ = 1;
    int drawnHover_ = -1;
    std::array<Slot, kSlotsPerPage> slots_;
    CDirectDrawSurface background_;
    CDirectDrawSurface parts_;
};
