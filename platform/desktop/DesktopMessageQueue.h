// The window's message queue on the desktop: the toolkit's events, turned into messages by
// the window, wait here until the frame loop takes them, one per frame.
#pragma once
#include "platform/QueuedMessages.h"

namespace platform {

class DesktopMessageQueue : public QueuedMessages {
public:
    // Lets Qt deliver pending events (which may post messages) before looking.
    bool Peek(MSG& out) override;
    // Like the system queue, keeps at most one WM_PAINT waiting and merges a mouse move
    // into a move waiting at the end, so a burst of moves costs the loop one frame.
    void Post(const MSG& msg) override;
};

}  // namespace platform
