// The game application: owns every game object, opens the content, runs the frame loop
// and shuts the game layer down in order. Steps that belong to other subsystems are the
// named seams below; each does nothing yet and reports success so start-up goes on.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/engine/CConfirmBox.h"
#include "game/engine/CMirthApp.h"
#include "game/engine/CGameMain.h"
#include "game/engine/CHistory.h"
#include "game/engine/GameMainSaves.h"
#include "game/engine/GameSaveScreenHost.h"
#include "game/effects/TransitionSet.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/persist/CModeBgm.h"
#include "game/persist/CModeCg.h"
#include "game/persist/CModeScene.h"
#include "game/persist/COptionDialog.h"
#include "game/persist/CSaveData.h"
#include "game/persist/CSaveLoadDialog.h"
#include "game/persist/CSaveLoadScreen.h"
#include "game/persist/CTitleScreen.h"
#include "game/persist/ExtrasTables.h"
#include "game/persist/OptionDialogHost.h"
#include "game/persist/TitleHost.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "game/text/CGlyphCache.h"
#include "game/text/CTextRenderer.h"
#include "game/sound/CMoviePlayer.h"
#include "game/sound/ScriptChannels.h"
#include "game/sound/SoundVolumes.h"
#include "platform/NamedMutex.h"

class CGameApp : public CMirthApp, public TitleHost, public OptionDialogHost {
public:
    CGameApp();
    ~CGameApp() override;

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Start-up, the frame loop until WM_QUIT, then the game layer's shutdown. Returns 0.
    int Run() override;

    // Entry point: true when no other copy runs and the launch menu is closed.
    bool CheckSingleInstance();
    // Entry point: true when the install information was read from the registry.
    bool ReadInstallInfo();

    // One frame: at most one message, both phases, the end of the frame, a 1 ms sleep and
    // the answer to a pending exit question. False once WM_QUIT has arrived.
    bool RunFrame();
    // The exit question; the frame loop acts on the answer. Returns 1.
    int AskExit();
    // Menu check marks and enabled states (the title disables title, save, load and config).
    void SetCommandChecked(int id, int on) { GetWindow().SetCommandChecked(UINT(id), on); }
    void EnableCommand(int id, int on) { GetWindow().SetCommandEnabled(UINT(id), on); }
    // The screen-mode marks follow the display.
    void UpdateScreenChecks();
    // Every check mark from the settings of the system data.
    void ApplyMenuChecks(const SystemData& config) override;
    void ApplyScreenMode(int fullScreen);
    CGameMain* GetGameMain() { return gameMain_.get(); }
    // The backlog view; null until start-up has made it.
    CHistory* GetHistory() { return history_.get(); }
    // The screens around play; where a story goes at its end or on TitleReturn is the
    // title's story-end handling, saving and loading the save/load dialog, and the options
    // the options dialog, unless one is given.
    void SetGamePlayScreens(GamePlayScreens screens);
    int IsExitRequested() const { return exitRequested_; }
    CConfirmBox& GetConfirmBox() { return *confirmBox_; }
    int GetSkipMovies() const { return skipMovies_; }
    const std::string& GetInstallPath() const { return installPath_; }
    CArchive& GetScriptArchive() { return scriptArchive_; }
    CArchive& GetPictArchive() { return pictArchive_; }
    CArchive& GetBgmArchive() { return bgmArchive_; }
    CArchive& GetSeArchive() { return seArchive_; }
    CArchive& GetVoiceArchive() { return voiceArchive_; }
    CGameState& GetGameState() { return *gameState_; }
    CTextRenderer& GetTextRenderer() { return *textRenderer_; }
    ScriptChannels& GetScriptChannels() { return channels_; }
    CSaveData& GetSaveData() { return *saveData_; }
    // 1 when the install folder holds `name` and it can be read; otherwise the missing-file
    // message and 0.
    int FileExists(const char* name);
    // The two screen-sized pictures that screen transitions go from and to (0 and 1).
    CDirectDrawSurface& GetWorkSurface(int index) { return workSurfaces_[index & 1]; }
    // 1 while a transition draws onto the back buffer.
    int& EffectBusy() { return effectBusy_; }
    // One object of each transition kind, made at start-up.
    TransitionSet& GetTransitions() { return *transitions_; }
    const ExtrasTables& GetExtras() const { return extras_; }
    // The title and the extra modes; null until start-up has made them.
    CTitleScreen* GetTitle() { return title_.get(); }
    CModeCg* GetCgGallery() { return cgMode_.get(); }
    CModeBgm* GetMusicRoom() { return bgmMode_.get(); }
    CModeScene* GetSceneReplay() { return sceneMode_.get(); }
    CSaveLoadScreen* GetSaveScreen() { return saveScreen_.get(); }
    int IsReplaying() const { return replaying_; }

