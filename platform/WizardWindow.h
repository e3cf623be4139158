// The installer's wizard window on the desktop. The back end shows what a WizardController
// describes (texts are Shift-JIS, colours 00BBGGRR, pictures 0xRRGGBB) and hands the
// player's actions back to it; the wizard's logic stays with the controller.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A rectangle of a picture drawn at a place of the window.
struct WizardImage {
    const uint32_t* pixels = nullptr;  // width * height, top row first
    int width = 0, height = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int left = 0, top = 0;
};

struct WizardText {
    int left = 0, top = 0, width = 0, height = 0;
    int fontHeight = 12;
    uint32_t colour = 0;
    int style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::string text;
};

struct WizardCheck {
    bool shown = false;
    bool ticked = false;
    WizardText look;  // place, font and caption
};

struct WizardGroup {
    bool shown = false;
    int left = 0, top = 0;
};

struct WizardViewState {
    std::string caption;
    int width = 640, height = 480;
    uint32_t colour = 0;
    std::vector<WizardText> labels;
    std::optional<WizardImage> background, animation;
    int buttonLeft = 0, buttonTop = 0;
    bool back = false, next = false, cancel = false, finish = false;
    WizardGroup destinationGroup;  // "インストール先フォルダ"
    std::string destination, freeSpace, installSize;
    WizardGroup confirmGroup;  // "確認"
    bool desktopShortcut = true, menuEntries = true;
    WizardGroup uninstallGroup;  // "確認"
    std::string installedFolder;
    bool keepSavesShown = false, keepSaves = false;
    bool progressShown = false;
    int progressLeft = 0, progressTop = 0, progressWidth = 0, progressHeight = 0, progress = 0;
    WizardCheck readme, exec;
};

enum class WizardToggle { DesktopShortcut, MenuEntries, KeepSaves, Readme, Exec };

class WizardController {
public:
    virtual ~WizardController() = default;
    virtual WizardViewState View() const = 0;
    // Called by the controller after every change; while a run goes on, the window also
    // lets the toolkit handle waiting events there.
    virtual void SetChangedHandler(std::function<void()> handler) = 0;
    virtual void Next() = 0;
    virtual void Back() = 0;
    virtual void Browse() = 0;
    virtual void SetDestination(const std::string& text) = 0;
    virtual void Toggle(WizardToggle box, bool ticked) = 0;
    // True when the window may close.
    virtual bool CloseRequested() = 0;
    virtual void Closed() = 0;
    // Every 100 ms.
    virtual void TimerTick() = 0;
};

// The wizard window and its folder dialog, as a back end shows them.
class WizardWindows {
public:
    virtual ~WizardWindows() = default;
    // Shows the window until it closes. The window carries the property "COMMON_INSTALL_PROP".
    virtual void Run(WizardController& controller) = 0;
    // The window as it looks now, 0xRRGGBB, without showing it.
    virtual void Grab(WizardController& controller, std::vector<uint32_t>& pixels, int& width, int& height) = 0;
    // The folder dialog "インストール先の選択" at `start` (engine path); `addCaption` empty hides
    // its check box. False when cancelled.
    virtual bool ChooseFolder(const std::string& start, const std::string& addCaption, std::string& chosen,
                              bool& addName) = 0;
};

}  // namespace platform
