/*
 * The default answer is the second button when MB_DEFBUTTON2 is set and the first otherwise; any
 * other box type answers IDOK.
 */
#include "platform/Host.h"

namespace platform {

int MessageBoxes::DefaultAnswer(UINT type)
{
    bool second = (type & MB_DEFBUTTON2) != 0;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

}  // namespace platform
