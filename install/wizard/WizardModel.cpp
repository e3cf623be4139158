/*
 * Drives the installer wizard as a page state machine. Start picks the default destination and
 * first page, Next, Back and Browse move between pages or change the destination, and ShowPage
 * sets each page's controls and window colour before calling the changed handler. Entering the
 * copying or removing page runs the install or removal synchronously inside Next. The model is its
 * own InstallObserver, so progress refreshes the view, and clearing running_ stops the copy.
 * CloseRequested decides whether the window may close, and Closed performs the finish page's
 * readme and program actions. DesktopWizardShell passes each desktop service straight to the
 * platform layer.
 */
#include "install/wizard/WizardModel.h"

#include "install/data/InstallSizeText.h"
#include "install/data/SetupRegistry.h"
#include "install/wizard/EnginePathParts.h"
#include "install/wizard/FreeSpaceText.h"
#include "install/wizard/InstallerTexts.h"
#include "install/wizard/RunRemoval.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"

namespace {

// A heading and the names, one a line, at most a screenful.
std::string RemovalLeftText(std::string_view heading, const std::vector<std::string>& names)
{
    // Longer lists end with a "..." line, so 25 names show the first 20 and then "...".
    constexpr size_t kShownNames = 20;
    std::string text(heading);
    for (size_t i = 0; i < names.size() && i < kShownNames; ++i)
        text += "\n" + names[i];
    if (names.size() > kShownNames)
        text += "\n...";
    return text;
}

}  // namespace

std::optional<uint64_t> DesktopWizardShell::FreeBytes(const std::string& folder)
{
    uint64_t bytes = 0;
    // FreeBytesFor reports through an out parameter; a false return becomes nullopt, which
    // DestinationChecks treats like zero free bytes.
    return platform::FreeBytesFor(folder, bytes) ? std::optional<uint64_t>(bytes) : std::nullopt;
}

bool DesktopWizardShell::CanCreateIn(const std::string& folder)
{
    return platform::CanCreateIn(folder);
}

bool DesktopWizardShell::FolderExists(const std::string& folder)
{
    return platform::GetPathKind(folder) == platform::PathKind::Folder;
}

void DesktopWizardShell::OpenDocument(const std::string& path)
{
    platform::OpenDocument(path);
}

void DesktopWizardShell::StartProgram(const std::string& program, const std::string& folder)
{
    platform::StartProgram(program, folder);
}

WizardModel::WizardModel(InstallerSession& session, platform::ShellFolders shell, platform::RegistryStore& registry,
                         platform::MessageBoxes& boxes, FolderChooser& chooser, WizardShell& desktop)
    : session_(session), shell_(std::move(shell)), registry_(registry), boxes_(boxes), chooser_(chooser), desktop_(desktop)
{
}

