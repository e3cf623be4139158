// Where the training screen puts its pictures and numbers, and which item lies under the
// pointer: items 1 to 10 are the rows of the command list, item 12 the end button.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace training_layout {

struct Box {
    int x, y, width, height;
};

inline constexpr Box kDateBox{70, 78, 120, 60};
inline constexpr Box kStaminaPanel{438, 75, 130, 210};
inline constexpr Box kParameterPanel{70, 146, 130, 210};
inline constexpr Box kCommandList{438, 156, 130, 210};
inline constexpr Box kEndButton{438, 372, 130, 36};

// Numbers: "%3d", one character every 13 pixels, in a 24-pixel cell.
inline constexpr int kNumberPitch = 13;
inline constexpr int kNumberCell = 24;
inline constexpr int kStaminaX = 518;
inline constexpr int kStaminaY = 116;
inline constexpr int kParameterX = 150;
inline constexpr std::array<int, 6> kParameterY = {154, 186, 218, 250, 282, 314};

// The date box's two lines, centred in the box at a 24-pixel cell: the date text is four
// one-byte and two two-byte characters wide, the weekday three two-byte characters.
inline constexpr int kDateTextX = 82;
inline constexpr int kDateTextY = 84;
inline constexpr int kWeekdayX = 94;
inline constexpr int kWeekdayY = 108;

inline constexpr int kCommandRows = 10;
inline constexpr int kEndItem = 12;
// The command number SEL_PID receives for the end button.
inline constexpr int32_t kEndCommand = 11;

// Screen rows of the command list: a row spans [top, bottom) and the pointer selects it
// strictly inside; the command picture holds the row kCommandList.y higher.
struct Row {
    int top, bottom;
};
inline constexpr std::array<Row, kCommandRows> kRows = {{
    {161, 175}, {176, 192}, {210, 224}, {224, 240}, {240, 256},
    {258, 272}, {272, 288}, {288, 304}, {306, 320}, {320, 336},
}};

// The item under (x, y): 1 to 10 for a command row, kEndItem for the end button, else 0.
// Whether an item is offered is the caller's question.
int ItemAt(int x, int y);
// The command number of item 1 to 10 (0, 1, then 3 to 10: there is no command 2) or of the
// end button (kEndCommand).
int32_t CommandOfItem(int item);

}  // namespace training_layout
