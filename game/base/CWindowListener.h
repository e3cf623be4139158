// Base of every object that receives messages of the main window. Registered listeners
// see each message in registration order until one returns nonzero.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Win32.h"

class CWindowListenerList;

class CWindowListener {
public:
    static constexpr uint32_t kDefaultGroup = 0x80000000;

    CWindowListener() = default;
    CWindowListener(const CWindowListener&) = delete;
    CWindowListener& operator=(const CWindowListener&) = delete;
    // A listener destroyed while registered leaves its list at once, so the list never
    // calls a deleted object (tasks deleted by the task list may still be registered).
    virtual ~CWindowListener();
    // Nonzero means the message was handled and later listeners do not see it.
    virtual LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Takes effect at the end of the next dispatch.
    void RequestRemoval() { removalPending = 1; }
    int IsRemovalPending() const { return removalPending; }

    std::string listenerName = "Default Name";
    int removalPending = 0;
    int disabled = 0;
    int system = 0;  // system listeners (application, window, display, mouse, sound) are never disabled
    uint32_t group = kDefaultGroup;

private:
    friend class CWindowListenerList;
    CWindowListenerList* registeredIn_ = nullptr;
};
