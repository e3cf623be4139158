/*
 * Shows the backlog over a darkened copy of the scene and gives the story back when closed. Open
 * pauses the game-play task, keeps the back buffer and the windowless scene, and adds itself as a
 * task and input listener; Close puts the kept screen back, requests removal and resumes play.
 * position_ is the index of the topmost shown message. Keys, the wheel and the scroll bar change
 * it only through SetPosition, which clamps it and asks for a redraw. Update repeats held controls
 * and starts a clicked voice, and Draw lays the entries out again only when a redraw was asked.
 */
#include "game/engine/CHistory.h"

#include <algorithm>

#include "game/base/CTaskList.h"
#include "game/base/CWindowListenerList.h"
#include "game/engine/CGameMain.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/persist/SystemData.h"
#include "game/script/BacklogStore.h"
#include "game/script/CGameState.h"
#include "game/script/WindowLayers.h"
#include "game/text/PageDraw.h"

namespace {
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Vertical gap between entries, room above the text for the voice icon, the text's left inset and
// the margin below the text.
constexpr int kEntryGap = 20;
constexpr int kVoiceRoom = 30;
constexpr int kTextLeft = 8;
constexpr int kEntryBottomMargin = 10;

// Scroll bar: a 20-pixel column at the right edge; its pictures in the system window
// picture, pressed looks 20 pixels to the right.
constexpr int kBarX = 780;
constexpr int kBarWidth = 20;
constexpr int kButtonSize = 20;
constexpr int kPictureX = 752;
constexpr int kPressedPictureX = 772;
// The track starts at y 40 and is 516 pixels long; each message gets 516 / count of it. With 10
// messages that is 51.6 pixels, so position 9 puts the thumb at int(9 * 51.6 + 40) = 504 with
// length int(51.6 + 4) = 55.
constexpr int kTrackTop = 40;
constexpr double kTrackLength = 516.0;
constexpr int kThumbExtra = 4;
constexpr int kThumbCap = 2;
// The thumb is drawn as two 2-pixel caps, with the single row at 363 stretched to fill the space
// between them.
constexpr int kThumbTopCapY = 361;
constexpr int kThumbBodyY = 363;
constexpr int kThumbBottomCapY = 364;
// Dragging maps the pointer's y minus this offset to a position: y 300 with 51.6 pixels per
// message gives int(252 / 51.6) = 4.
constexpr int kDragOffset = 48;

// The four step buttons sit at screen y 0, 20, 560 and 580. The pressed look is cut 20 pixels
// further right in the same picture.
struct Button {
    CHistory::Control control;
    int y;         // on the screen
    int pictureY;  // in the system window picture
};
constexpr Button kButtons[] = {
    {CHistory::kUp5, 0, 281}, {CHistory::kUp1, 20, 301}, {CHistory::kDown1, 560, 321}, {CHistory::kDown5, 580, 341}};

// Voice icon: 20 by 20, the playing look above the idle one.
constexpr int kVoiceIconSize = 20;
constexpr int kVoiceIconX = 792;
constexpr int kVoicePlayingY = 281;
constexpr int kVoiceIdleY = 301;
constexpr int kVoiceIconInset = 8;

// Blt modes as used below: pictures cut from the system window picture are keyed, and entry
// surfaces are copied with their coverage. Whole-screen copies use 0.
constexpr int kKeyed = 1;
constexpr int kWithCoverage = 2;
}  // namespace

CHistory::CHistory(const HistoryParts& parts)
    : game_(parts.game),
      state_(parts.state),
      system_(parts.system),
      display_(parts.display),
      backBuffer_(parts.backBuffer),
      tasks_(parts.tasks),
      listeners_(parts.listeners),
      enableCommand_(parts.enableCommand)
{
    name = "CHistory::EventProc";
    listenerName = "CHistory::EventProc";
    SetHandler(TASK_MOVE, &CHistory::Draw);
    SetHandler(TASK_DRAW, &CHistory::Update);
    // The voice player is bound once here; Stop releases it.
    voice_.Bind(parts.sound, parts.tasks, parts.listeners);
    voice_.SetArchive(parts.voices);
}

void CHistory::CreateSurfaces()
{
    // The surfaces are made on the first Open and kept. savedScreen_ is created after the entry
    // surfaces, so its pixels show that all of them exist.
    if (savedScreen_.HasPixels()) return;
    for (CDirectDrawSurface& surface : surfaces_)
        display_.CreateSurface(&surface, kEntryWidth, kEntryHeight, CDirectDrawSurface::kSystemMemory);
    display_.CreateSurface(&savedScreen_, kScreenWidth, kScreenHeight, CDirectDrawSurface::kSystemMemory);
    display_.CreateSurface(&savedScene_, kScreenWidth, kScreenHeight, CDirectDrawSurface::kSystemMemory);
}

