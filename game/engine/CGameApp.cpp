/*
 * Runs the game application. Run reads the client size, builds the transitions, opens the archives
 * and tables, loads the system record and the read status, then creates the work surfaces, game
 * play and title screens, and enters the frame loop until WM_QUIT. Each RunFrame handles at most
 * one window message, runs every task's move phase and then its draw phase, sleeps 1 ms, and only
 * afterwards acts on the exit and close requests that message handlers have flagged. Menu commands
 * and key presses all go through OnCommand, which checks which screen is interactive before it
 * opens save, load or config. The application owns shared state such as replaying_, effectBusy_
 * and the work surfaces, and lends it by reference to the screens and transitions.
 */
#include "game/engine/CGameApp.h"

#include <algorithm>

#include "game/base/CLog.h"
#include "game/base/CTimer.h"
#include "game/engine/InstallInfo.h"
#include "game/engine/MainMenu.h"
#include "game/engine/ProductDefinition.h"
#include "game/engine/SingleInstance.h"
#include "game/engine/SkipMoviesSetting.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/persist/SystemSoundVolumes.h"
#include "game/sound/MovieFilePath.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/FolderWalk.h"
#include "platform/Host.h"
#include "platform/Registry.h"

using namespace menu_command;

namespace {
constexpr const char* kTitleQuestion = "\x83\x5e\x83\x43\x83\x67\x83\x8b\x82\xc9\x96\xdf\x82\xe8\x82\xdc\x82\xb7\x81\x41\x8b\x58\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48";  // "タイトルに戻ります、宜しいですか？"
constexpr const char* kExitQuestion = "\x83\x51\x81\x5b\x83\x80\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x41\x8b\x58\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48";  // "ゲームを終了します、宜しいですか？"
constexpr const char* kReadStatusMissing = "\x8a\xf9\x93\xc7\x82\xaa\x8f\x89\x8a\xfa\x89\xbb\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";  // "既読が初期化されていません"
}  // namespace

// The static_cast is unchecked, so this is valid only while g_app points at a CGameApp.
CGameApp& GameApp()
{
    return *static_cast<CGameApp*>(g_app);
}

// The initializers depend on one another: the glyph cache comes before the renderer, the game
// state before the save data, and the save data before both dialogs, so the members' declaration
// order must keep that order. The lambdas capture this and run only later, when a dialog changes
// the frame rate or a command's state.
CGameApp::CGameApp()
    : glyphCache_(std::make_unique<CGlyphCache>(platform::CurrentHost().fonts())),
      textRenderer_(std::make_unique<CTextRenderer>(*glyphCache_)),
      gameState_(std::make_unique<CGameState>()),
      saveData_(std::make_unique<CSaveData>(*gameState_, scriptArchive_, Product().readStatusKey)),
      confirmBox_(std::make_unique<CConfirmBox>(GetWindow())),
      saveLoadDialog_(std::make_unique<CSaveLoadDialog>(SaveLoadDialogParts{
          *saveData_, platform::CurrentHost().saveLoadForm(), [this](uint32_t fps) { GetDraw().SetFrameRate(fps); },
          [this](int command, bool enabled) { EnableCommand(command, enabled ? 1 : 0); }})),
      optionDialog_(std::make_unique<COptionDialog>(*saveData_, *textRenderer_, platform::CurrentHost().optionForm(), *this))
{
    saveData_->SetSaveKey(Product().saveKey);
}

CGameApp::~CGameApp()
{
    // The display outlives the application and must not keep its picture archive.
    if (g_directDrawManager.GetArchive() == &pictArchive_)
        g_directDrawManager.SetArchive(nullptr);
}

bool CGameApp::CheckSingleInstance()
{
    return ::CheckSingleInstance(singleInstance_);
}

bool CGameApp::ReadInstallInfo()
{
    InstallInfo info;
    // On failure nothing is copied, so every path and type member keeps its previous value.
    if (!::ReadInstallInfo(platform::RegistryStore(), info))
        return false;
    installPath_ = info.installPath;
    pictArchivePath_ = info.pictArc;
    scriptArchivePath_ = info.scriptArc;
    bgmArchivePath_ = info.bgmArc;
    voiceArchivePath_ = info.voiceArc;
    seArchivePath_ = info.seArc;
    installType_ = info.installType;
    mediaType_ = info.mediaType;
    return true;
}