bool WizardModel::Start()
{
    const SetupConfig& config = session_.config;
    // Without a configured folder name the destination is the program-files folder itself;
    // keepSaves_ starts ticked only when the keep-saves option is shown.
    destination_ = config.installDirName.empty() ? shell_.programFiles : shell_.programFiles + "\\" + config.installDirName;
    keepSaves_ = config.uninstallOptionShown;
    if (session_.uninstall) {
        // The refusal is checked before any page appears; a non-empty text ends the wizard with an
        // error box and a false return.
        const std::string refusal = RemovalRefusal(session_.installedFolder, shell_);
        if (!refusal.empty()) {
            boxes_.Show(nullptr, refusal, kErrorCaption, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    ShowPage(session_.uninstall ? kPageUninstallWelcome : kPageWelcome);
    return true;
}

std::string WizardModel::caption() const
{
    return SetupCaption(session_.config);
}

std::string WizardModel::installSizeText() const
{
    return InstallSizeText(session_.config.installSize);
}

SetupSize WizardModel::clientSize() const
{
    const SetupSize size = session_.uninstall ? config().uninstallFormSize : config().installFormSize;
    // A configured size with a zero or negative side falls back to 640x480.
    return size.width > 0 && size.height > 0 ? size : SetupSize {640, 480};
}

SetupPoint WizardModel::buttonPos() const
{
    return session_.uninstall ? config().uninstallButtonPos : config().installButtonPos;
}

SetupRect WizardModel::progressRect() const
{
    return session_.uninstall ? config().uninstallProgressBar : config().installProgressBar;
}

const SetupPictureSlot* WizardModel::pagePicture() const
{
    // page_ must be a valid index into config().pages; a slot index at or past the end of the slot
    // list yields null instead of a bad reference.
    const auto slot = config().pages[page_].pictureSlot;
    return slot && *slot < static_cast<int>(config().pictureSlots.size()) ? &config().pictureSlots[*slot] : nullptr;
}

const SetupPictureSlot* WizardModel::pageAnimation() const
{
    const auto slot = config().pages[page_].animationSlot;
    return slot && *slot < static_cast<int>(config().animationSlots.size()) ? &config().animationSlots[*slot] : nullptr;
}

void WizardModel::ShowPage(int page)
{
    page_ = page;
    WizardControls& c = controls_;
    const SetupConfig& config = session_.config;
    // Each case changes only the flags it names and leaves the rest as the previous page set them,
    // so the normal page order matters. Finished falls through to aborted, so both hide the bar
    // and show only Finish, and finished also reveals each check box whose file is configured.
    switch (page) {
    case kPageWelcome:
        c.back = false;
        c.destinationGroup = false;
        colour_ = config.installColor;
        break;
    case kPageDestination:
        c.back = true;
        // Recomputed on every entry so the free-space text matches a destination edited on an
        // earlier page.
        RefreshFreeSpace();
        c.destinationGroup = true;
        c.confirmGroup = false;
        break;
    case kPageConfirm:
        c.destinationGroup = false;
        c.confirmGroup = true;
        break;
    case kPageCopying:
        c.confirmGroup = false;
        c.progressBar = true;
        colour_ = config.installProgressColor;
        c.back = c.next = false;
        running_ = true;
        break;
    case kPageFinished:
        c.readme = !config.readmeCheckBox.file.empty();
        c.exec = !config.execCheckBox.file.empty();
        [[fallthrough]];
    case kPageAborted:
        c.progressBar = false;
        colour_ = config.installColor;
        c.back = c.next = c.cancel = false;
        c.finish = true;
        break;
    case kPageUninstallWelcome:
        c.uninstallGroup = false;
        colour_ = config.uninstallColor;
        break;
    case kPageUninstallConfirm:
        c.uninstallGroup = true;
        break;
    case kPageRemoving:
        c.back = c.next = c.cancel = c.uninstallGroup = false;
        c.progressBar = true;
        colour_ = config.uninstallProgressColor;
        break;
    case kPageUninstallFinished:
        c.progressBar = false;
        c.finish = true;
        colour_ = config.uninstallColor;
        break;
    }
    // The first timer tick turns -1 into frame 0, and the presenter draws no animation until then.
    frame_ = -1;
    Notify();
}

void WizardModel::Notify()
{
    // A copy: the handler may replace itself while it runs.
    if (const std::function<void()> handler = changed)
        handler();
}

bool WizardModel::Ask(const std::string& text, const char* caption)
{
    return boxes_.Show(nullptr, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void WizardModel::RefreshFreeSpace()
{
    free_ = desktop_.FreeBytes(TrimFolder(destination_));
    freeText_ = FreeSpaceText(free_);
}

bool WizardModel::DestinationChecks()
{
    const std::string folder = TrimFolder(destination_);
    // Any failure shows the no-rights warning and keeps the destination page.
    if (folder.empty() || folder.front() != '\\' || !desktop_.CanCreateIn(folder)) {
        boxes_.Show(nullptr, kNoRightsText, kNoticeCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    const double size = config().installSize.value_or(0);
    const uint64_t free = free_.value_or(0);
    // The question is asked when the size is unknown or not positive, the free space is unknown or
    // zero, or the size exceeds it; 5e9 bytes needed with 4e9 free asks, and answering no keeps
    // the page.
    if ((size <= 0 || free == 0 || size > static_cast<double>(free)) && !Ask(kLowSpaceText, kLowSpaceCaption))
        return false;
    const bool exists = desktop_.FolderExists(folder);
    // The last question names the folder and says whether it already exists; only a yes lets Next
    // advance.
    return Ask(kOpenQuote + platform::ShownPath(TrimFolder(destination_)) + (exists ? kFolderExistsText : kFolderMissingText), kDestinationCaption);
}

void WizardModel::Next()
{
    // Next is ignored whenever the model's own controls disable it, whatever the view forwarded.
    if (!controls_.next)
        return;
    if (page_ == kPageWelcome && !desktop_.CanCreateIn(TrimFolder(destination_))) {
        // Installing needs a destination the user may write into.
        boxes_.Show(nullptr, kNoRightsText, kNoticeCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (page_ == kPageDestination && !DestinationChecks())
        return;
    // Pages advance by one, so confirm leads to copying and uninstall confirm to removing; the run
    // then happens inside this call, which returns only after the run's last page is shown.
    ShowPage(page_ + 1);
    if (page_ == kPageCopying)
        RunInstallPage();
    else if (page_ == kPageRemoving)
        RunRemovalPage();
}

void WizardModel::Back()
{
    // Only the destination and confirm pages go back; the uninstall pages never do.
    if (controls_.back && (page_ == kPageDestination || page_ == kPageConfirm))
        ShowPage(page_ - 1);
}

void WizardModel::Browse()
{
    std::string start = TrimFolder(destination_);
    // The chooser starts at the nearest existing ancestor; the loop ends only when ParentPath
    // reaches an existing folder or an empty string, and empty falls back to the current
    // directory.
    while (!start.empty() && !desktop_.FolderExists(start))
        start = ParentPath(start);
    if (start.empty())
        start = TrimFolder(platform::CurrentDirectory());
    const std::string addCaption = config().installDirName.empty() ? std::string {} : AddFolderCaption(config());
    std::string chosen;
    // The add-name box is offered and pre-ticked only when a folder name is configured; left
    // ticked, choosing Games with the name Puzzle gives Games\Puzzle.
    bool addName = !addCaption.empty();
    if (!chooser_.ChooseFolder(start, addCaption, chosen, addName))
        return;
    destination_ = TrimFolder(chosen);
    if (addName && !addCaption.empty())
        destination_ += "\\" + config().installDirName;
    RefreshFreeSpace();
    Notify();
}

void WizardModel::RunInstallPage()
{
    progress_ = 0;
    InstallPlan plan;
    plan.config = &session_.config;
    // The packed index is passed only when the configuration came from the packed source.
    plan.index = session_.source == ConfigSource::Packed ? &session_.index : nullptr;
    plan.installerPath = session_.installerPath;
    plan.installerFolder = session_.installerFolder;
    plan.destination = TrimFolder(destination_);
    plan.desktopShortcuts = desktopShortcut_;
    plan.menuEntries = menuEntries_;
    plan.shell = shell_;
    MessageBoxDiscPrompt prompt(boxes_);
    // RunInstall reports back through Progress, so a close request handled during a Notify can
    // clear running_ and stop it; any result other than kInstallDone ends on the aborted page.
    const InstallResult result = RunInstall(plan, registry_, prompt, *this);
    running_ = false;
    ShowPage(result == kInstallDone ? kPageFinished : kPageAborted);
}

void WizardModel::RunRemovalPage()
{
    RemovalPlan plan {&session_.config, session_.installedFolder, keepSaves_, shell_};
    RemovalReport report;
    // Removal progress only moves the bar; nothing stops it, which matches CloseRequested refusing
    // to close on the removing page.
    const RemovalResult result = RunRemoval(plan, registry_, [this](int percent) {
        progress_ = percent;
        Notify();
    }, report);
    // A refusal shows its text, an incomplete removal lists what failed, and a full removal that
    // left other files lists them as a notice; every outcome ends on the uninstall finished page.
    if (result == kRemovalRefused)
        boxes_.Show(nullptr, report.refusal, kErrorCaption, MB_OK | MB_ICONERROR);
    else if (result == kRemovalIncomplete)
        boxes_.Show(nullptr, RemovalLeftText("cannot remove:", report.failed), kErrorCaption, MB_OK | MB_ICONERROR);
    else if (!report.left.empty())
        boxes_.Show(nullptr, RemovalLeftText("left in the folder (not written by the install):", report.left),
                    kNoticeCaption, MB_OK | MB_ICONINFORMATION);
    ShowPage(kPageUninstallFinished);
}

// The wizard does not show per-file names.
void WizardModel::Copying(std::string_view)
{
}

bool WizardModel::Progress(int percent)
{
    progress_ = percent;
    Notify();
    // Returning running_ tells the run whether to go on; it is false once the player has confirmed
    // stopping.
    return running_;
}

void WizardModel::Error(std::string_view text, std::string_view caption)
{
    boxes_.Show(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

bool WizardModel::CloseRequested()
{
    // Setup pages ask before quitting, copying only flags a stop and keeps the window open,
    // removing refuses, and the finish and aborted pages close without asking.
    switch (page_) {
    case kPageWelcome:
    case kPageDestination:
    case kPageConfirm:
        return Ask(kQuitInstallText, kInstallAbortCaption);
    case kPageCopying:
        // The run stops after its current chunk and ends on the aborted page.
        if (Ask(kStopCopyText, kInstallAbortCaption))
            running_ = false;
        return false;
    case kPageUninstallWelcome:
    case kPageUninstallConfirm:
        return Ask(kQuitUninstallText, kUninstallAbortCaption);
    case kPageRemoving:
        boxes_.Show(nullptr, kRemovingText, kNoticeCaption, MB_OK | MB_ICONWARNING);
        return false;
    default:
        return true;
    }
}

void WizardModel::Closed()
{
    // Only the finished page acts, so an aborted install or any uninstall page closes without
    // opening or starting anything.
    if (page_ != kPageFinished)
        return;
    const std::string folder = TrimFolder(destination_);
    const SetupConfig& config = session_.config;
    // Each action needs its box both shown and ticked, and a configured file that passes
    // IsConfinedRelativePath; the file is joined to the install folder with backslashes.
    if (readme_ && controls_.readme && platform::IsConfinedRelativePath(config.readmeCheckBox.file))
        desktop_.OpenDocument(folder + "\\" + WithBackslashes(config.readmeCheckBox.file));
    if (exec_ && controls_.exec && platform::IsConfinedRelativePath(config.execCheckBox.file))
        desktop_.StartProgram(folder + "\\" + WithBackslashes(config.execCheckBox.file), folder);
}

void WizardModel::TimerTick()
{
    const SetupPictureSlot* animation = pageAnimation();
    // Pages without an animation, or with no frames, leave frame_ untouched.
    if (!animation || animation->frameCount <= 0)
        return;
    // With 4 frames the frame goes -1, 0, 1, 2, 3 and then wraps back to 0.
    frame_ = (frame_ + 1) % animation->frameCount;
    Notify();
}
