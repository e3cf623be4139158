/*
 * Plays a movie over the game window as a task. Open checks that the file exists, opens a decoder,
 * allocates a DIB the size of the back buffer and takes over the window. Frame runs on each
 * TASK_MOVE: it decodes the picture for the elapsed time, refills the sound, and calls Finish at
 * the end or after a skip. WndProc turns Enter or a left click into a skip request. Finish hands
 * the window back and removes the task.
 */
#include "game/sound/CMoviePlayer.h"

#include <cstring>

#include "game/base/CTaskList.h"
#include "game/base/CTimer.h"
#include "game/base/CWindowListenerList.h"
#include "game/graphics/CDraw.h"
#include "platform/Files.h"
#include "platform/Host.h"

namespace {
constexpr const char* kMovieMissing = "\x83\x80\x81\x5b\x83\x72\x81\x5b\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x93\x96\x82\xbd\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42";  // "ムービーファイルが見当たりません。"
constexpr const char* kMovieInitFailed = "\x83\x80\x81\x5b\x83\x72\x81\x5b\x8d\xc4\x90\xb6\x82\xc5\x8f\x89\x8a\xfa\x89\xbb\x83\x47\x83\x89\x81\x5b\x82\xaa\x94\xad\x90\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";  // "ムービー再生で初期化エラーが発生しました。"
}  // namespace

CMoviePlayer::CMoviePlayer(const MoviePlayerParts& parts)
    : tasks_(parts.tasks),
      listeners_(parts.listeners),
      draw_(parts.draw),
      window_(parts.window),
      decoders_(parts.decoders),
      audio_(parts.audio),
      onWindowOwned_(parts.onWindowOwned)
{
    listenerName = "CMoviePlayer";
    group = kListenerGroup;
    SetHandler(TASK_MOVE, &CMoviePlayer::Frame);
}

CMoviePlayer::~CMoviePlayer()
{
    sound_.Stop();
}

int CMoviePlayer::Open(const std::string& path)
{
    platform::InputFile file;
    // The file is opened only to test that it exists; it is closed at once and the path is passed
    // to the decoder factory.
    if (!file.Open(path)) {
        MessageBoxA(window_.Handle(), kMovieMissing, "ERROR", MB_OK | MB_ICONERROR);
        return 0;
    }
    file.Close();
    CDirectDrawSurface* backBuffer = draw_.GetBackBuffer();
    decoder_ = decoders_.Open(path);
    screen_.Release();
    // A nonzero result from Allocate counts as failure, just like a missing decoder or an empty
    // back buffer.
    if (!decoder_ || !backBuffer->HasPixels() ||
        screen_.Allocate(backBuffer->GetWidth(), backBuffer->GetHeight(), pixel::kFormatDib, 0)) {
        decoder_.reset();
        MessageBoxA(window_.Handle(), kMovieInitFailed, "ERROR.DxShow", MB_OK | MB_ICONERROR);
        return 0;
    }
    // Clears every row to black, 3 bytes per pixel.
    for (int y = 0; y < screen_.GetDibHeight(); ++y) std::memset(screen_.DibRow(y), 0, size_t(screen_.GetDibWidth()) * 3);
    fit_ = MovieFrameFit::Of(decoder_->Width(), decoder_->Height(), screen_.GetDibWidth(), screen_.GetDibHeight());

    listeners_.Register(this, 0);
    tasks_.Add(this, kPriority);
    signal_.SetWaiting(0);
    OwnWindow(true);
    // Elapsed movie time is measured from here, just before the sound starts.
    startTime_ = CTimer::GetTime();
    sound_.Start(audio_, *decoder_, attenuation_);
    finishNow_ = 0;
    return 1;
}

void CMoviePlayer::Stop()
{
    if (IsPlaying()) Finish();
}

int CMoviePlayer::IsPlaying() const
{
    return tasks_.Contains(this) && !finished ? 1 : 0;
}

void CMoviePlayer::Frame()
{
    if (signal_.ShouldWait()) return;
    const uint32_t now = CTimer::GetTime() - startTime_;
    // A skip keeps the picture the player saw when asking for it.
    if (!finishNow_ && decoder_->DecodeFrame(now, frame_)) ShowPicture();
    sound_.Refill(*decoder_);
    // Playback continues until a skip or the end is reached.
    if (!finishNow_ && !ReachedEnd(now)) return;
    Finish();
}

void CMoviePlayer::ShowPicture()
{
    DrawMovieFrame(screen_, fit_, frame_, decoder_->Width(), decoder_->Height());
    window_.Present(screen_.View(), 0, 0, screen_.GetWidth(), screen_.GetHeight());
}

bool CMoviePlayer::ReachedEnd(uint32_t ms) const
{
    const uint32_t duration = decoder_->DurationMs();
    // A zero duration is treated as unknown, so the decoder's video-end flag decides instead.
    return duration ? ms >= duration : decoder_->VideoEnded();
}

void CMoviePlayer::Finish()
{
    // The last picture stays: the display shows the back buffer again from the next frame.
    draw_.GetBackBuffer()->CopyFromDib(&screen_);
    OwnWindow(false);
    sound_.Stop();
    decoder_.reset();
    screen_.Release();
    signal_.Notify();
    finished = 1;
    RequestRemoval();
    signal_.SetWaiting(1);
}

void CMoviePlayer::OwnWindow(bool owned)
{
    draw_.SetPresentSuspended(owned ? 1 : 0);
    // Ordinary-group listeners stay disabled while the movie owns the window.
    listeners_.SetDisabledByGroup(kOrdinaryGroup, kOrdinaryGroup, owned ? 1 : 0);
    if (onWindowOwned_) onWindowOwned_(owned);
}

LRESULT CMoviePlayer::WndProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (signal_.IsWaiting()) return 0;
    // Only the release of Enter or of the left button asks for a skip; the next Frame acts on it.
    if ((message == WM_KEYUP && wParam == VK_RETURN) || message == WM_LBUTTONUP) finishNow_ = 1;
    return 0;
}