// installPath_ and name are joined by plain concatenation, so installPath_ is expected to end in a
// separator. When the file does not open, an error box naming it is shown and 0 is returned.
int CGameApp::FileExists(const char* name)
{
    platform::InputFile file;
    if (file.Open(installPath_ + name))
        return 1;
    const std::string text = std::string(name) + "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // "ファイルがありません"
    MessageBoxA(GetWindow().GetHandle(), text.c_str(), "ERROR", MB_OK);
    return 0;
}

int CGameApp::OpenArchives()
{
    // This is set before any check, so the display refers to this archive even when opening fails;
    // the destructor clears it again.
    g_directDrawManager.SetArchive(&pictArchive_);  // every picture is loaded through it
    // Script.arc is looked for under the install path first; every archive is then opened from the
    // path read from the registry.
    if (!FileExists("Script.arc"))
        return 0;

    // The player is told which archive is missing, or damaged when its file is there.
    const struct {
        CArchive& archive;
        const std::string& path;
        const char* name;
    } archives[] = {
        {scriptArchive_, scriptArchivePath_, "\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67"},  // "スクリプト"
        {pictArchive_, pictArchivePath_, "\x89\xe6\x91\x9c"},  // "画像"
        {bgmArchive_, bgmArchivePath_, "\x82\x61\x82\x66\x82\x6c"},  // "ＢＧＭ"
        {seArchive_, seArchivePath_, "\x82\x72\x82\x64"},  // "ＳＥ"
        {voiceArchive_, voiceArchivePath_, "\x82\x75\x82\x6e\x82\x68\x82\x62\x82\x64"},  // "ＶＯＩＣＥ"
    };
    constexpr const char* kMissing = "\x82\xcc\x83\x41\x81\x5b\x83\x4a\x83\x43\x83\x75\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // "のアーカイブがありません"
    constexpr const char* kDamaged = "\x82\xcc\x83\x41\x81\x5b\x83\x4a\x83\x43\x83\x75\x82\xaa\x89\xf3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7";  // "のアーカイブが壊れています"
    // Archives open in table order and the loop stops at the first failure, so the later ones stay
    // unopened and archivesOpened_ stays unset.
    for (const auto& entry : archives) {
        entry.archive.SetKey(Product().archiveKey.c_str());
        if (!entry.archive.Open(entry.path.c_str())) {
            // A path that exists as a file but fails to open is reported as damaged; any other
            // kind of path counts as missing.
            const bool damaged = platform::GetPathKind(entry.path) == platform::PathKind::File;
            const std::string text = entry.name + std::string(damaged ? kDamaged : kMissing);
            MessageBoxA(GetWindow().GetHandle(), text.c_str(), "ERROR", MB_OK);
            return 0;
        }
    }
    archivesOpened_ = 1;
    return 1;
}

int CGameApp::ReadTables()
{
    // The channels are bound to their archives before the tables load, and the result is only that
    // of LoadTables.
    channels_.Bind(GetSoundManager(), GetTaskList(), GetWindow().GetListeners(), bgmArchive_, seArchive_, voiceArchive_);
    roomChannel_.Bind(GetSoundManager(), GetTaskList(), GetWindow().GetListeners());
    roomChannel_.SetArchive(&bgmArchive_);
    return gameState_->LoadTables(scriptArchive_);
}

SoundVolumes CGameApp::Volumes()
{
    return SoundVolumesOf(saveData_->System());
}

// The null checks let this run when CreateGamePlay was never reached, as after a failed start.
// Sweep runs last, after every stop and release.
void CGameApp::StopGamePlay()
{
    StopMovie();
    if (history_) history_->Stop();
    if (gameMain_) gameMain_->Stop();
    channels_.ReleaseAll();
    GetTaskList().Sweep();
}

void CGameApp::EndGame()
{
    GetWindow().Destroy();
    platform::CurrentHost().messages().PostQuit(0);
}

