// The wizard's behaviour without a toolkit: pages 0 to 5 install, 6 to 9 uninstall; what
// each page shows, the buttons, the checks before installing, the install and removal
// runs, the close questions and the finish actions. A view shows the state and forwards
// the player's actions; tests drive it directly.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "install/data/OpenSource.h"
#include "install/wizard/InstallRun.h"
#include "install/wizard/InstallerSession.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

enum WizardPage {
    kPageWelcome = 0,
    kPageDestination = 1,
    kPageConfirm = 2,
    kPageCopying = 3,
    kPageFinished = 4,
    kPageAborted = 5,
    kPageUninstallWelcome = 6,
    kPageUninstallConfirm = 7,
    kPageRemoving = 8,
    kPageUninstallFinished = 9,
};

// The folder dialog "インストール先の選択"; false when cancelled.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // `addName` is the dialog's check box, shown when `addCaption` is not empty.
    virtual bool ChooseFolder(const std::string& start, const std::string& addCaption, std::string& chosen,
                              bool& addName) = 0;
};

// The desktop services the wizard starts things with.
class WizardShell {
public:
    virtual ~WizardShell() = default;
    virtual std::optional<uint64_t> FreeBytes(const std::string& folder) = 0;
    virtual bool CanCreateIn(const std::string& folder) = 0;
    virtual bool FolderExists(const std::string& folder) = 0;
    virtual void OpenDocument(const std::string& path) = 0;
    virtual void StartProgram(const std::string& program, const std::string& folder) = 0;
};

// WizardShell on the machine's own shell.
class DesktopWizardShell : public WizardShell {
public:
    std::optional<uint64_t> FreeBytes(const std::string& folder) override;
    bool CanCreateIn(const std::string& folder) override;
    bool FolderExists(const std::string& folder) override;
    void OpenDocument(const std::string& path) override;
    void StartProgram(const std::string& program, const std::string& folder) override;
};

struct WizardControls {
    bool back = false, next = true, cancel = true, finish = false;
    bool destinationGroup = false, confirmGroup = false, uninstallGroup = false;
    bool progressBar = false;
    bool readme = false, exec = false;  // the finish page's check boxes
};

class WizardModel : private InstallObserver {
public:
    WizardModel(InstallerSession& session, platform::ShellFolders shell, platform::RegistryStore& registry,
                platform::MessageBoxes& boxes, FolderChooser& chooser, WizardShell& desktop);

    // The start-up sequence when the window is first shown; false when the wizard must
    // close at once (after saying why).
    bool Start();

    void Next();
    void Back();
    void Browse();
    // Asks as the page requires; true when the window may close.
    bool CloseRequested();
    // After the window closed: the finish page's actions.
    void Closed();
    // Every 100 ms: the page animation's next frame.
    void TimerTick();

    void SetDestination(std::string text) { destination_ = std::move(text); }
    void SetDesktopShortcut(bool on) { desktopShortcut_ = on; }
    void SetMenuEntries(bool on) { menuEntries_ = on; }
    void SetKeepSaves(bool on) { keepSaves_ = on; }
    void SetReadme(bool on) { readme_ = on; }
    void SetExec(bool on) { exec_ = on; }

    // Told after every change the view must show; during a run also lets the toolkit
    // handle waiting events (so a close request may arrive meanwhile).
    std::function<void()> changed;

    int page() const { return page_; }
    bool uninstalling() const { return session_.uninstall; }
    const SetupConfig& config() const { return session_.config; }
    const WizardControls& controls() const { return controls_; }
    const std::string& destination() const { return destination_; }
    const std::string& installedFolder() const { return session_.installedFolder; }
    const std::string& freeSpaceText() const { return freeText_; }
    std::string installSizeText() const;
    std::string caption() const;
    int progress() const { return progress_; }
    int32_t windowColour() const { return colour_; }
    bool desktopShortcut() const { return desktopShortcut_; }
    bool menuEntries() const { return menuEntries_; }
    bool keepSaves() const { return keepSaves_; }
    bool readme() const { return readme_; }
    bool exec() const { return exec_; }
    // Client size, and the place of the back button (next +80, cancel and finish +168).
    SetupSize clientSize() const;
    SetupPoint buttonPos() const;
    SetupRect progressRect() const;
    // The page's picture and animation slots (none: null) and the animation's frame.
    const SetupPictureSlot* pagePicture() const;
    const SetupPictureSlot* pageAnimation() const;
    int animationFrame() const { return frame_; }

private:
    void ShowPage(int page);
    bool DestinationChecks();
    bool Ask(const std::string& text, const char* caption);
    void RefreshFreeSpace();
    void RunInstallPage();
    void RunRemovalPage();
    void Notify();

    void Copying(std::string_view name) override;
    bool Progress(int percent) override;
    void Error(std::string_view text, std::string_view caption) override;

    InstallerSession& session_;
    platform::ShellFolders shell_;
    platform::RegistryStore& registry_;
    platform::MessageBoxes& boxes_;
    FolderChooser& chooser_;
    WizardShell& desktop_;

    int page_ = kPageWelcome;
    WizardControls controls_;
    std::string destination_;
    std::string freeText_;
    std::optional<uint64_t> free_;
    int progress_ = 0;
    int32_t colour_ = 0;
    bool desktopShortcut_ = true, menuEntries_ = true, keepSaves_ = false, readme_ = true, exec_ = true;
    bool running_ = false;  // cleared to stop the install run after its current chunk
    int frame_ = -1;
};
