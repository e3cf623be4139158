// A back end without any toolkit, for tests and automation: time only moves when told to
// (or by the sleeps the engine asks for), messages come from a queue the test fills,
// message boxes answer from a script and are recorded, the options form closes at once
// unless a test installs one, movies open only where a test installs decoders, the window keeps the presented
// picture in memory, sound buffers play as virtual time passes and the refill timers fire
// on the thread that advances it. Files are the disk's unless a test hands it others
// (UseFiles), such as a MemoryFileSystem.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/QueuedMessages.h"
#include "platform/core/ClockedAudioDevice.h"
#include "platform/core/UnattendedSaveLoadForm.h"
#include "platform/core/ClosingOptionForm.h"
#include "platform/headless/VirtualClock.h"

namespace platform {

// One message box that was shown.
struct ShownMessageBox {
    std::string text;     // Shift-JIS as given
    std::string caption;  // Shift-JIS as given
    UINT type = 0;
    int answer = 0;
};

class ScriptedMessageBoxes : public MessageBoxes {
public:
    int Show(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    // Answers given to the next boxes in order; when none is left a box takes its default
    // answer (the first button unless MB_DEFBUTTON2 picks the second).
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void ShowAbout(HWND owner, std::string_view title, std::string_view text) override;
    const std::vector<ShownMessageBox>& shown() const { return shown_; }
    void Clear() { shown_.clear(); answers_.clear(); }

    // The About boxes shown, as (title, text).
    const std::vector<std::pair<std::string, std::string>>& abouts() const { return abouts_; }

private:
    std::deque<int> answers_;
    std::vector<ShownMessageBox> shown_;
    std::vector<std::pair<std::string, std::string>> abouts_;
};

// One call of Window::Present.
struct PresentedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class MemoryWindow : public Window {
public:
    bool Create(std::string_view title, int clientWidth, int clientHeight) override;
    void Destroy() override { created_ = false; }
    HWND Handle() const override { return created_ ? reinterpret_cast<HWND>(uintptr_t{1}) : nullptr; }
    void Show() override { shown_ = true; }
    void Present(const SurfaceView& frame, int x, int y, int w, int h) override;
    void SetFullScreen(bool on) override { fullScreen_ = on; }
    bool IsFullScreen() const override { return fullScreen_; }
    void SetCapture() override { captured_ = true; }
    void ReleaseCapture() override { captured_ = false; }
    bool SaveScreenshot(const std::string& nativePath) override;
    void GetScreenSize(int& width, int& height) const override
    {
        width = screenWidth_;
        height = screenHeight_;
    }
    int MenuBarHeight() const override { return menuBarHeight_; }
    void SetMenuBarShown(bool shown) override { menuBarShown_ = shown; }
    void SetMenu(const std::vector<MenuEntry>& menus) override { menus_ = menus; }
    void SetMenuChecked(UINT id, bool checked) override;
    void SetMenuEnabled(UINT id, bool enabled) override;
    void InhibitScreenSaver(bool on) override { screenSaverInhibited_ = on; }
    void Centre() override { centred_ = true; }
    void BringToForeground() override { ++foregroundRequests_; }

    const std::vector<MenuEntry>& menus() const { return menus_; }
    // The command `id` anywhere in the menus, or null.
    const MenuEntry* FindMenuCommand(UINT id) const;
    bool screenSaverInhibited() const { return screenSaverInhibited_; }
    bool centred() const { return centred_; }
    int foregroundRequests() const { return foregroundRequests_; }
    bool GetPointerPosition(int& x, int& y) const override;
    bool SetPointerPosition(int x, int y) override;

    // Where the pointer is, and every place it was moved to.
    void PlacePointer(int x, int y) { pointerX_ = x; pointerY_ = y; }
    const std::vector<std::pair<int, int>>& pointerMoves() const { return pointerMoves_; }
    void ClearPointerMoves() { pointerMoves_.clear(); }
    // A desktop that refuses to move the pointer.
    void SetPointerLocked(bool locked) { pointerLocked_ = locked; }

    void SetScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }
    void SetMenuBarHeight(int height) { menuBarHeight_ = height; }
    bool menuBarShown() const { return menuBarShown_; }