void CGameApp::CreateWorkSurfaces()
{
    // Each work surface takes the client size captured in Run, so this must follow the reads of
    // clientWidth_ and clientHeight_.
    for (CDirectDrawSurface& surface : workSurfaces_)
        g_directDrawManager.CreateSurface(&surface, clientWidth_, clientHeight_, kSystemMemorySurfaces);
}

void CGameApp::CreateTransitions()
{
    // The environment copies the client width and height, so this must run after Run reads them.
    // effectBusy_ is passed by reference and is the same flag that game play receives.
    transitions_ = std::make_unique<TransitionSet>(TransitionEnvironment{
        GetTaskList(), GetWindow().GetListeners(), g_directDrawManager, effectBusy_, clientWidth_, clientHeight_});
    // The circle's tables are built once here, not on every run.
    transitions_->circle.BuildTables();
}

void CGameApp::CreateGamePlay()
{
    platform::Host& host = platform::CurrentHost();
    // This needs transitions_ and the work surfaces to exist; game play gets the first two work
    // surfaces.
    gameMain_ = std::make_unique<CGameMain>(GameMainParts{
        *gameState_, saveData_->System(), saveData_->Position(), g_directDrawManager, GetDraw(), *transitions_,
        effectBusy_, GetTaskList(), GetWindow().GetListeners(), channels_, *textRenderer_, &workSurfaces_[0],
        &workSurfaces_[1], &host.window()});
    history_ = std::make_unique<CHistory>(HistoryParts{
        *gameMain_, *gameState_, saveData_->System(), g_directDrawManager, *GetDraw().GetBackBuffer(), GetTaskList(),
        GetWindow().GetListeners(), GetSoundManager(), &voiceArchive_,
        [this](int command, bool enabled) { EnableCommand(command, enabled ? 1 : 0); }});
    // While a movie owns the window, pointer moves reach nobody.
    movie_ = std::make_unique<CMoviePlayer>(MoviePlayerParts{
        GetTaskList(), GetWindow().GetListeners(), GetDraw(), host.window(), host.movies(), host.audio(),
        [this](bool owned) { GetWindow().SetIgnoredMessage(owned ? WM_MOUSEMOVE : 0); }});
    // The save data gets the story's save hooks only now, because they wrap gameMain_.
    gameSaves_ = std::make_unique<GameMainSaves>(*gameMain_);
    saveData_->UseStory(gameSaves_.get());
    // This reapplies any screens set earlier, now that gameMain_ exists to receive them.
    SetGamePlayScreens(screens_);
}

// Only empty callbacks get a default, so a caller may replace any single screen and keep the rest.
// Each default captures this and calls back into the application.
void CGameApp::SetGamePlayScreens(GamePlayScreens screens)
{
    screens_ = std::move(screens);
    if (!screens_.endGame) screens_.endGame = [this] { EndGame(); };
    if (!screens_.returnToTitle) screens_.returnToTitle = [this] { OnStoryEnd(); };
    if (!screens_.backToTitle) screens_.backToTitle = [this] { StartTitleAgain(); };
    if (!screens_.openBacklog) screens_.openBacklog = [this] { if (history_) history_->Open(); };
    if (!screens_.openSaveScreen)
        screens_.openSaveScreen = [this](bool load, CTaskSignal& waiter) { return OpenSaveScreen(load, waiter); };
    if (!screens_.openSave) screens_.openSave = [this] { ShowSaveDialog(); };
    if (!screens_.playMovie)
        screens_.playMovie = [this](std::string_view name, CTaskSignal& waiter) { return PlayMovie(name, waiter); };
    if (!screens_.openLoad) screens_.openLoad = [this] { ShowLoadDialog(); };
    if (!screens_.openConfig) screens_.openConfig = [this](int page) { optionDialog_->ShowOptionDialog(page); };
    // Before CreateGamePlay, gameMain_ is null and the screens are only stored; CreateGamePlay
    // passes them on.
    if (gameMain_) gameMain_->UseScreens(screens_);
}

void CGameApp::RefreshMessageWindow()
{
    if (gameMain_) gameMain_->RefreshWindow();
}

void CGameApp::EndVoiceReplay()
{
    if (gameMain_) gameMain_->EndVoiceReplay();
}

