#include "game/base/CWindowListenerList.h"

#include <algorithm>

CWindowListener::~CWindowListener()
{
    if (registeredIn_)
        registeredIn_->Forget(this);
}

CWindowListenerList::~CWindowListenerList()
{
    for (CWindowListener* listener : listeners_)
        if (listener)
            listener->registeredIn_ = nullptr;
}

void CWindowListenerList::Forget(CWindowListener* listener)
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end())
        return;
    if (dispatchDepth_ > 0) {
        *it = nullptr;
        return;
    }
    listeners_.erase(it);
    --registeredCount_;
}

int CWindowListenerList::Register(CWindowListener* listener, int system)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (registeredCount_ >= kCapacity)
        return 0;
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
        listener->removalPending = 0;  // asked to leave and came back before compaction
        return 1;
    }
    listener->system = system;
    listener->registeredIn_ = this;
    listeners_.push_back(listener);
    ++registeredCount_;
    return 1;
}

LRESULT CWindowListenerList::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::unique_lock<std::mutex> guard(lock_);
    LRESULT result = 0;
    ++dispatchDepth_;
    // std::list keeps iterators valid while a WndProc appends; nothing is erased until the
    // outermost dispatch compacts, so the walk may let go of the lock around each call.
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        CWindowListener* listener = *it;
        if (!listener || listener->removalPending || listener->disabled)
            continue;
        guard.unlock();
        result = listener->WndProc(hwnd, message, wParam, lParam);  // may destroy the listener
        guard.lock();
        if (result != 0)
            break;
    }
    if (--dispatchDepth_ == 0)
        Compact();
    // Unhandled messages need no default treatment from the platform window: the close box
    // is answered by the application itself.
    return result;
}

void CWindowListenerList::Compact()
{
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        CWindowListener* listener = *it;
        if (listener && !listener->removalPending) {
            ++it;
            continue;
        }
        if (listener) {
            listener->removalPending = 0;
            if (listener->system != 1)
                listener->disabled = 0;
            listener->registeredIn_ = nullptr;
        }
        it = listeners_.erase(it);
        --registeredCount_;
    }
}

int CWindowListenerList::SetDisabledByGroup(uint32_t low, uint32_t high, int value)
{
    std::lock_guard<std::mutex> guard(lock_);
    for (CWindowListener* listener : listeners_) {
        if (listener && listener->group >= low && listener->group <= high && listener->system != 1)
            listener->disabled = value;
    }
    return 0;
}

int CWindowListenerList::Contains(const CWindowListener* listener) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end() ? 1 : 0;
}