bool CHistory::IsOpen() const
{
    return open_;
}

int CHistory::Open()
{
    const int count = game_.Backlog().Count();
    // An empty backlog, or a second Open, returns 0 and changes nothing.
    if (open_ || count == 0) return 0;
    CreateSurfaces();
    for (int command : kPausedCommands)
        if (enableCommand_) enableCommand_(command, false);
    game_.PauseForBacklog(true);
    // Close set these; they are cleared because the same object is added to the list again on
    // every Open.
    finished = 0;
    removalPending = 0;
    tasks_.Add(this, kPriority);
    listeners_.Register(this, 0);

    // The windowless scene becomes the background, or black when none was drawn yet. The full back
    // buffer is kept so Close can restore the screen exactly.
    const CDirectDrawSurface* scene = game_.SceneImage();
    if (scene && scene->HasPixels())
        savedScene_.Blt(0, 0, kScreenWidth, kScreenHeight, scene, 0, 0, 0);
    else
        savedScene_.FillRect(0, 0, kScreenWidth, kScreenHeight, 0, 0, 0);
    savedScreen_.Blt(0, 0, kScreenWidth, kScreenHeight, &backBuffer_, 0, 0, 0);

    open_ = true;
    // The view opens on the newest message, so only that entry is shown at first. count is at
    // least 1 here, so thumbLength_ is positive.
    position_ = count - 1;
    thumbLength_ = kTrackLength / count;
    pressed_ = kNone;
    pendingVoiceSlot_ = -1;
    playingSlot_ = -1;
    iconPlaying_ = false;
    redraw_ = true;
    return 1;
}

void CHistory::Close()
{
    if (!open_) return;
    open_ = false;
    // The kept screen goes back before play resumes, so the game's first frame starts from what it
    // showed.
    backBuffer_.Blt(0, 0, kScreenWidth, kScreenHeight, &savedScreen_, 0, 0, 0);
    for (int command : kPausedCommands)
        if (enableCommand_) enableCommand_(command, true);
    finished = 1;
    RequestRemoval();
    // The voice belongs to an icon that is no longer shown.
    voice_.Stop();
    pendingVoiceSlot_ = -1;
    pressed_ = kNone;
    game_.PauseForBacklog(false);
}

void CHistory::Stop()
{
    // Stop closes first, so the menu commands are enabled again and the game is unpaused before
    // the voice player is released.
    if (open_) Close();
    voice_.Release();
}

// ---------------------------------------------------------------------------------------
// Scrolling and input

void CHistory::SetPosition(int position)
{
    // The upper bound becomes 0 for an empty backlog, where count - 1 would be -1. A redraw is
    // asked only when the value actually changes.
    const int clamped = std::clamp(position, 0, std::max(game_.Backlog().Count() - 1, 0));
    if (clamped != position_) redraw_ = true;
    position_ = clamped;
}

void CHistory::Scroll(int step)
{
    // Past the newest message the backlog gives the story back.
    if (step > 0 && position_ >= game_.Backlog().Count() - 1) {
        // With 10 messages, a step of 1 at position 9 closes. A step of 5 from position 7 does not
        // close; SetPosition clamps it to 9.
        Close();
        return;
    }
    SetPosition(position_ + step);
}

int CHistory::ThumbTop() const
{
    return int(position_ * thumbLength_ + kTrackTop);
}

int CHistory::ThumbLength() const
{
    return int(thumbLength_ + kThumbExtra);
}

CHistory::Control CHistory::ControlAt(int x, int y) const
{
    // The bar column is x 781 to 799. The 1-pixel seams at y 0, 20, 40, 560 and 580 hit nothing.
    // The thumb is tested before the track, so it wins where the two overlap.
    if (x <= kBarX || x > kScreenWidth - 1) return kNone;
    if (y >= 1 && y <= 19) return kUp5;
    if (y >= 21 && y <= 39) return kUp1;
    if (y >= 561 && y <= 579) return kDown1;
    if (y >= 581 && y <= 599) return kDown5;
    const int top = ThumbTop();
    if (y >= top && y < top + ThumbLength()) return kThumb;
    if (y >= 41 && y <= 559) return y < top ? kTrackAbove : kTrackBelow;
    return kNone;
}

void CHistory::Act(Control control)
{
    switch (control) {
    case kUp5: SetPosition(position_ - 5); break;
    case kUp1:
    case kTrackAbove: SetPosition(position_ - 1); break;
    case kDown1:
    case kTrackBelow: SetPosition(position_ + 1); break;
    case kDown5: SetPosition(position_ + 5); break;
    case kThumb:
        // The result is clamped by SetPosition, so dragging above or below the track stops at the
        // first or last message.
        if (thumbLength_ > 0) SetPosition(int((mouseY_ - kDragOffset) / thumbLength_));
        break;
    case kNone: break;
    }
}