void CGameApp::StartTitle()
{
    // Every menu screen shares this one environment: the menu cross-fade, the scroll transition,
    // the two work surfaces and the system record.
    const MenuScreenEnvironment environment{GetTaskList(), GetWindow().GetListeners(), g_directDrawManager,
                                            *GetDraw().GetBackBuffer(), workSurfaces_[0], workSurfaces_[1],
                                            transitions_->menuCross, transitions_->scroll, saveData_->System(), *this};
    cgMode_ = std::make_unique<CModeCg>(environment, extras_);
    bgmMode_ = std::make_unique<CModeBgm>(environment, extras_, roomChannel_);
    sceneMode_ = std::make_unique<CModeScene>(environment, extras_, *gameState_);
    title_ = std::make_unique<CTitleScreen>(environment, *cgMode_, *bgmMode_, *sceneMode_);
    // This dereferences gameMain_, so StartTitle must follow CreateGamePlay.
    saveScreenHost_ = std::make_unique<GameSaveScreenHost>(*confirmBox_, *gameMain_);
    saveScreen_ = std::make_unique<CSaveLoadScreen>(environment, *saveData_, *textRenderer_, *saveScreenHost_);
    title_->StartTitle(true);
}

bool CGameApp::StartStory(const char* name, bool replay)
{
    // replaying_ changes only when the story has actually started.
    if (!gameMain_ || !gameMain_->Start(name, replay)) return false;
    replaying_ = replay ? 1 : 0;
    return true;
}

bool CGameApp::OpenSaveScreen(bool load, CTaskSignal& waiter)
{
    // A second open while the screen runs is refused. The waiter is registered before Open.
    if (!saveScreen_ || saveScreen_->IsRunning()) return false;
    saveScreen_->NotifyOnEnd(&waiter);
    saveScreen_->Open(load);
    return true;
}

bool CGameApp::PlayMovie(std::string_view name, CTaskSignal& waiter)
{
    // The waiter is registered only on success; skipped movies, an empty path and a failed Open
    // all return false without touching it.
    if (skipMovies_ || !movie_) return false;
    const std::string path = MovieFilePath(installPath_, name);
    if (path.empty()) return false;
    const SoundVolumes volumes = Volumes();
    // When the music is muted the movie is silent; otherwise the movie's volume follows the music
    // volume.
    movie_->SetVolume(volumes.bgmMute ? platform::kSilentAttenuation : SoundVolumes::Attenuation(volumes.bgmVolume));
    if (!movie_->Open(path)) return false;
    movie_->NotifyOnEnd(&waiter);
    return true;
}

bool CGameApp::OpenLoadDialog()
{
    saveLoadDialog_->ShowSaveLoadDialog(GetWindow().GetHandle(), true);
    // Only a completed load ends a replay; a cancelled dialog leaves replaying_ as it was.
    if (!saveLoadDialog_->WasLoaded()) return false;
    replaying_ = 0;
    return true;
}

void CGameApp::ShowSaveDialog()
{
    // During a replay neither the save dialog nor the load dialog opens.
    if (!replaying_) saveLoadDialog_->ShowSaveLoadDialog(GetWindow().GetHandle(), false);
}

void CGameApp::ShowLoadDialog()
{
    if (!replaying_) OpenLoadDialog();
}

void CGameApp::OnStoryEnd()
{
    // A replay goes back to the scene list it came from; a normal story goes back to the title.
    if (replaying_) {
        replaying_ = 0;
        sceneMode_->ReturnToSceneList();
    } else {
        StartTitleAgain();
    }
}

void CGameApp::StartTitleAgain()
{
    replaying_ = 0;
    title_->StartTitle(false);
}

int CGameApp::PlayMusic(const char* name, int flag, int restart)
{
    CSoundChannel& music = channels_.Channel(0);
    // If the same name, compared case-insensitively in ASCII, is still playing, this returns 0
    // when restart is 0. With a non-zero restart it stops the music and plays it again from the
    // start.
    if (music.IsPlaying() && platform::EqualsIgnoreAsciiCase(musicName_, name)) {
        if (!restart) return 0;
        music.Stop();
    }
    music.SetVolumes(channels_.GroupVolume(0, Volumes()));
    music.LoadAndPlay(2, name, flag);
    // At most 259 characters are kept, so a longer name never compares equal on the next call.
    musicName_.assign(name, std::min<size_t>(std::char_traits<char>::length(name), 259));
    return 1;
}

