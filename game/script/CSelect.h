// The hit areas of a choice on the screen: up to five text rows with their states, and the
// sixteen key colours of a picture choice with the mask picture whose colour under the
// pointer names the entry. Rows are drawn and hit-tested at the same rectangles.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/ScriptContextLayout.h"

class CDirectDrawManager;
class CMessageWindow;
class CTextRenderer;
class ScriptContext;
struct WindowSettings;

// Bounds included on every side.
struct ChoiceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class CSelect {
public:
    static constexpr int kRows = script_layout::kChoiceCount;
    static constexpr int kKeys = script_layout::kMaskChoiceCount;
    enum RowState : int { kNone = 0, kShown = 1, kSelectable = 2 };
    // Row geometry.
    static constexpr int kRowLeft = 24;
    static constexpr int kRowRight = 776;
    static constexpr int kRowHeight = 75;
    static constexpr int kRowWidth = 752;
    // Row looks in the system window picture.
    static constexpr int kRowNormalY = 281;
    static constexpr int kRowHighlightY = 356;
    static constexpr int kCaptionCell = 18;

    explicit CSelect(CDirectDrawManager& display) : display_(display) {}

    // Counts the captions into choiceCount, gives each captioned entry its row (selectable
    // when it has a label), appends the captions to the current page and hands the page to
    // the backlog.
    void LayoutChoices(ScriptContext& context, CMessageWindow& window);
    // The rows and choiceCount alone, for a save read during a text choice: its page holds
    // the captions already.
    void PlaceRows(ScriptContext& context);
    // The key colours of the picture-choice entries in use; maskChoiceCount := their number.
    void RegisterMaskChoices(ScriptContext& context);
    // The mask picture from the picture archive, replacing the previous one. 0 on success.
    int LoadMask(std::string_view image);
    // Forgets rows and keys (a story ends or a choice was taken).
    void Clear();

    // The first selectable row containing the point, or -1.
    int HitRow(int x, int y) const;
    std::optional<ChoiceRect> RowRect(int index) const;
    // The entry whose key colour the mask shows at the point, or -1 (also outside the mask).
    int HitMask(int x, int y) const;
    int RowStateOf(int index) const;

    int FirstSelectableRow() const;
    // The selectable row before (step -1) or after (+1) `current`, wrapping; from no row the
    // first selectable one. -1 when none is selectable.
    int StepRow(int current, int step) const;

    // The label of row `index` or picture entry `entry` (the jump target), empty when it
    // cannot be chosen.
    std::string_view RowLabel(const ScriptContext& context, int index) const;
    std::string_view MaskLabel(const ScriptContext& context, int entry) const;

    // Draws every laid-out row from the system window picture with its caption; the
    // highlighted row (-1 none) in its own look.
    void DrawRows(const ScriptContext& context, CDirectDrawSurface& target, const CDirectDrawSurface& systemWindow,
                  int highlighted, CTextRenderer& renderer, const WindowSettings& settings) const;

    // Top of row `index` when `count` captions are shown.
    static int RowTop(int index, int count) { return 32 + kRowHeight * index + 185 - 37 * count; }

private:
    struct Row {
        ChoiceRect rect;
        int state = kNone;
    };
    struct Key {
        uint8_t rgb[3] = {0, 0, 0};
        int entry = -1;
    };

    CDirectDrawManager& display_;
    std::array<Row, kRows> rows_{};
    std::array<Key, kKeys> keys_{};
    CDirectDrawSurface mask_;
};
