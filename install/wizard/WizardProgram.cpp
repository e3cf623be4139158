/*
 * Starts the installer's wizard. Each entry point takes the installer mutex, opens an
 * InstallerSession and hands it to RunWizard, which builds the model over that session and runs
 * the presenter in the window. A failure to lock, to open the session or to start the model
 * returns 1; a session that does not open also shows a warning box.
 */
#include "install/wizard/WizardProgram.h"

#include "install/data/ConfigSource.h"
#include "install/wizard/InstallCheck.h"
#include "install/wizard/InstallerTexts.h"
#include "install/wizard/InstallerInstance.h"
#include "install/wizard/WizardModel.h"
#include "install/wizard/WizardPresenter.h"
#include "platform/Files.h"

bool HasWizardConfiguration()
{
    const ConfigSource source = ChooseConfigSource(platform::ExecutablePath(), platform::CurrentDirectory()).source;
    return source == ConfigSource::Packed || source == ConfigSource::SetupIni;
}

int RunWizardProgram(platform::WizardWindows& windows, platform::MessageBoxes& boxes, std::ostream& err)
{
    // The guard lives until return, so the mutex stays held for the whole wizard run.
    const auto mutex = TakeInstallerMutex(err);
    if (!mutex)
        return 1;
    platform::RegistryStore registry;
    InstallerSession session;
    switch (OpenInstallerSession(platform::ExecutablePath(), platform::CurrentDirectory(), registry, true, session)) {
    case kSessionReady:
        break;
    case kSessionNotInstalled:
        boxes.Show(nullptr, kNotInstalledText, kAbortCaption, MB_OK | MB_ICONWARNING);
        return 1;
    // Any status other than ready or not installed gets the damaged-setup box.
    default:
        boxes.Show(nullptr, kDamagedSetupText, kAbortCaption, MB_OK | MB_ICONWARNING);
        return 1;
    }
    return RunWizard(session, windows, boxes);
}

int RunWizard(InstallerSession& session, platform::WizardWindows& windows, platform::MessageBoxes& boxes)
{
    platform::RegistryStore registry;
    WindowFolderChooser chooser(windows);
    DesktopWizardShell shell;
    WizardModel model(session, platform::GetShellFolders(), registry, boxes, chooser, shell);
    // A refused start returns 1 before any window runs.
    if (!model.Start())
        return 1;
    WizardPresenter presenter(model);
    // Blocks until the window closes; the status is then 0 whatever happened inside.
    windows.Run(presenter);
    return 0;
}

int RunInstallCheck(std::string_view installerPath, std::string_view folder, platform::WizardWindows& windows,
                    platform::MessageBoxes& boxes, std::ostream& err)
{
    const auto mutex = TakeInstallerMutex(err);
    if (!mutex)
        return 1;
    platform::RegistryStore registry;
    InstallerSession session;
    // Unlike RunWizardProgram, every non-ready status, not installed included, gets the
    // damaged-setup box.
    if (OpenInstallCheckSession(installerPath, folder, registry, session) != kSessionReady) {
        boxes.Show(nullptr, kDamagedSetupText, kAbortCaption, MB_OK | MB_ICONWARNING);
        return 1;
    }
    return RunWizard(session, windows, boxes);
}
