// The music room: twenty track buttons over the room's picture; clicking plays, stops or
// selects a track on the room's own sound channel.
#pragma once
#include "game/persist/ExtrasTables.h"
#include "game/persist/MenuScreen.h"

class CSoundChannel;

class CModeBgm : public MenuScreen {
public:
    static constexpr int kTrackButtons = 20;
    static constexpr int kTrackWidth = 332;
    static constexpr int kTrackHeight = 35;

    // `channel` is the room's own, bound to the music archive.
    CModeBgm(const MenuScreenEnvironment& environment, const ExtrasTables& tables, CSoundChannel& channel);

    void StartMusicRoom(int fadeOut, const CDirectDrawSurface* returnPicture);
    int Selected() const { return selected_; }
    bool IsPlaying() const;
    // The track button under (x, y), or -1.
    int TrackAt(int x, int y) const;

private:
    void Move();
    void Draw();
    void OnTrack(int track);
    void Play(int track);
    void Compose(CDirectDrawSurface& target) const;
    void Leave();
    void Finish();

    const ExtrasTables& tables_;
    CSoundChannel& channel_;
    bool leaving_ = false;
    int fadeOut_ = 1;
    const CDirectDrawSurface* returnPicture_ = nullptr;
    int selected_ = 0;
    bool dirty_ = true;
    int drawnHover_ = -2;
    CDirectDrawSurface background_;
    CDirectDrawSurface parts_;
    CDirectDrawSurface tracks_;
};
