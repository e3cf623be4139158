// The movie task: plays a movie file over the whole window while the task that started it
// waits. The display stops presenting and the ordinary listeners are off while the movie
// owns the window; each frame shows the picture due at the game clock's time, scaled to the
// client area. Enter or a left click ends it, as does the end of the movie; its last picture
// stays in the back buffer. Its sound plays on our mixer.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/sound/MovieFrameFit.h"
#include "game/sound/MovieSound.h"
#include "platform/MovieDecoder.h"

class CDraw;
class CTaskList;
class CWindowListenerList;

namespace platform {
class AudioDevice;
class Window;
}

struct MoviePlayerParts {
    CTaskList& tasks;
    CWindowListenerList& listeners;
    CDraw& draw;
    platform::Window& window;
    platform::MovieDecoders& decoders;
    platform::AudioDevice& audio;
    // Told when the movie takes the window (true) and gives it back (false).
    std::function<void(bool owned)> onWindowOwned;
};

class CMoviePlayer : public CTask, public CWindowListener {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    // Outside the band of ordinary listeners, which the movie turns off.
    static constexpr uint32_t kListenerGroup = 0x90000000;
    static constexpr uint32_t kOrdinaryGroup = 0x80000000;

    explicit CMoviePlayer(const MoviePlayerParts& parts);
    ~CMoviePlayer() override;

    // Starts the movie at `path` (engine form): 1 when it plays. A missing file or one that
    // cannot be decoded shows its message box and gives 0.
    int Open(const std::string& path);
    // `waiter` is woken when the movie ends.
    void NotifyOnEnd(CTaskSignal* waiter) { signal_.SetLink(waiter); }
    // The sound's attenuation in 1/100 dB for the next movie.
    void SetVolume(int32_t attenuation) { attenuation_ = attenuation; }
    // A playing movie ends at once with its picture left on screen.
    void Stop();
    int IsPlaying() const;
    CTaskSignal& Signal() { return signal_; }

    // Enter or left button released: the movie ends on the next frame. Never claims a message.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Frame();
    void ShowPicture();
    bool ReachedEnd(uint32_t ms) const;
    void Finish();
    void OwnWindow(bool owned);

    CTaskSignal signal_;
    CTaskList& tasks_;
    CWindowListenerList& listeners_;
    CDraw& draw_;
    platform::Window& window_;
    platform::MovieDecoders& decoders_;
    platform::AudioDevice& audio_;
    std::function<void(bool)> onWindowOwned_;

    std::unique_ptr<platform::MovieDecoder> decoder_;
    MovieSound sound_;
    CDirectDrawSurface screen_;  // what the window shows while the movie plays
    MovieFrameFit fit_;
    std::vector<uint32_t> frame_;
    uint32_t startTime_ = 0;
    int32_t attenuation_ = 0;
    int finishNow_ = 0;
};
