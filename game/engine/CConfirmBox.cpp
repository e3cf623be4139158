/*
 * Asks the question in a modal Win32 message box and stores OK, or Cancel for any other button.
 */
#include "game/engine/CConfirmBox.h"

#include "game/engine/CMirthWindow.h"
#include "game/engine/ProductDefinition.h"
#include "platform/Host.h"

int CConfirmBox::Ask(const char* text)
{
    int button = MessageBoxA(owner_.GetHandle(), text, Product().title.c_str(), MB_OKCANCEL | MB_ICONINFORMATION);
    answer_ = (button == IDOK) ? kOk : kCancel;
    return 1;
}
