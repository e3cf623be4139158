/*
 * Counts each showing, optionally prints the caption and the cancel button's text as UTF-8, then
 * reports a click on the cancel button.
 */
#include "platform/core/ClosingOptionForm.h"

#include <cstdio>

#include "platform/Encoding.h"

namespace platform {

void ClosingOptionForm::Run(const OptionFormView& view, OptionFormEvents& events)
{
    ++timesShown_;
    if (logToStderr_) {
        std::string button;
        // With no button carrying the cancel id, an empty text is printed.
        for (const OptionControl& control : view.buttons)
            if (control.id == view.cancelButton) button = control.text;
        std::fprintf(stderr, "%s: %s\n", SjisToUtf8(view.caption).c_str(), SjisToUtf8(button).c_str());
    }
    events.OnButtonClicked(view.cancelButton);
}

}  // namespace platform
