// The backlog view: the stored messages over the darkened scene, newest at the top when it
// opens, with name plates, a voice icon that plays the message's voice again, and a scroll
// bar. While it is open the story stands still: the game-play task, its input and the
// window drawing are paused and the menu commands that would leave the story are off.
// Created once with the application and opened again for every look back.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/base/CTask.h"
#include "game/base/CTaskSignal.h"
#include "game/base/CWindowListener.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/sound/CSoundChannel.h"

class CArchive;
class CDirectDrawManager;
class CGameMain;
class CGameState;
class CSoundManager;
class CTaskList;
class CWindowListenerList;
struct SystemData;

struct HistoryParts {
    CGameMain& game;
    CGameState& state;
    SystemData& system;
    CDirectDrawManager& display;
    CDirectDrawSurface& backBuffer;
    CTaskList& tasks;
    CWindowListenerList& listeners;
    CSoundManager& sound;
    const CArchive* voices;
    // Turns a menu command on or off.
    std::function<void(int command, bool enabled)> enableCommand;
};

class CHistory : public CTask, public CWindowListener {
public:
    static constexpr uint32_t kPriority = 0x80000000;
    static constexpr int kShownMax = 8;
    static constexpr int kEntryWidth = 800;
    static constexpr int kEntryHeight = 200;
    // The title, save, load and options commands.
    static constexpr int kPausedCommands[] = {40088, 40102, 40103, 40087};

    // The scroll bar's controls.
    enum Control : int { kNone, kUp5, kUp1, kDown1, kDown5, kThumb, kTrackAbove, kTrackBelow };

    explicit CHistory(const HistoryParts& parts);

    // Shows the backlog over the story: 1 when it opened, 0 when nothing is stored or it is
    // open already.
    int Open();
    void Close();
    bool IsOpen() const;
    // Shutdown: out of the list, the voice released.
    void Stop();

    // Index of the first entry shown, from the oldest stored one.
    int Position() const { return position_; }
    // Entries the last redraw laid out.
    int ShownCount() const { return shownCount_; }

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // One entry as the last redraw placed it.
    struct ShownEntry {
        int slot = -1;  // ring slot of the store
        int x = 0;
        int y = 0;
        int height = 0;
        std::string voice;
        int plateHeight = 0;
    };

    void Draw();
    void Update();
    void Scroll(int step);
    void SetPosition(int position);
    void PressAt(int x, int y);
    void Act(Control control);
    Control ControlAt(int x, int y) const;
    int ThumbTop() const;
    int ThumbLength() const;
    void LayOut();
    void DrawScrollBar();
    void PlayVoice();
    bool VoicePlaying();
    void CreateSurfaces();

    CTaskSignal signal_;
    CGameMain& game_;
    CGameState& state_;
    SystemData& system_;
    CDirectDrawManager& display_;
    CDirectDrawSurface& backBuffer_;
    CTaskList& tasks_;
    CWindowListenerList& listeners_;
    std::function<void(int, bool)> enableCommand_;
    CSoundChannel voice_;

    std::array<CDirectDrawSurface, kShownMax> surfaces_;
    CDirectDrawSurface savedScreen_;
    CDirectDrawSurface savedScene_;
    std::array<ShownEntry, kShownMax> shown_;
    int shownCount_ = 0;
    bool open_ = false;
    int position_ = 0;
    double thumbLength_ = 0;
    bool redraw_ = false;
    Control pressed_ = kNone;
    bool repeatArmed_ = false;  // a held control acts again from the frame after the press
    int mouseX_ = 0;
    int mouseY_ = 0;
    // A clicked voice plays in the next frame.
    int pendingVoiceSlot_ = -1;
    std::string pendingVoice_;
    bool voiceArmed_ = false;
    int playingSlot_ = -1;
    bool iconPlaying_ = false;
};
