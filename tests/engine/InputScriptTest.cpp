// The input file of scripted runs: each action's messages and frames, and the lines that
// are refused with their place in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/InputScript.h"

namespace {

// A flattened copy of one parsed event, so whole event lists can be compared with EXPECT_EQ and
// printed on a mismatch.
struct Expected {
    uint32_t frame;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Parses under the file name "in.txt", which is the prefix that error messages use. A parse
// failure is reported with its error text, and the events come back in the order the parser
// produced them.
std::vector<Expected> Parse(const std::string& text)
{
    std::vector<ScriptedInput> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript("in.txt", text, events, error)) << error;
    std::vector<Expected> out;
    for (const ScriptedInput& e : events) out.push_back({e.frame, e.msg.message, e.msg.wParam, e.msg.lParam});
    return out;
}

// EXPECT_EQ on the vectors needs this equality, and it compares all four fields.
bool operator==(const Expected& a, const Expected& b)
{
    return a.frame == b.frame && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// gtest uses this to print a mismatch. std::hex stays set after the frame is written, so the frame
// prints in decimal and the message and both parameters print in hex.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << "{" << e.frame << ", 0x" << std::hex << e.message << ", 0x" << e.wParam << ", 0x" << e.lParam << "}";
}

// The byte-order mark, comments, blank lines and CRLF endings are all ignored. A click becomes a
// button-down in its frame and a button-up one frame later, while down and up stay in the frame
// they name. A move while the left button is held carries MK_LBUTTON, and an X of -1 is packed as
// 0xFFFF.
TEST(InputScriptTest, ActionsBecomeTheWindowsMessages)
{
    const LPARAM at = MAKELPARAM(10, 20);
    // The lParam of each key-up is a repeat count of 1 with bits 30 and 31 set.
    const LPARAM up = static_cast<LPARAM>(0xC0000001u);
    // Wheel -2 becomes a delta of -240 (120 per notch) in the high word of wParam, with MK_CONTROL
    // because Control is held, and it reuses the last pointer position. Key names ignore case: f4
    // maps to VK_F1 + 3 and a maps to 'A'. MENU uses the WM_SYS messages with bit 29 set, and
    // close becomes SC_CLOSE.
    EXPECT_EQ(Parse("\xEF\xBB\xBF# a comment\r\n"
                    "1 move 10 20   # pointer first\r\n"
                    "\r\n"
                    "2 click 10 20\n"
                    "4 rclick 10 20\n"
                    "6 down 10 20\n"
                    "6 move -1 20\n"
                    "7 up -1 20\n"
                    "8 key RETURN\n"
                    "10 keydown CONTROL\n"
                    "10 wheel -2\n"
                    "11 keyup CONTROL\n"
                    "12 key f4\n"
                    "12 key a\n"
                    "14 key MENU\n"
                    "16 close\n"),
              (std::vector<Expected>{
                  {1, WM_MOUSEMOVE, 0, at},
                  {2, WM_LBUTTONDOWN, MK_LBUTTON, at},
                  {3, WM_LBUTTONUP, 0, at},
                  {4, WM_RBUTTONDOWN, MK_RBUTTON, at},
                  {5, WM_RBUTTONUP, 0, at},
                  {6, WM_LBUTTONDOWN, MK_LBUTTON, at},
                  {6, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0xFFFF, 20)},
                  {7, WM_LBUTTONUP, 0, MAKELPARAM(0xFFFF, 20)},
                  {8, WM_KEYDOWN, VK_RETURN, 1},
                  {9, WM_KEYUP, VK_RETURN, up},
                  {10, WM_KEYDOWN, VK_CONTROL, 1},
                  {10, WM_MOUSEWHEEL, MK_CONTROL | (WPARAM{static_cast<uint16_t>(-240)} << 16), MAKELPARAM(0xFFFF, 20)},
                  {11, WM_KEYUP, VK_CONTROL, up},
                  {12, WM_KEYDOWN, VK_F1 + 3, 1},
                  {12, WM_KEYDOWN, 'A', 1},
                  {13, WM_KEYUP, VK_F1 + 3, up},
                  {13, WM_KEYUP, 'A', up},
                  {14, WM_SYSKEYDOWN, VK_MENU, 1 | (LPARAM{1} << 29)},
                  {15, WM_SYSKEYUP, VK_MENU, up | (LPARAM{1} << 29)},
                  {16, WM_SYSCOMMAND, SC_CLOSE, 0},
              }));
}

// Every error names the file and line, and comment lines still count toward the line number.
// Frames may repeat but never go down. The wheel limit of 273 notches keeps 273 × 120 = 32760
// inside a signed 16-bit delta, whereas 274 would need 32880.
TEST(InputScriptTest, BadLinesAreRefusedWithFileAndLine)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"1 jump 1 2\n", "in.txt:1: unknown action 'jump'"},
        {"# c\n1 click 5\n", "in.txt:2: click needs X and Y"},
        {"1 move 1 2 3\n", "in.txt:1: move needs X and Y"},
        {"1 key\n", "in.txt:1: key needs a key name"},
        {"1 key ENTERR\n", "in.txt:1: unknown key name 'ENTERR'"},
        {"5 move 1 1\n4 move 1 1\n", "in.txt:2: frame 4 comes after frame 5"},
        {"0 close\n", "in.txt:1: the frame must be a whole number from 1"},
        {"x close\n", "in.txt:1: the frame must be a whole number from 1"},
        {"3\n", "in.txt:1: an action must follow the frame"},
        {"1 move 1 70000\n", "in.txt:1: X and Y must be whole numbers from -32768 to 65535"},
        {"1 wheel 0\n", "in.txt:1: wheel needs a nonzero number of notches from -273 to 273"},
        {"1 close now\n", "in.txt:1: close takes no arguments"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptedInput> events;
        std::string error;
        EXPECT_FALSE(ParseInputScript("in.txt", c.text, events, error)) << c.text;
        EXPECT_EQ(error, c.error);
        // Nothing is returned on a refusal, not even the events from lines that parsed before the
        // bad one.
        EXPECT_TRUE(events.empty());
    }
}

}  // namespace
