// The main window's receivers, in registration order. Dispatch hands a message to each
// enabled listener until one handles it; removals requested meanwhile take effect once the
// outermost dispatch has finished walking, so the list never changes under a walk.
#pragma once
#include <cstdint>
#include <list>
#include <mutex>

#include "game/base/CWindowListener.h"

class CWindowListenerList {
public:
    static constexpr int kCapacity = 256;

    CWindowListenerList() = default;
    CWindowListenerList(const CWindowListenerList&) = delete;
    CWindowListenerList& operator=(const CWindowListenerList&) = delete;
    ~CWindowListenerList();

    // 0 when the list is full (nothing happens), otherwise 1. A listener already in the list
    // stays once and its pending removal is cancelled.
    int Register(CWindowListener* listener, int system);
    LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Sets `disabled` on every non-system listener whose group lies in [low, high]. Returns 0.
    int SetDisabledByGroup(uint32_t low, uint32_t high, int value);

    int GetRegisteredCount() const { return registeredCount_; }
    // 1 when the listener is in the list (removal pending or not).
    int Contains(const CWindowListener* listener) const;

private:
    friend class CWindowListener;
    // Called by a registered listener's destructor: erased at once, or, during a walk, its
    // entry is emptied and compaction erases it.
    void Forget(CWindowListener* listener);
    void Compact();

    // Guards the list itself and is never held while a listener runs: a WndProc may
    // register listeners, dispatch again (a modal box keeps messages flowing) or be destroyed.
    mutable std::mutex lock_;
    int registeredCount_ = 0;
    int dispatchDepth_ = 0;
    std::list<CWindowListener*> listeners_;  // null: destroyed during a walk
};
