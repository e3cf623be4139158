// The authoring menu "インストーラーシステム": four choices, "続行" to run the ticked one,
// "中断" to end the program.
#pragma once

enum class AuthoringAction { InstallCheck, BuildWithConfig, BuildFullPack, WriteSetupIni, Cancel };

struct AuthoringMenuModel {
    AuthoringAction ticked = AuthoringAction::InstallCheck;

    AuthoringAction Continue() const { return ticked; }
    static AuthoringAction Abort() { return AuthoringAction::Cancel; }
};
