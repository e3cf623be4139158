/*
 * Lets the player edit a copy of the live system data in a modal form, one page at a time.
 * ShowOptionDialog copies live_ into working_, gathers the usable font families and runs the form,
 * with this object receiving its events. Each handler maps a control id on the current page to a
 * field of working_, stores a range-checked value and refreshes the view. Only the update button
 * copies working_ back into live_. After the form returns, the host applies menu checks, the
 * message window and volumes, and ends voice replay if the layer option changed. pageSerial_ rises
 * whenever a page is rebuilt, while Refresh leaves it unchanged.
 */
#include "game/persist/COptionDialog.h"

#include <algorithm>
#include <cstring>

#include "game/persist/CSaveData.h"
#include "game/persist/OptionDialogHost.h"
#include "game/persist/OptionPreview.h"

using namespace option_control;

namespace {

// An edit box's text as a signed decimal number; anything else reads as 0. Values beyond
// the int range saturate.
int64_t ReadSignedNumber(std::string_view text)
{
    size_t pos = 0;
    // "-42" reads as -42. "", "-" and "12a" all read as 0.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) pos = 1;
    if (pos == text.size()) return 0;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return 0;
        // Capping each step at 2^40 keeps value * 10 inside int64 for text of any length. Callers
        // clamp the result afterwards.
        value = std::min<int64_t>(value * 10 + (text[pos] - '0'), int64_t{1} << 40);
    }
    return negative ? -value : value;
}

// The largest position of the track bars on `page`.
int TrackMaximum(int page)
{
    // Track bars run from 0 to 10 on the message page, 0 to 100 on the sound page, and 0 to 255 on
    // any other page (the window colour bars).
    switch (page) {
    case option_page::kMessage: return 10;
    case option_page::kSound: return 100;
    default: return 255;
    }
}

std::array<uint32_t, 16> WhiteCustomColours()
{
    std::array<uint32_t, 16> colours;
    // All sixteen custom colour slots of the picker start white.
    colours.fill(platform::OptionForm::kWhite);
    return colours;
}

}  // namespace

COptionDialog::COptionDialog(CSaveData& saveData, CTextRenderer& renderer, platform::OptionForm& form,
                             OptionDialogHost& host)
    : saveData_(saveData), live_(saveData.System()), renderer_(renderer), form_(form), host_(host)
{
}

void COptionDialog::ShowOptionDialog(int page)
{
    working_ = live_;
    // Kept before editing, so Apply can tell whether the accepted copy changed the layer option.
    const int32_t layerOptionAtOpening = live_.layerOption;
    families_.clear();
    for (std::string& family : form_.JapaneseFontFamilies())
        // Vertical-writing faces start with "@"; a name must fit the record with its NUL.
        if (!family.empty() && family[0] != '@' && family.size() < SystemData::kFontNameSize)
            families_.push_back(std::move(family));
    accepted_ = false;
    // A page outside 1 to 4, for example 0 or 5, opens the font page.
    page_ = page >= option_page::kFont && page <= option_page::kWindow ? page : option_page::kFont;
    // A new serial tells the form that the page must be built anew, not just refreshed.
    ++pageSerial_;
    // The form calls the handlers below while it runs and returns after Close.
    form_.Run(View(), *this);
    // After cancel or the close box, accepted_ stays false, live_ is untouched and nothing is
    // applied.
    if (accepted_) Apply(layerOptionAtOpening);
}

platform::OptionFormView COptionDialog::View() const
{
    platform::OptionFormView view = OptionDialogFrame();
    // Tabs are 0-based. A page beyond the tabs selects no tab.
    view.selectedTab = page_ <= option_page::kTabCount ? page_ - 1 : -1;
    view.pageSerial = pageSerial_;
    FontPageContent font;
    // Families and the preview are built only for the font page. The preview is drawn from
    // working_, so it shows changes not yet accepted.
    if (page_ == option_page::kFont) {
        font.families = families_;
        font.preview = DrawOptionPreview(renderer_, working_, kOptionPreviewWidth, kOptionPreviewHeight);
    }
    view.page = BuildOptionPage(page_, working_, font);
    return view;
}

void COptionDialog::ShowPage(int page)
{
    page_ = page;
    ++pageSerial_;
    form_.Show(View());
}

void COptionDialog::Refresh()
{
    form_.Show(View());
}

void COptionDialog::Apply(int layerOptionAtOpening)
{
    host_.ApplyMenuChecks(live_);
    host_.RefreshMessageWindow();
    host_.ApplyVolumes();
    if (live_.layerOption != layerOptionAtOpening) host_.EndVoiceReplay();
}

void COptionDialog::OnTabClicked(int tab)
{
    // Tab 2 is page 3. Clicking the tab of the page already shown does not rebuild it.
    const int page = tab + 1;
    if (tab >= 0 && tab < option_page::kTabCount && page != page_) ShowPage(page);
}

void COptionDialog::OnButtonClicked(int id)
{
    switch (id) {
    case kUpdate:
        // The copy becomes live before Close, so Apply in ShowOptionDialog sees the accepted
        // values.
        live_ = working_;
        accepted_ = true;
        form_.Close();
        break;
    case kCancel:
        form_.Close();
        break;
    case kDefaults:
        // Progress fields survive the reset and speakers are reread. ShowPage then rebuilds the
        // current page from the reset copy.
        saveData_.ResetSystemData(working_, true);
        ShowPage(page_);
        break;
    case kReadColourButton:
        // The colour can be picked only while read colouring is switched on.
        if (page_ == option_page::kMessage && working_.readColourOn) PickReadColour();
        break;
    default:
        break;
    }
}

