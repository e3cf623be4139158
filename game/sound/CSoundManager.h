// The sound device of the program: creates buffers on it and keeps the list of streaming
// buffers, which it restores when the application becomes active again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>

#include "game/base/CWindowListener.h"
#include "platform/AudioDevice.h"
#include "platform/OneShotTimers.h"

class CSoundBuffer;

class CSoundManager : public CWindowListener {
public:
    static constexpr int kStatic = 1;
    static constexpr int kStreaming = 2;

    CSoundManager() { listenerName = "CSoundManager"; }

    // Takes the device and the refill timers; 1 (already) or 0.
    int Init(platform::AudioDevice& device, platform::OneShotTimers& timers);
    int IsInitialised() const { return initialised_; }
    // Flags bit 0: a static buffer (its code); else bit 1: a streaming buffer, registered
    // for restoring (1 on failure, 0). 1 while not initialised, 0 for other flags.
    int CreateBuffer(CSoundBuffer* buffer, const uint8_t* data, size_t size, int flags);
    void Unregister(CSoundBuffer* buffer);
    int StreamCount();
    // Re-activation restores every streaming buffer. 0 for every message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    platform::AudioDevice& Device() { return *device_; }
    platform::OneShotTimers& Timers() { return *timers_; }

private:
    platform::AudioDevice* device_ = nullptr;
    platform::OneShotTimers* timers_ = nullptr;
    int initialised_ = 0;
    std::mutex streamLock_;
    std::list<CSoundBuffer*> streams_;
};
