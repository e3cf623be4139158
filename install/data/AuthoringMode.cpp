/*
 * Drives the authoring menu on the installer forms. RunAuthoringMode asks ChooseAuthoringAction
 * for an action, parses InstInfo.txt under a start-up progress form, then runs that action; the
 * two build actions share Build. Each progress form is a ProgressFormModel whose changed callback,
 * set by ShowOnForms, forwards its fields to the forms object. The model must therefore stay alive
 * until the matching CloseProgress call. The value returned becomes the program's exit status.
 */
#include "install/data/AuthoringMode.h"

#include <iterator>

#include "install/data/AuthoringFolder.h"
#include "install/data/ConfigSource.h"
#include "install/data/ProgressFormModel.h"
#include "install/data/SetupBuilder.h"
#include "install/data/SetupIni.h"
#include "install/data/TextBlock.h"

namespace {

// The menu's choices in the order of AuthoringAction.
constexpr const char* kChoices[] = {
    "\x83" "C\x83\x93\x83X\x83g\x81[\x83\x8b\x83`\x83" "F\x83" "b\x83N",  // "インストールチェック"
    "\x83Z\x83" "b\x83g\x83" "A\x83" "b\x83v\x8f\xee\x95\xf1\x95t\x82\xabsetup.exe\x82\xcc\x8d\xec\x90\xac",  // "セットアップ情報付きsetup.exeの作成"
    "\x8a\xae\x91S\x83p\x83" "b\x83N\x8c^setup.exe\x82\xcc\x8d\xec\x90\xac",  // "完全パック型setup.exeの作成"
    "\x83" "C\x83\x93\x83X\x83g\x81[\x83\x8b\x8f\xee\x95\xf1\x82\xcc\x88\xc3\x8d\x86\x89\xbb",  // "インストール情報の暗号化"
};

// The progress form shows the model whenever it changes.
void ShowOnForms(ProgressFormModel& model, platform::InstallerForms& forms)
{
    // The lambda holds references to both the model and the forms, so neither may be destroyed or
    // moved while the model can still notify.
    model.changed = [&model, &forms] {
        forms.ShowProgress({model.caption, model.label, model.position, model.maximum});
    };
}

// InstInfo.txt parsed under "起動中": empty, or what went wrong.
std::string LoadWithProgress(platform::InstallerForms& forms, const std::string& folder, SetupConfig& config)
{
    ProgressFormModel starting;
    starting.caption = "\x8bN\x93\xae\x92\x86";  // "起動中"
    ShowOnForms(starting, forms);
    starting.SetLabel("\x83Z\x83" "b\x83g\x83" "A\x83" "b\x83v\x82\xcc\x8f\x80\x94\xf5\x92\x86");  // "セットアップの準備中"
    // The parser reports progress as done and total counts; these become the form's position and
    // maximum and are pushed out on each call.
    const std::string fault = LoadAuthoringConfig(folder, config, [&starting](size_t done, size_t total) {
        starting.position = static_cast<int>(done);
        starting.maximum = static_cast<int>(total);
        starting.Notify();
    });
    forms.CloseProgress();
    return fault;
}

int Build(platform::InstallerForms& forms, const AuthoringSetup& setup, const SetupConfig& config, bool fullPack,
          KeyByteSource& keys)
{
    ProgressFormModel progress;
    progress.caption = "\x83Z\x83" "b\x83g\x83" "A\x83" "b\x83v\x8d\xec\x90\xac\x92\x86";  // "セットアップ作成中"
    ShowOnForms(progress, forms);
    // Only kBuildDone counts as success; every other outcome shows the failure text without a path
    // and gives exit status 1.
    const bool ok = BuildSetupExe(setup.exePath, setup.folder, config, fullPack, keys, progress).result == kBuildDone;
    forms.CloseProgress();
    // The box names what was built: here it is "setup", not "Setup.exe".
    forms.Report(ok ? BuildReportText(true) + "\n" + setup.folder + kBuiltSetupName : BuildReportText(false),
                 ReportCaption(ok));
    return ok ? 0 : 1;
}

}  // namespace

platform::ChoiceForm AuthoringMenuForm(const AuthoringMenuModel& menu)
{
    platform::ChoiceForm form;
    form.caption = "\x83" "C\x83\x93\x83X\x83g\x81[\x83\x89\x81[\x83V\x83X\x83" "e\x83\x80";  // "インストーラーシステム"
    // "インストーラ・セットアップメニュー"
    form.group = "\x83" "C\x83\x93\x83X\x83g\x81[\x83\x89\x81" "E\x83Z\x83" "b\x83g\x83" "A\x83" "b\x83v\x83\x81\x83j\x83\x85\x81[";
    form.choices.assign(std::begin(kChoices), std::end(kChoices));
    form.ticked = static_cast<int>(menu.ticked);
    form.acceptText = "\x91\xb1\x8ds";  // "続行"
    form.rejectText = kAbortCaption;    // "中断"
    return form;
}

AuthoringAction ChooseAuthoringAction(platform::InstallerForms& forms)
{
    AuthoringMenuModel menu;
    const int chosen = forms.Choose(AuthoringMenuForm(menu));
    // kChoices has four entries, matching the first four AuthoringAction values, so Cancel has no
    // menu row; a negative index or one of 4 or more ends as Cancel.
    if (chosen < 0 || chosen >= static_cast<int>(std::size(kChoices)))
        return AuthoringMenuModel::Abort();
    menu.ticked = static_cast<AuthoringAction>(chosen);
    return menu.Continue();
}

int RunAuthoringMode(platform::InstallerForms& forms, const AuthoringSetup& setup)
{
    const AuthoringAction action = ChooseAuthoringAction(forms);
    if (action == AuthoringAction::Cancel)
        return 0;
    SetupConfig config;
    // Parsing comes before every action, including the install check and writing setup.ini, so a
    // configuration that does not parse stops the run with status 1.
    if (const std::string fault = LoadWithProgress(forms, setup.folder, config); !fault.empty()) {
        forms.Report(fault, kAbortCaption);
        return 1;
    }
    KeyByteSource keys(setup.keySeed);
    switch (action) {
    case AuthoringAction::InstallCheck:
        // An empty installCheck function runs nothing and gives status 0.
        return setup.installCheck ? setup.installCheck(config) : 0;
    case AuthoringAction::BuildWithConfig:
        return Build(forms, setup, config, false, keys);
    case AuthoringAction::BuildFullPack:
        return Build(forms, setup, config, true, keys);
    case AuthoringAction::WriteSetupIni: {
        // A single key value is drawn from the seeded source for setup.ini; the builds draw theirs
        // from the same source inside BuildSetupExe.
        const bool ok = WriteSetupIni(setup.folder, keys.Next());
        forms.Report(IniReportText(ok), ReportCaption(ok));
        return ok ? 0 : 1;
    }
    case AuthoringAction::Cancel:
        break;
    }
    return 0;
}