void CGameApp::StopMusic()
{
    channels_.Channel(0).Stop();
    musicName_.clear();
}

void CGameApp::BringToForeground()
{
    platform::Window& window = platform::CurrentHost().window();
    window.BringToForeground();
    window.InhibitScreenSaver(true);
}

void CGameApp::LeaveFullScreen()
{
    // ApplyScreenMode does nothing when the display is already windowed.
    ApplyScreenMode(0);
}

void CGameApp::AttachMenu()
{
    GetWindow().SetMenu(BuildMainMenu());
}

int CGameApp::LoadSystemData()
{
    saveData_->LoadSystemData();
    // This also applies the saved screen mode, through ApplyScreenMode.
    ApplyMenuChecks(saveData_->System());
    return 1;
}

void CGameApp::UpdateScreenChecks()
{
    const int full = GetDraw().IsFullScreen() ? 1 : 0;
    SetCommandChecked(kScreenFull, full);
    SetCommandChecked(kScreenWindow, !full);
}

void CGameApp::ApplyMenuChecks(const SystemData& config)
{
    // fullScreen is read as a flag here: any non-zero value checks Full.
    SetCommandChecked(kScreenFull, config.fullScreen != 0);
    SetCommandChecked(kScreenWindow, config.fullScreen == 0);
    SetCommandChecked(kDuckMusic, config.duckBgmForVoice);
    SetCommandChecked(kShowWindow, config.windowShown);
    SetCommandChecked(kEffectSkip, config.effectSkip);
    SetCommandChecked(kSkipUnread, config.skipUnread);
    SetCommandChecked(kChoiceFollow, config.choiceMouseFollow);
    ApplyScreenMode(config.fullScreen);
}

void CGameApp::ApplyScreenMode(int fullScreen)
{
    // Both sides are compared as booleans, so values 1 and 2 both mean full screen and no switch
    // is made when the mode already matches.
    if ((GetDraw().IsFullScreen() ? 1 : 0) == (fullScreen ? 1 : 0)) return;
    GetDraw().SetFullScreen(fullScreen ? 1 : 0);
    UpdateScreenChecks();
}

void CGameApp::SaveAndReleaseGameState()
{
    // Both records are written before the room channel stops and is released.
    saveData_->SaveSystemData();
    saveData_->SaveReadStatus();
    roomChannel_.Stop();
    roomChannel_.Release();
}

void CGameApp::PrepareTextRenderer()
{
    if (textRenderer_->Prepare()) g_errorLog.Format("CTextRenderer: no memory for the work area");
}

void CGameApp::ReadSettings()
{
    skipMovies_ = ReadSkipMoviesSetting(installPath_);
}

LRESULT CGameApp::WndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        platform::CurrentHost().messages().PostQuit(0);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam);
        return 0;
    case WM_SETCURSOR:
    case WM_GETMINMAXINFO:
        return 0;  // the toolkit keeps the arrow pointer and the fixed size
    case WM_KEYUP:
        return OnKeyUp(wParam);
    case WM_SYSKEYUP:
        return OnSystemKeyUp(wParam);
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam));
    case WM_CLOSE:
        // Asked from outside the window (the system is ending the program): as an OK to
        // the exit question.
        StopMovie();
        closeRequested_ = 1;
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam, so they are masked off before the
        // comparison.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            AskExit();
            return 1;  // the window stays until the answer is OK
        }
        return (wParam & 0xFFF0) == SC_SCREENSAVE ? 1 : 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        (void)lParam;
        return 0;
    }
}

void CGameApp::OnActivateApp(WPARAM active)
{
    // Losing focus in full screen drops to a window, but the saved fullScreen setting is left as
    // it was, unlike in SetWindowMode.
    if (!active && GetDraw().IsFullScreen()) {
        GetDraw().SetFullScreen(0);
        UpdateScreenChecks();
    }
}

