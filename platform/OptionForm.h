// The options form: a modal dialog of tabs, one page of controls at a time and a row of
// buttons. The game describes everything it shows (texts in Shift-JIS, values, tooltips,
// the preview's pixels) and hears back what the player does; the form only draws and
// reports. A back end shows it with its toolkit, or, where nobody can answer, logs it and
// closes it at once.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OptionControlKind {
    Label,
    CheckBox,
    ListBox,   // one column of texts, one row selected
    ListView,  // rows on their own colours, one column with a header
    TrackBar,
    EditBox,
    Button,
    Swatch,    // a rectangle of one colour
    Picture,   // `picture`, pixelWidth by pixelHeight
};

struct OptionControl {
    int id = 0;  // what events name it by; 0 for a label
    OptionControlKind kind = OptionControlKind::Label;
    // Caption of a check box, button or label; a track bar's name above it; a list view's
    // column header.
    std::string text;
    std::string tooltip;
    // Controls with the same row sit side by side, rows top to bottom; rows with the same
    // group caption are framed together under it.
    int row = 0;
    std::string group;
    bool enabled = true;
    // Check state (0 or 1), track position, or the selected row (-1 none).
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    // Words at the two ends of a track bar.
    std::string minimumText;
    std::string maximumText;
    std::string editText;
    std::vector<std::string> items;
    // List view rows: background as 0xRRGGBB; the text is drawn in the inverted colour.
    std::vector<uint32_t> itemColours;
    int columnWidth = 0;
    uint32_t colour = 0;  // a swatch's, 0xRRGGBB
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<uint32_t> picture;  // 0xRRGGBB, rows top first
};

struct OptionFormView {
    std::string caption;
    std::string fontFace;
    int fontPoints = 9;
    std::vector<std::string> tabs;
    // -1 for a page that no tab names; the tabs then stay as they are.
    int selectedTab = 0;
    // Changes whenever a page is shown anew: the form then builds the page's controls
    // again; otherwise it only brings their values up to date.
    int pageSerial = 0;
    std::vector<OptionControl> page;
    std::vector<OptionControl> buttons;
    // The button that closes without keeping anything; a form nobody answers presses it.
    int cancelButton = 0;
};

// What the player did, delivered while Run is in progress. Handlers may call Show, Close
// and PickColour on the form.
class OptionFormEvents {
public:
    virtual ~OptionFormEvents() = default;
    // A tab was clicked, also the one already selected.
    virtual void OnTabClicked(int tab) = 0;
    virtual void OnButtonClicked(int id) = 0;
    virtual void OnChecked(int id, bool on) = 0;
    virtual void OnTrackMoved(int id, int position) = 0;
    // The player changed the text of an edit box.
    virtual void OnEdited(int id, std::string_view text) = 0;
    // A list box row was selected.
    virtual void OnSelected(int id, int row) = 0;
    // A list view row was double-clicked.
    virtual void OnActivated(int id, int row) = 0;
    // The close box (or Escape).
    virtual void OnClosed() = 0;
};

class OptionForm {
public:
    static constexpr uint32_t kWhite = 0xFFFFFF;

    virtual ~OptionForm() = default;
    // The installed font families that can show Japanese, in the order the system lists
    // them, as Shift-JIS names (families without a Shift-JIS name are left out).
    virtual std::vector<std::string> JapaneseFontFamilies() = 0;
    // Shows `view` modally and reports to `events` until Close is called.
    virtual void Run(const OptionFormView& view, OptionFormEvents& events) = 0;
    // Inside Run: what the form shows from now on.
    virtual void Show(const OptionFormView& view) = 0;
    // Inside Run: the form closes and Run returns.
    virtual void Close() = 0;
    // The colour picker, modal, starting at `initial` with `custom` as its custom colours
    // (all 0xRRGGBB): true and `chosen` after OK.
    virtual bool PickColour(uint32_t initial, const std::array<uint32_t, 16>& custom, uint32_t& chosen) = 0;
};

}  // namespace platform
