// The save/load dialog's form: a list of numbered saves with check boxes and row colours, a
// thumbnail, a comment box, four sort radios and the buttons. The game keeps what the rows
// mean and hands the form plain texts (Shift-JIS, lines separated by CR LF) and states; the
// form reports what the player does through SaveLoadFormEvents while it runs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Win32.h"

namespace platform {

enum class SaveLoadControl {
    Thumbnail,
    Comment,     // the multi-line comment box
    SetComment,  // takes the comment box's text
    SortGroup,  // the frame around the sort radios
    SortImportance,
    SortNumber,
    SortColour,
    SortDate,
    List,
    Confirm,  // saves or loads, then closes
    Apply,    // saves and stays open
    Delete,
    Colour,
    Back,
};

enum class SaveLoadKey { Enter, Delete };

struct SaveLoadRow {
    std::string number;
    std::string date;
    std::string scene;
    // Background as a Windows colour value (red in the low byte); the text is drawn in its
    // inverse.
    uint32_t colour = 0xFFFFFF;
    bool checked = false;
    bool selected = false;
};

struct SaveLoadColumn {
    std::string heading;
    int width = 0;  // pixels
};

// Thumbnails are 128 x 96, three bytes a pixel (blue, green, red), rows top first.
inline constexpr int kSaveLoadThumbnailWidth = 128;
inline constexpr int kSaveLoadThumbnailHeight = 96;

class SaveLoadFormEvents {
public:
    virtual ~SaveLoadFormEvents() = default;
    // The player clicked or moved in the list: `current` is the row that was hit (-1 for
    // none), `selected` every selected row, top first.
    virtual void OnSelection(int current, const std::vector<int>& selected) = 0;
    virtual void OnCheckToggled(int row, bool checked) = 0;
    virtual void OnPressed(SaveLoadControl control) = 0;
    // Enter anywhere but in the comment box; Delete in the list.
    virtual void OnKey(SaveLoadKey key) = 0;
    virtual void OnCommentEdited(const std::string& text) = 0;
    // Escape or the window's close box.
    virtual void OnCloseRequested() = 0;
};

class SaveLoadForm {
public:
    virtual ~SaveLoadForm() = default;
    // What the form shows; kept between runs until changed. Changes made here never come
    // back as events.
    virtual void SetTitle(std::string_view text) = 0;
    virtual void SetText(SaveLoadControl control, std::string_view text) = 0;
    virtual void SetToolTip(SaveLoadControl control, std::string_view text) = 0;
    virtual void SetEnabled(SaveLoadControl control, bool enabled) = 0;
    virtual void SetShown(SaveLoadControl control, bool shown) = 0;
    // Ticks one of the four sort radios.
    virtual void SetSortTicked(SaveLoadControl radio) = 0;
    virtual void SetColumns(const std::vector<SaveLoadColumn>& columns) = 0;
    virtual void SetRows(const std::vector<SaveLoadRow>& rows) = 0;
    // Scrolls to `row` and gives it the keyboard focus.
    virtual void FocusRow(int row) = 0;
    // Null shows a blank picture.
    virtual void SetThumbnail(const uint8_t* pixels) = 0;
    virtual void SetComment(std::string_view text) = 0;
    // The colour picker, white preselected; false when the player cancelled.
    virtual bool PickColour(uint32_t& colour) = 0;

    // Shows the form modally over `owner` until Close; events arrive meanwhile.
    virtual void Run(HWND owner, SaveLoadFormEvents& events) = 0;
    virtual void Close() = 0;
};

}  // namespace platform