LRESULT CGameApp::OnKeyUp(WPARAM key)
{
    switch (key) {
    case 'C': return OnCommand(kConfig);
    case 'E': AskExit(); return 0;
    case 'L': return OnCommand(kLoad);
    // Not from under the backlog or the save screen: the story would leave once they close.
    case 'T': return IsScreenOverStoryOpen() ? 0 : OnCommand(kTitle);
    default: return 0;
    }
}

LRESULT CGameApp::OnSystemKeyUp(WPARAM key)
{
    if (key != VK_RETURN) return 0;
    // Alt+Enter follows the saved setting rather than the current display, and only exactly 1
    // counts as full screen here.
    if (saveData_->System().fullScreen == 1)
        SetWindowMode();
    else
        SetFullScreenMode();
    return 0;
}

bool CGameApp::IsInteractiveScreenActive() const
{
    // The checks run in order: an idle title, a running save screen whose signal is not waiting, a
    // playing movie, and finally game play.
    if (title_ && title_->IsIdle()) return true;
    if (saveScreen_ && saveScreen_->IsRunning() && !saveScreen_->Signal().IsWaiting()) return true;
    if (movie_ && movie_->IsPlaying()) return true;
    return gameMain_ && gameMain_->IsInteractive();
}

bool CGameApp::IsScreenOverStoryOpen() const
{
    return (history_ && history_->IsOpen()) || (saveScreen_ && saveScreen_->IsRunning());
}

void CGameApp::SetWindowMode()
{
    if (GetDraw().IsFullScreen()) {
        GetDraw().SetFullScreen(0);
        UpdateScreenChecks();
    }
    // The saved flag is written even when the display already matched, so the menu choice always
    // reaches the record.
    saveData_->System().fullScreen = 0;
}

void CGameApp::SetFullScreenMode()
{
    if (!GetDraw().IsFullScreen()) {
        GetDraw().SetFullScreen(1);
        UpdateScreenChecks();
    }
    saveData_->System().fullScreen = 1;
}

void CGameApp::ToggleSetting(int32_t& setting, UINT id)
{
    // Any non-zero value becomes 0, so a setting stored as 2 turns off.
    setting = setting ? 0 : 1;
    SetCommandChecked(int(id), setting);
}

LRESULT CGameApp::OnCommand(UINT id)
{
    SystemData& config = saveData_->System();
    switch (id) {
    case kTitle: ReturnToTitle(); break;
    case kSave:
        // The title, where the command is disabled, has nothing to save.
        if (IsInteractiveScreenActive() && !(title_ && title_->IsIdle())) OpenSave();
        break;
    case kLoad:
        // On the idle title, load goes through the title's own choice instead of the dialog.
        if (title_ && title_->IsIdle())
            title_->ChooseLoad();
        else if (IsInteractiveScreenActive())
            OpenLoad();
        break;
    case kExit: AskExit(); break;
    case kScreenWindow: SetWindowMode(); break;
    case kScreenFull: SetFullScreenMode(); break;  // no input-method editor to close here
    case kEffectSkip: ToggleSetting(config.effectSkip, id); break;
    case kSkipUnread: ToggleSetting(config.skipUnread, id); break;
    case kChoiceFollow: ToggleSetting(config.choiceMouseFollow, id); break;
    case kDuckMusic: ToggleSetting(config.duckBgmForVoice, id); break;
    case kShowWindow:
        ToggleSetting(config.windowShown, id);
        if (gameMain_) gameMain_->RefreshWindow();
        break;
    case kConfig:
        // During play the game-play task opens it on its next turn.
        if (!IsInteractiveScreenActive())
            break;
        // Outside game play, for example on a menu screen, the dialog opens at once.
        if (gameMain_ && gameMain_->IsRunning())
            gameMain_->Request(CGameMain::kConfigNextTurn);
        else
            OpenConfig();
        break;
    case kMessageSkip:
        if (gameMain_ && gameMain_->IsRunning()) gameMain_->ToggleMessageSkip();
        break;
    case kAutoMode:
        if (gameMain_ && gameMain_->IsRunning()) gameMain_->Request(CGameMain::kToggleAuto);
        break;
    case kVersion: ShowAbout(); break;
    default: break;
    }
    return 0;
}

