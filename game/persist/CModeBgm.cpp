/*
 * Runs the music-room menu screen. StartMusicRoom loads its three pictures, stops the room's
 * channel and fades in the composed screen. Move turns clicks into track choices or leaving, and
 * Draw recomposes the back buffer only when the hover, the selection or the playing state changed.
 * Leave optionally fades to a return picture first, after which Finish stops the channel, releases
 * the pictures, restarts the title music and ends the screen.
 */
#include "game/persist/CModeBgm.h"

#include <algorithm>

#include "game/persist/TitleHost.h"
#include "game/sound/CSoundChannel.h"

namespace {
constexpr uint32_t kFadeMs = 500;
constexpr int kReturnX = 722;
constexpr int kReturnY = 76;
constexpr int kReturnWidth = 70;
constexpr int kReturnHeight = 27;

// Tracks 0..9 sit in the left column and the rest in the right one.
int TrackX(int track)
{
    return track < 10 ? 46 : 424;
}

int TrackY(int track)
{
    // Rows are 40 pixels apart and restart for each column: track 13 is drawn at (424, 259).
    return 139 + 40 * (track % 10);
}

bool OnReturn(int x, int y)
{
    // Both edges are inclusive, unlike TrackAt's, so the area spans 71 by 28 pixels.
    return x >= kReturnX && x <= kReturnX + kReturnWidth && y >= kReturnY && y <= kReturnY + kReturnHeight;
}
}  // namespace

CModeBgm::CModeBgm(const MenuScreenEnvironment& environment, const ExtrasTables& tables, CSoundChannel& channel)
    : MenuScreen(environment), tables_(tables), channel_(channel)
{
    name = "CModeBgm::Move";
    listenerName = "CModeBgm::EventProc";
    SetHandler(TASK_MOVE, &CModeBgm::Move);
    SetHandler(TASK_DRAW, &CModeBgm::Draw);
}

bool CModeBgm::IsPlaying() const
{
    return channel_.IsPlaying() != 0;
}

int CModeBgm::TrackAt(int x, int y) const
{
    // Only tracks that both have a button and a table entry can be hit; -1 means none.
    const int tracks = std::min(kTrackButtons, static_cast<int>(tables_.bgm.size()));
    for (int i = 0; i < tracks; ++i)
        if (x >= TrackX(i) && x < TrackX(i) + kTrackWidth && y >= TrackY(i) && y < TrackY(i) + kTrackHeight) return i;
    return -1;
}

void CModeBgm::StartMusicRoom(int fadeOut, const CDirectDrawSurface* returnPicture)
{
    fadeOut_ = fadeOut;
    returnPicture_ = returnPicture;
    leaving_ = false;
    Link();
    LoadPicture(background_, "mode_sound.bmp");
    LoadPicture(parts_, "parts.bmp");
    LoadPicture(tracks_, "sound_parts.bmp");
    selected_ = 0;
    channel_.Stop();
    Compose(FadeTarget());
    FadeToTarget(kFadeMs, true);
    // The hover key is never negative, so the first Draw always composes.
    drawnHover_ = -2;
}

void CModeBgm::Compose(CDirectDrawSurface& target) const
{
    Put(target, 0, 0, kWidth, kHeight, background_, 0, 0);
    if (OnReturn(MouseX(), MouseY())) Put(target, kReturnX, kReturnY, kReturnWidth, kReturnHeight, parts_, 0, 54, true);
    const int tracks = std::min(kTrackButtons, static_cast<int>(tables_.bgm.size()));
    const bool playing = IsPlaying();
    for (int i = 0; i < tracks; ++i) {
        // The sprite column is 0 when unselected, one width when selected and playing, and two
        // widths when selected and stopped; the sprite row follows the track index.
        const int sx = i != selected_ ? 0 : playing ? kTrackWidth : 2 * kTrackWidth;
        Put(target, TrackX(i), TrackY(i), kTrackWidth, kTrackHeight, tracks_, sx, kTrackHeight * i, true);
    }
}

void CModeBgm::Move()
{
    if (Waiting()) return;
    // leaving_ is set by Leave once its fade has started, so this runs after the fade's wait ends.
    if (leaving_) {
        Finish();
        return;
    }
    int x = 0, y = 0;
    switch (TakeClick(x, y)) {
    case Click::Left:
        if (OnReturn(x, y)) Leave();
        else if (const int track = TrackAt(x, y); track >= 0) OnTrack(track);
        break;
    case Click::Right:
        Leave();
        break;
    case Click::None:
        break;
    }
}

void CModeBgm::Draw()
{
    if (leaving_ || finished || Signal().IsWaiting()) return;
    // Drawn again when the hover, the selection or the playing state changes.
    const int hover = (OnReturn(MouseX(), MouseY()) ? 1000 : 0) + selected_ * 2 + (IsPlaying() ? 1 : 0);
    if (!dirty_ && hover == drawnHover_) return;
    dirty_ = false;
    drawnHover_ = hover;
    Compose(env_.backBuffer);
}

void CModeBgm::OnTrack(int track)
{
    // Clicking the selected track toggles it; clicking another switches the music only when
    // something is playing, and otherwise just moves the selection.
    if (track == selected_) {
        if (IsPlaying()) channel_.Stop();
        else Play(track);
    } else if (IsPlaying()) {
        Play(track);
    }
    selected_ = track;
    dirty_ = true;
}

void CModeBgm::Play(int track)
{
    // The title's music gives way to the room's.
    env_.host.StopMusic();
    channel_.Stop();
    channel_.LoadAndPlay(2, tables_.bgm[size_t(track)] + ".ogg", 1);
}

void CModeBgm::Leave()
{
    // With no fade requested, the screen ends at once without a fade.
    if (!fadeOut_) {
        Finish();
        return;
    }
    leaving_ = true;
    CDirectDrawSurface& target = FadeTarget();
    if (returnPicture_) Put(target, 0, 0, kWidth, kHeight, *returnPicture_, 0, 0);
    FadeToTarget(kFadeMs, true);
}

void CModeBgm::Finish()
{
    channel_.Stop();
    ReleaseAll({&background_, &parts_, &tracks_});
    env_.host.PlayMusic("BGM10.ogg", 1, 0);
    leaving_ = false;
    End();
}
