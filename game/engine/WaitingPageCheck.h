// What scripted runs check in every frame: while a page waits for the player its text is on
// the screen, and while the window is settled its text layer holds the page. A page that
// breaks this is logged as an error with the frame number, once; the waiting pages are
// counted, and so are those that showed their text throughout.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/graphics/CDirectDrawSurface.h"

class CGameApp;
class CGameMain;

class WaitingPageCheck {
public:
    explicit WaitingPageCheck(CGameApp& app) : app_(app) {}

    // After the game has drawn frame `frame` and before it is presented.
    void Check(uint32_t frame);

    int WaitingPages() const { return waitingPages_; }
    int PagesShowingText() const { return pagesShown_; }
    const std::vector<std::string>& Violations() const { return violations_; }

private:
    // What the expected picture of the text layer was drawn for; drawn again when it changes.
    struct DrawnFor {
        int window = 0;
        int glyphs = 0;
        const CDirectDrawSurface* layer = nullptr;
        bool lineRead = false;
        bool waiting = false;
        bool operator==(const DrawnFor&) const = default;
    };

    void DrawExpected(CGameMain& game);
    void Report(uint32_t frame, CGameMain& game, const char* fault);

    CGameApp& app_;
    CDirectDrawSurface expected_;
    std::optional<DrawnFor> drawnFor_;
    bool layerFaulty_ = false;  // reported until the layer holds its page again
    bool waiting_ = false;
    bool pageFaulty_ = false;
    int waitingPages_ = 0;
    int pagesShown_ = 0;
    std::vector<std::string> violations_;
};