void CGameApp::ReturnToTitle()
{
    // At most one of them runs and asks.
    const auto confirm = [this] {
        confirmBox_->Ask(kTitleQuestion);
        return confirmBox_->GetAnswer() == CConfirmBox::kOk;
    };
    if (cgMode_) cgMode_->AskReturnToTitle(confirm);
    if (sceneMode_) sceneMode_->AskReturnToTitle(confirm);
    // The save screen runs over the game-play task: it goes with it, after the one question.
    if (gameMain_) gameMain_->AskReturnToTitle([this, &confirm] {
        const bool ok = confirm();
        if (ok && saveScreen_ && saveScreen_->IsRunning()) saveScreen_->Leave();
        return ok;
    });
}

void CGameApp::ShowAbout()
{
    platform::CurrentHost().messageBoxes().ShowAbout(GetWindow().GetHandle(), Product().title,
                                                     std::string("Version ") + MIRTH_VERSION);
}

int CGameApp::AskExit()
{
    // The movie stops before the modal question. Here the request is only flagged; the end of
    // RunFrame acts on the answer.
    StopMovie();
    confirmBox_->Ask(kExitQuestion);
    exitRequested_ = 1;
    return 1;
}

int CGameApp::Run()
{
    // The client size is read first, because the transitions, the work surfaces and game play all
    // use it.
    clientWidth_ = GetClientWidth();
    clientHeight_ = GetClientHeight();
    SetGameDirectory();
    CreateTransitions();

    // The && short-circuits: the first loader that fails skips the rest, and the game goes
    // straight to ShutdownGameLayer, which runs either way.
    if (OpenArchivesAndTables() && LoadExtraModeTables() && LoadPatternTable()) {
        AllocateReadStatus();
        AttachMenu();
        // Only one copy runs, so no write of these files can be under way.
        saveData_->RemoveInterruptedWrites();
        LoadSystemData();
        if (!LoadReadStatus())
            MessageBoxA(GetWindow().GetHandle(), kReadStatusMissing, "ERROR", MB_OK);

        GetTaskList().Sweep();
        GetTaskList().Add(&GetDraw(), CDraw::kPriority);
        PrepareTextRenderer();
        // The record is read again now that the renderer exists; the screen mode it chose
        // is already applied.
        saveData_->LoadSystemData();
        ReadSettings();
        // The order matters: game play takes the work surfaces, and StartTitle dereferences
        // gameMain_.
        CreateWorkSurfaces();
        CreateGamePlay();
        StartTitle();
        BringToForeground();
        ApplyVolumes();

        // The loop ends only when RunFrame takes WM_QUIT from the queue.
        while (RunFrame()) {
        }
    } else {
        MarkStartFailed();
    }
    ShutdownGameLayer();
    return 0;
}

bool CGameApp::RunFrame()
{
    platform::MessageQueue& messages = platform::CurrentHost().messages();
    MSG msg;
    // At most one message is handled per frame, so a burst of input is spread over several frames.
    if (messages.Peek(msg) && messages.Get(msg)) {
        if (msg.message == WM_QUIT)
            return false;
        DispatchWindowMessage(msg);
    }

    CTaskList& tasks = GetTaskList();
    // Every move handler runs before any draw handler in the frame.
    tasks.RunPhase(TASK_MOVE);
    tasks.RunPhase(TASK_DRAW);
    tasks.EndFrame();
    CTimer::Sleep(1);

    // The exit answer is read after the frame's tasks: OK becomes a close request, which is
    // handled just below in the same call.
    if (exitRequested_) {
        if (confirmBox_->GetAnswer() == CConfirmBox::kOk) closeRequested_ = 1;
        exitRequested_ = 0;
    }
    // Both close paths, WM_CLOSE and an OK to the exit question, end here. The window is destroyed
    // and a quit is posted, which ends the loop once RunFrame takes it from the queue.
    if (closeRequested_) {
        GetWindow().Destroy();
        messages.PostQuit(0);
        closeRequested_ = 0;
    }
    return true;
}

void CGameApp::ShutdownGameLayer()
{
    // This also runs after a failed start, when game play was never created. It leaves full screen
    // before the records are saved.
    LeaveFullScreen();
    SaveAndReleaseGameState();
    ReleaseSingleInstance();
    StopGamePlay();
}