int32_t* COptionDialog::CheckSettingOf(int id)
{
    SystemData& w = working_;
    switch (page_) {
    case option_page::kFont:
        switch (id) {
        case kAntialias: return &w.antialias;
        case kShadow: return &w.shadow;
        case kBold: return &w.bold;
        case kOutline: return &w.outline;
        default: return nullptr;
        }
    case option_page::kMessage:
        return id == kAutoAdvance ? &w.autoAdvance : id == kReadColourOn ? &w.readColourOn : nullptr;
    case option_page::kSound:
        return id == kDuckBgm ? &w.duckBgmForVoice : nullptr;
    default:
        return id == kWindowShown ? &w.windowShown : nullptr;
    }
}

int32_t* COptionDialog::TrackSettingOf(int id)
{
    SystemData& w = working_;
    switch (page_) {
    case option_page::kMessage:
        switch (id) {
        case kTextSpeed: return &w.textSpeed;
        case kAutoSpeedNoVoice: return &w.autoSpeedNoVoice;
        case kAutoSpeedVoice: return &w.autoSpeedVoice;
        default: return nullptr;
        }
    case option_page::kSound:
        switch (id) {
        case kBgmVolume: return &w.bgmVolume;
        case kSeVolume: return &w.seVolume;
        case kVoiceVolume: return &w.voiceVolume;
        default: return nullptr;
        }
    case option_page::kWindow:
        switch (id) {
        case kRedTrack: return &w.windowRgb[0];
        case kGreenTrack: return &w.windowRgb[1];
        case kBlueTrack: return &w.windowRgb[2];
        case kAlphaTrack: return &w.windowAlpha;
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

int32_t* COptionDialog::EditSettingOf(int id)
{
    if (page_ != option_page::kWindow) return nullptr;
    switch (id) {
    case kRedEdit: return &working_.windowRgb[0];
    case kGreenEdit: return &working_.windowRgb[1];
    case kBlueEdit: return &working_.windowRgb[2];
    case kAlphaEdit: return &working_.windowAlpha;
    default: return nullptr;
    }
}

void COptionDialog::SetMutes(int id, bool on)
{
    const int32_t value = on ? 1 : 0;
    switch (id) {
    case kAllMute:
        // All-mute sets all three other mutes as well.
        working_.allMute = working_.bgmMute = working_.seMute = working_.voiceMute = value;
        return;
    case kBgmMute: working_.bgmMute = value; break;
    case kSeMute: working_.seMute = value; break;
    case kVoiceMute: working_.voiceMute = value; break;
    default: return;
    }
    // Turning one mute off clears all-mute, but turning one on never sets it. With all muted,
    // unchecking BGM leaves se and voice at 1 and allMute at 0.
    if (!on) working_.allMute = 0;
}

void COptionDialog::OnChecked(int id, bool on)
{
    // Speaker colours and the mutes are handled before the generic lookup. An id that matches
    // nothing returns without a refresh.
    if (page_ == option_page::kMessage && id == kSpeakerColoursOn)
        working_.speakerColoursOn = on ? 1 : 0;
    else if (page_ == option_page::kSound && (id == kAllMute || id == kBgmMute || id == kSeMute || id == kVoiceMute))
        SetMutes(id, on);
    else if (int32_t* setting = CheckSettingOf(id))
        *setting = on ? 1 : 0;
    else
        return;
    Refresh();
}

void COptionDialog::OnTrackMoved(int id, int position)
{
    int32_t* setting = TrackSettingOf(id);
    if (!setting) return;
    *setting = std::clamp(position, 0, TrackMaximum(page_));
    Refresh();
}

void COptionDialog::OnEdited(int id, std::string_view text)
{
    int32_t* setting = EditSettingOf(id);
    if (!setting) return;
    *setting = int32_t(std::clamp<int64_t>(ReadSignedNumber(text), 0, 255));
    Refresh();
}

void COptionDialog::OnSelected(int id, int row)
{
    // Rows outside the filtered family list are ignored.
    if (page_ != option_page::kFont || id != kFontList || row < 0 || size_t(row) >= families_.size()) return;
    // The name is cleared first. Families were kept only when shorter than kFontNameSize, so at
    // least one NUL follows the copied bytes.
    working_.fontName.fill('\0');
    std::memcpy(working_.fontName.data(), families_[size_t(row)].data(), families_[size_t(row)].size());
    Refresh();
}

void COptionDialog::OnActivated(int id, int row)
{
    // Activating a row past the listed speakers does nothing.
    if (page_ == option_page::kMessage && id == kSpeakerList && row >= 0 && row < ListedSpeakerCount(working_))
        PickSpeakerColour(row);
}

void COptionDialog::OnClosed()
{
    form_.Close();
}

void COptionDialog::PickSpeakerColour(int row)
{
    uint32_t chosen = 0;
    // The picker starts at white. If the choice is declined, the colour and the view stay as they
    // were.
    if (!form_.PickColour(platform::OptionForm::kWhite, WhiteCustomColours(), chosen)) return;
    working_.speakerColour[size_t(row)] = ColourRefOfRgb(chosen);
    Refresh();
}

void COptionDialog::PickReadColour()
{
    const std::array<uint8_t, 3>& rgb = working_.readRgb;
    uint32_t chosen = 0;
    // The stored bytes are packed as 0xRRGGBB: {255, 128, 0} becomes 0xFF8000. The chosen colour
    // is unpacked the same way below.
    if (!form_.PickColour((uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2], WhiteCustomColours(), chosen))
        return;
    working_.readRgb = {uint8_t(chosen >> 16), uint8_t(chosen >> 8), uint8_t(chosen)};
    Refresh();
}
