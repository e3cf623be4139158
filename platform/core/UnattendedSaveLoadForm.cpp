/*
 * Each run records the form's current title and, when asked to, prints it on stderr as UTF-8.
 */
#include "platform/core/UnattendedSaveLoadForm.h"

#include <cstdio>

#include "platform/Encoding.h"

namespace platform {

void UnattendedSaveLoadForm::Run(HWND, SaveLoadFormEvents&)
{
    shown_.push_back(title_);
    if (printShown_) std::fprintf(stderr, "%s: closed\n", SjisToUtf8(title_).c_str());
}

}  // namespace platform
