/*
 * Keeps the audio device and timers given to Init and creates buffers with them. Streaming buffers
 * also go into a mutex-guarded list, so that each one is restored when the application is
 * activated again. Until Init has run, CreateBuffer returns 1.
 */
#include "game/sound/CSoundManager.h"

#include <algorithm>

#include "game/sound/CSoundBuffer.h"

int CSoundManager::Init(platform::AudioDevice& device, platform::OneShotTimers& timers)
{
    if (initialised_) return 1;
    // The device already mixes to 16-bit 44100 Hz stereo; there is no primary format to set.
    device_ = &device;
    timers_ = &timers;
    initialised_ = 1;
    return 0;
}

int CSoundManager::CreateBuffer(CSoundBuffer* buffer, const uint8_t* data, size_t size, int flags)
{
    if (!initialised_ || !buffer) return 1;
    if (flags & kStatic) return buffer->CreateStaticSoundBuffer(*this, data, size);
    // Flags with neither bit set create nothing and still return 0.
    if (!(flags & kStreaming)) return 0;
    // Only streaming buffers that were created successfully are registered.
    if (buffer->CreateStreamSoundBuffer(*this, data, size) != 0) return 1;
    std::lock_guard<std::mutex> lock(streamLock_);
    streams_.push_back(buffer);
    return 0;
}

void CSoundManager::Unregister(CSoundBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(streamLock_);
    streams_.remove(buffer);
}

int CSoundManager::StreamCount()
{
    std::lock_guard<std::mutex> lock(streamLock_);
    return static_cast<int>(streams_.size());
}

LRESULT CSoundManager::WndProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    // A nonzero wParam means the application is being activated.
    if (message == WM_ACTIVATEAPP && wParam != 0) {
        std::lock_guard<std::mutex> lock(streamLock_);
        for (CSoundBuffer* buffer : streams_) buffer->Restore();
    }
    return 0;
}