void CHistory::PressAt(int x, int y)
{
    pressed_ = ControlAt(x, y);
    // Cleared so a held control repeats only from the second Update after the press.
    repeatArmed_ = false;
    if (pressed_ != kNone) {
        Act(pressed_);
        redraw_ = true;
        return;
    }
    // Icons are matched against the layout of the last Draw. A hit only arms the voice; Update
    // plays it one pass later.
    for (int i = 0; i < shownCount_; ++i) {
        const ShownEntry& entry = shown_[size_t(i)];
        if (entry.voice.empty()) continue;
        const int iconX = entry.x + kVoiceIconInset, iconY = entry.y + entry.plateHeight + kVoiceIconInset;
        if (x >= iconX && x < iconX + kVoiceIconSize && y >= iconY && y < iconY + kVoiceIconSize) {
            pendingVoiceSlot_ = entry.slot;
            pendingVoice_ = entry.voice;
            voiceArmed_ = false;
            return;
        }
    }
}

LRESULT CHistory::WndProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!open_) return 0;
    switch (message) {
    case WM_KEYUP:
        if (wParam == VK_PRIOR) Scroll(-1);
        // Page Down at the newest message closes the backlog through Scroll.
        if (wParam == VK_NEXT) Scroll(1);
        return 0;
    case WM_MOUSEWHEEL:
        // Away from the user (a positive delta) goes back in the story.
        Scroll(static_cast<int16_t>(HIWORD(wParam)) > 0 ? -1 : 1);
        return 0;
    case WM_RBUTTONUP:
        Close();
        return 0;
    case WM_MOUSEMOVE:
        mouseX_ = LOWORD(lParam);
        mouseY_ = HIWORD(lParam);
        return 0;
    case WM_LBUTTONDOWN:
        mouseX_ = LOWORD(lParam);
        mouseY_ = HIWORD(lParam);
        // Controls act on button down; the release only clears the pressed look.
        PressAt(mouseX_, mouseY_);
        return 0;
    case WM_LBUTTONUP:
        if (pressed_ != kNone) redraw_ = true;
        pressed_ = kNone;
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Logic handler

bool CHistory::VoicePlaying()
{
    // Only a voice started from this screen counts, since playingSlot_ is set only by PlayVoice.
    return playingSlot_ >= 0 && voice_.IsPlaying() != 0;
}

void CHistory::PlayVoice()
{
    // The earlier voice stops so only one plays at a time. The volume is read again on each play,
    // so a changed setting applies to the next voice.
    voice_.Stop();
    voice_.SetVolumes(game_.VoiceVolume());
    voice_.LoadAndPlay(2, pendingVoice_, system_.layerOption ? 1 : 0);
    playingSlot_ = pendingVoiceSlot_;
    pendingVoiceSlot_ = -1;
    redraw_ = true;
}

void CHistory::Update()
{
    if (!open_) return;
    // Requests that came meanwhile (the menu) run as the game-play task would run them.
    game_.RunPendingRequests();

    if (pressed_ != kNone) {
        // A held control acts again while the pointer stays on it; the thumb follows it.
        if (repeatArmed_ && (pressed_ == kThumb || ControlAt(mouseX_, mouseY_) == pressed_)) Act(pressed_);
        repeatArmed_ = true;
    }
    if (pendingVoiceSlot_ >= 0) {
        // A second press before this pass replaces pendingVoice_, so only the latest icon plays.
        if (voiceArmed_) PlayVoice();
        voiceArmed_ = true;
    }
    const bool playing = VoicePlaying();
    // The icon changes look on both edges, so it turns back to idle by itself when the voice ends.
    if (playing != iconPlaying_) {
        iconPlaying_ = playing;
        redraw_ = true;
    }
}

// ---------------------------------------------------------------------------------------
// Drawing handler

void CHistory::LayOut()
{
    const BacklogStore& store = game_.Backlog();
    CMessageWindow& window = game_.MessageWindow();
    const PageLook look = window.Look(false);
    const CDirectDrawSurface& systemWindow = window.SystemWindow();
    shownCount_ = 0;
    int y = 0;
    // Entries are laid out downward from position_ and stop at kShownMax or the end of the
    // backlog. An entry's text starts at 30 (when voiced) plus the plate height (when named).
    for (int i = 0; i < kShownMax && position_ + i < store.Count(); ++i) {
        const int slot = store.SlotOf(position_ + i);
        const TextPageView page = store.Slot(slot).Page();
        ShownEntry& entry = shown_[size_t(i)];
        entry.slot = slot;
        entry.voice.clear();
        // The icon plays the first non-empty voice name among the page's voice slots.
        for (int v = 0; v < text_page::kVoiceCount && entry.voice.empty(); ++v) entry.voice = page.VoiceName(v);
        const bool named = !page.Speaker().empty();
        entry.plateHeight = named ? window_layers::kPlateHeight : 0;
        const int top = (entry.voice.empty() ? 0 : kVoiceRoom) + entry.plateHeight;

        CDirectDrawSurface& surface = surfaces_[size_t(i)];
        // Drawn with its coverage, as the window's text layer is, so antialiased and shadowed
        // glyphs blend into the darkened scene.
        ClearSurface(surface);
        DrawPage(page, surface, kTextLeft, top, false, look, window.Renderer(), &window);
        // Without a plate for the speaker or a system window picture, the plate's room stays
        // empty.
        if (named && systemWindow.HasPixels()) {
            if (const auto plate = state_.FindNamePlate(page.Speaker()))
                CopyWithPlane(surface, 0, 0, systemWindow, plate->x, plate->y, window_layers::kPlateWidth,
                              window_layers::kPlateHeight);
        }
        entry.x = 0;
        entry.y = y;
        entry.height = top + page.TextBottom() + kEntryBottomMargin;
        shownCount_ = i + 1;
        // The entry that crosses the bottom is still counted and shown, cut by the screen; layout
        // stops after it.
        if (entry.y + entry.height > kScreenHeight) break;
        y += entry.height + kEntryGap;
    }
}

void CHistory::DrawScrollBar()
{
    const CDirectDrawSurface& picture = game_.MessageWindow().SystemWindow();
    // Without the system window picture neither the bar nor the voice icons are drawn.
    if (!picture.HasPixels()) return;
    for (const Button& button : kButtons) {
        const int sx = pressed_ == button.control ? kPressedPictureX : kPictureX;
        backBuffer_.Blt(kBarX, button.y, kButtonSize, kButtonSize, &picture, sx, button.pictureY, kKeyed);
    }
    const int sx = pressed_ == kThumb ? kPressedPictureX : kPictureX;
    const int top = ThumbTop(), length = ThumbLength();
    backBuffer_.Blt(kBarX, top, kBarWidth, kThumbCap, &picture, sx, kThumbTopCapY, kKeyed);
    // The body is drawn only when the thumb is longer than its two caps. With more than 516
    // messages the length is int(under 1 + 4) = 4, so only the caps show.
    if (length > 2 * kThumbCap)
        backBuffer_.StretchBlt(kBarX, top + kThumbCap, kBarWidth, length - 2 * kThumbCap, &picture, sx, kThumbBodyY,
                               kBarWidth, 1);
    backBuffer_.Blt(kBarX, top + length - kThumbCap, kBarWidth, kThumbCap, &picture, sx, kThumbBottomCapY, kKeyed);
}

void CHistory::Draw()
{
    // The whole screen is rebuilt, and only on frames that asked for it.
    if (!open_ || !redraw_) return;
    redraw_ = false;
    LayOut();

    backBuffer_.Blt(0, 0, kScreenWidth, kScreenHeight, &savedScene_, 0, 0, 0);
    const WindowSettings& settings = game_.MessageWindow().Settings();
    // An opaque window (alpha 255) gives no darkening; alpha 0 gives 128, and alpha 128 gives 127
    // * 128 / 255 = 63.
    const int darkening = (255 - std::clamp(settings.windowAlpha, 0, 255)) * 128 / 255;
    backBuffer_.TintAll(uint8_t(darkening), settings.windowRgb[0], settings.windowRgb[1], settings.windowRgb[2]);

    const CDirectDrawSurface& systemWindow = game_.MessageWindow().SystemWindow();
    for (int i = 0; i < shownCount_; ++i) {
        const ShownEntry& entry = shown_[size_t(i)];
        backBuffer_.Blt(entry.x, entry.y, kEntryWidth, kEntryHeight, &surfaces_[size_t(i)], 0, 0, kWithCoverage);
        if (entry.voice.empty() || !systemWindow.HasPixels()) continue;
        // The playing look is shown only for the entry whose voice this screen started, and only
        // while it plays.
        const int iconY = entry.slot == playingSlot_ && iconPlaying_ ? kVoicePlayingY : kVoiceIdleY;
        backBuffer_.Blt(entry.x + kVoiceIconInset, entry.y + entry.plateHeight + kVoiceIconInset, kVoiceIconSize,
                        kVoiceIconSize, &systemWindow, kVoiceIconX, iconY, kKeyed);
    }
    DrawScrollBar();
    backBuffer_.AddDirty(0, 0, kScreenWidth, kScreenHeight);
}