    // TitleHost
    void EnableMenuCommand(int command, bool enabled) override { EnableCommand(command, enabled ? 1 : 0); }
    int PlayMusic(const char* name, int flag, int restart) override;
    void StopMusic() override;
    bool StartStory(const char* name, bool replay) override;
    bool OpenLoadDialog() override;

    // OptionDialogHost
    void RefreshMessageWindow() override;
    // The configured volumes and mute switches go to the eight sound channels.
    void ApplyVolumes() override { channels_.ApplyVolumes(Volumes()); }
    void EndVoiceReplay() override;

private:
    void ShutdownGameLayer();
    // Menu commands and shortcut keys.
    LRESULT OnKeyUp(WPARAM key);
    LRESULT OnSystemKeyUp(WPARAM key);
    LRESULT OnCommand(UINT id);
    void OnActivateApp(WPARAM active);
    // One of the screens that take the player's commands runs and waits for nobody.
    bool IsInteractiveScreenActive() const;
    // The backlog or the in-game save screen lies over the story and takes the player's input.
    bool IsScreenOverStoryOpen() const;
    void SetWindowMode();
    void SetFullScreenMode();
    void ToggleSetting(int32_t& setting, UINT id);
    void ShowAbout();
    void ReturnToTitle();
    // The save/load dialog in save or load mode; refused while a scene is replayed.
    void ShowSaveDialog();
    void ShowLoadDialog();
    // The screens that the title, save and options helpers hand in (nothing until then).
    void OpenConfig() { if (screens_.openConfig) screens_.openConfig(1); }
    void OpenSave() { if (screens_.openSave) screens_.openSave(); }
    void OpenLoad() { if (screens_.openLoad) screens_.openLoad(); }
    // The in-game save screen over the game-play task, which `waiter` wakes when it closes.
    bool OpenSaveScreen(bool load, CTaskSignal& waiter);

