// Message boxes on the desktop: Qt's modal box, or, when nobody is there to answer (runs
// with a fixed number of frames), a line "caption: text" on stderr and the default answer.
#pragma once
#include "platform/Host.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform {

class DesktopMessageBoxes : public MessageBoxes {
public:
    DesktopMessageBoxes(DesktopWindow& window, bool nonInteractive) : window_(window), nonInteractive_(nonInteractive) {}

    int Show(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    void ShowAbout(HWND owner, std::string_view title, std::string_view text) override;

private:
    DesktopWindow& window_;
    bool nonInteractive_;
};

}  // namespace platform