    bool created() const { return created_; }
    bool shown() const { return shown_; }
    bool captured() const { return captured_; }
    const std::string& title() const { return title_; }
    const std::vector<PresentedRect>& presents() const { return presents_; }
    void ClearPresents() { presents_.clear(); }
    // The client area as 0xRRGGBB values, row by row.
    const std::vector<uint32_t>& picture() const { return picture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool created_ = false;
    bool shown_ = false;
    bool fullScreen_ = false;
    bool captured_ = false;
    bool menuBarShown_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
    bool pointerLocked_ = false;
    std::vector<std::pair<int, int>> pointerMoves_;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    int menuBarHeight_ = 20;
    std::vector<MenuEntry> menus_;
    bool screenSaverInhibited_ = false;
    bool centred_ = false;
    int foregroundRequests_ = 0;
    std::string title_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> picture_;
    std::vector<PresentedRect> presents_;
};

// Headless runs draw no text unless a test installs a font engine.
class NoGlyphs : public FontEngine {
public:
    const GlyphImage* Render(const FontRequest&, std::string_view) override { return nullptr; }
    bool HasFace(std::string_view) override { return true; }
};

class HeadlessHost : public Host {
public:
    // Installs itself as the current host for its lifetime.
    HeadlessHost();
    ~HeadlessHost() override;

    Clock& clock() override { return clock_; }
    MessageQueue& messages() override { return messages_; }
    MessageBoxes& messageBoxes() override { return boxes_; }
    OptionForm& optionForm() override { return installedOptionForm_ ? *installedOptionForm_ : closingForm_; }
    Window& window() override { return window_; }
    FileSystem& files() override { return *files_; }
    FontEngine& fonts() override { return installedFonts_ ? *installedFonts_ : noGlyphs_; }
    AudioDevice& audio() override { return audio_; }
    OneShotTimers& timers() override { return clock_; }
    SaveLoadForm& saveLoadForm() override { return installedSaveLoadForm_ ? *installedSaveLoadForm_ : unattendedForm_; }
    MovieDecoders& movies() override { return installedMovies_ ? *installedMovies_ : noMovies_; }

    VirtualClock& virtualClock() { return clock_; }
    // Plays as the virtual clock advances and keeps what it mixed.
    ClockedAudioDevice& clockedAudio() { return audio_; }
    QueuedMessages& queue() { return messages_; }
    ScriptedMessageBoxes& boxes() { return boxes_; }
    MemoryWindow& memoryWindow() { return window_; }
    // `files` must outlive the host or the next UseFiles.
    void UseFiles(FileSystem& files) { files_ = &files; }
    // The engine fonts() answers with from now on; null goes back to drawing no glyph.
    void SetFonts(FontEngine* engine) { installedFonts_ = engine; }
    // The save/load form saveLoadForm() answers with from now on; null goes back to one that
    // closes at once, keeping the titles shown (unattendedForm()).
    void UseSaveLoadForm(SaveLoadForm* form) { installedSaveLoadForm_ = form; }
    UnattendedSaveLoadForm& unattendedForm() { return unattendedForm_; }
    // The options form optionForm() answers with from now on; null goes back to the one
    // that closes at once with its cancel button.
    void UseOptionForm(OptionForm* form) { installedOptionForm_ = form; }
    const ClosingOptionForm& closingOptionForm() const { return closingForm_; }
    // The decoders movies() answers with from now on; null goes back to opening none.
    void UseMovies(MovieDecoders* movies) { installedMovies_ = movies; }
    // What the player's choice of menu command `id` does: WM_COMMAND is queued when the menu
    // holds the command and it is enabled. False when nothing was queued.
    bool ChooseMenuCommand(UINT id);

private:
    VirtualClock clock_;
    QueuedMessages messages_;
    ScriptedMessageBoxes boxes_;
    MemoryWindow window_;
    FileSystem* files_ = &DiskFileSystem();
    NoGlyphs noGlyphs_;
    FontEngine* installedFonts_ = nullptr;
    ClosingOptionForm closingForm_{false};
    OptionForm* installedOptionForm_ = nullptr;
    ClockedAudioDevice audio_{clock_, true};
    UnattendedSaveLoadForm unattendedForm_{false};
    SaveLoadForm* installedSaveLoadForm_ = nullptr;
    NoMovieDecoders noMovies_;
    MovieDecoders* installedMovies_ = nullptr;
};

}  // namespace platform