    // The system files live under the install folder.
    void SetGameDirectory() { saveData_->SetGameDirectory(installPath_); }
    // The five archives are opened and the script tables read (failures shown).
    int OpenArchivesAndTables() { return OpenArchives() && ReadTables(); }
    int OpenArchives();
    // The script tables are read from the script archive (failures shown) and the sound
    // channels bound to the music, effect and voice archives.
    int ReadTables();
    // The gallery, music-room and scene tables (failures shown).
    int LoadExtraModeTables() { return LoadExtras(scriptArchive_, extras_); }
    // The frame-sequence table is read from the script archive (failures shown).
    int LoadPatternTable() { return transitions_->instantChange.LoadTable(scriptArchive_); }
    // From here on the interpreter keeps the read position.
    void AllocateReadStatus() { gameState_->SetReadStatus(&saveData_->Position()); }
    // The menu is attached to the window (the pointer is the toolkit's arrow already).
    void AttachMenu();
    // System data loaded, the menu checks set from it and the screen mode applied.
    int LoadSystemData();
    int LoadReadStatus() { return saveData_->LoadReadStatus(); }
    // The text renderer's work area is created (a failure is logged; text then stays unseen).
    void PrepareTextRenderer();
    // "sys\" is ensured and setting.ini read or created; sets skipMovies_.
    void ReadSettings();
    void CreateWorkSurfaces();
    void CreateTransitions();
    // The game-play task is made once, over the transitions and the sound channels, with
    // its backlog view; saves are made of it and loads go into it.
    void CreateGamePlay();
    // The title, mode and save screens are made; the title starts.
    void StartTitle();
    // A story ended: a replayed scene goes back to the list, any other to the title.
    void OnStoryEnd();
    // The title starts again (after a story, or when one asks for it).
    void StartTitleAgain();
    // The window is raised to the foreground and the screen saver held off while it has it.
    void BringToForeground();
    SoundVolumes Volumes();
    // A playing movie stops before the exit question.
    void StopMovie() { if (movie_) movie_->Stop(); }
    // MoviePlay: unless movies are skipped, the movie `name` of the "Movie" folder plays at
    // the music volume and wakes `waiter` at its end. False when none plays.
    bool PlayMovie(std::string_view name, CTaskSignal& waiter);
    // Full screen switches back to window mode and the menu checks follow.
    void LeaveFullScreen();
    // System data and read status are saved; the music room's channel stops.
    void SaveAndReleaseGameState();
    void ReleaseSingleInstance() { singleInstance_.reset(); }
    // The game-play task stops, the sound channels fall silent and leave the task list.
    // Seam: the extra-mode tables are released.
    void StopGamePlay();
    // The window closes and the loop ends (where play goes without a way back to the title).
    void EndGame();

    // Glyphs come from the host's font engine, kept once drawn.
    std::unique_ptr<CGlyphCache> glyphCache_;
    std::unique_ptr<CTextRenderer> textRenderer_;
    std::unique_ptr<CGameState> gameState_;
    std::unique_ptr<CSaveData> saveData_;
    std::unique_ptr<CConfirmBox> confirmBox_;
    std::unique_ptr<CSaveLoadDialog> saveLoadDialog_;
    std::unique_ptr<COptionDialog> optionDialog_;
    std::unique_ptr<platform::NamedMutex> singleInstance_;
    CArchive scriptArchive_;
    CArchive pictArchive_;
    CArchive bgmArchive_;
    CArchive seArchive_;
    CArchive voiceArchive_;
    // Install information from the registry.
    std::string installPath_;
    std::string pictArchivePath_;
    std::string scriptArchivePath_;
    std::string bgmArchivePath_;
    std::string voiceArchivePath_;
    std::string seArchivePath_;
    uint32_t installType_ = 0;
    std::string mediaType_;

    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int skipMovies_ = 0;
    int exitRequested_ = 0;
    int closeRequested_ = 0;  // WM_CLOSE: ends at the end of the frame without the question
    int archivesOpened_ = 0;
    int effectBusy_ = 0;
    std::unique_ptr<TransitionSet> transitions_;
    ScriptChannels channels_;
    std::unique_ptr<CGameMain> gameMain_;
    std::unique_ptr<CHistory> history_;
    std::unique_ptr<GameMainSaves> gameSaves_;
    GamePlayScreens screens_;
    int replaying_ = 0;
    ExtrasTables extras_;
    // The music room plays on a channel of its own, on the music archive.
    CSoundChannel roomChannel_;
    std::unique_ptr<CModeCg> cgMode_;
    std::unique_ptr<CModeBgm> bgmMode_;
    std::unique_ptr<CModeScene> sceneMode_;
    std::unique_ptr<CTitleScreen> title_;
    std::unique_ptr<GameSaveScreenHost> saveScreenHost_;
    std::unique_ptr<CSaveLoadScreen> saveScreen_;
    std::unique_ptr<CMoviePlayer> movie_;
    // The music PlayMusic last started on channel 0.
    std::string musicName_;
    // Last, so they go first: they are registered with the display.
    CDirectDrawSurface workSurfaces_[2];
};

// The running game; valid only while a CGameApp is the running application.
CGameApp& GameApp();
