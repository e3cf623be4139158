/*
 * Turns a scripted-input file into timed window messages. ParseInputScript cuts the text into
 * lines, drops comments, splits each line into words and checks the frame, then passes the action
 * and its arguments to a single InputBuilder. That builder keeps the cursor position, the held
 * mouse buttons and Control and Shift across the whole file, and appends each message to the
 * caller's vector. Key names are resolved by VirtualKeyFromName. The first bad line empties the
 * vector; otherwise the vector is stably sorted by frame at the end.
 */
#include "game/engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Key-message lParam bits: 29 is the context code set for Alt, 30 the previous key state, 31 the
// transition state; a release sets both 30 and 31.
constexpr LPARAM kAltContext = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleasing = static_cast<LPARAM>(uint32_t{1} << 31);
// One wheel notch is 120 in a WM_MOUSEWHEEL delta (the standard WHEEL_DELTA).
constexpr int kWheelNotch = 120;

// Spaces and tabs separate words; runs of them, or leading and trailing ones, produce no empty
// words.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) words.push_back(line.substr(start, pos - start));
    }
    return words;
}

// The whole word must be the number: from_chars accepts a leading '-' but not '+' or spaces, so
// "+5" and "5x" are refused, as is anything outside low..high.
std::optional<int64_t> ParseNumber(std::string_view word, int64_t low, int64_t high)
{
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// Builds the messages of one file, keeping the buttons and modifiers held so far so that
// mouse messages carry them as the window's own would.
class InputBuilder {
public:
    explicit InputBuilder(std::vector<ScriptedInput>& out) : out_(out) {}

    // Empty on success, otherwise what is wrong with the line.
    std::string Line(uint32_t frame, const std::vector<std::string_view>& args, std::string_view action)
    {
        if (action == "move" || action == "down" || action == "up" || action == "click" || action == "rclick") {
            if (args.size() != 2) return std::string(action) + " needs X and Y";
            const auto x = ParseNumber(args[0], -32768, 65535);
            const auto y = ParseNumber(args[1], -32768, 65535);
            if (!x || !y) return "X and Y must be whole numbers from -32768 to 65535";
            // X goes in the low word and Y in the high word; a negative value keeps its
            // two's-complement bits, so -1 becomes 65535, which reads back as -1 when taken as
            // signed.
            point_ = MAKELPARAM(static_cast<uint16_t>(*x), static_cast<uint16_t>(*y));
            if (action == "move") Mouse(frame, WM_MOUSEMOVE);
            else if (action == "down") Button(frame, WM_LBUTTONDOWN, MK_LBUTTON, true);
            else if (action == "up") Button(frame, WM_LBUTTONUP, MK_LBUTTON, false);
            else if (action == "click") Click(frame, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
            else Click(frame, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
            return {};
        }
        if (action == "key" || action == "keydown" || action == "keyup") {
            if (args.size() != 1) return std::string(action) + " needs a key name";
            const WPARAM key = VirtualKeyFromName(args[0]);
            if (key == 0) return "unknown key name '" + std::string(args[0]) + "'";
            if (action != "keyup") Key(frame, key, true);
            // A plain key releases on the next frame; keydown only presses and keyup only
            // releases, so a modifier can stay held across later lines.
            if (action != "keydown") Key(action == "key" ? frame + 1 : frame, key, false);
            return {};
        }
        if (action == "wheel") {
            if (args.size() != 1) return "wheel needs a number of notches";
            // The range keeps notches times 120 inside a signed 16-bit delta: 32768/120 and
            // 32767/120 both truncate to 273, and 273 notches give 32760.
            const auto notches = ParseNumber(args[0], -(32768 / kWheelNotch), 32767 / kWheelNotch);
            if (!notches || *notches == 0) return "wheel needs a nonzero number of notches from -273 to 273";
            // The delta reaches the high word through int16 and then uint16: -1 notch gives -120,
            // stored as 0xFF88. The low word carries the buttons and modifiers currently held.
            const auto delta = static_cast<uint16_t>(static_cast<int16_t>(*notches * kWheelNotch));
            // The wheel message uses the position of the last mouse line, or 0 before any mouse
            // line.
            Add(frame, WM_MOUSEWHEEL, MouseState() | (WPARAM{delta} << 16), point_);
            return {};
        }
        if (action == "close") {
            if (!args.empty()) return "close takes no arguments";
            // The window receives the close command through the system menu and gets no
            // coordinates.
            Add(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
            return {};
        }
        return "unknown action '" + std::string(action) + "'";
    }

private:
    void Add(uint32_t frame, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ScriptedInput input;
        input.frame = frame;
        input.msg.message = message;
        input.msg.wParam = wParam;
        input.msg.lParam = lParam;
        out_.push_back(input);
    }
    // Only Control and Shift are tracked as modifiers; a held Alt never shows in the mouse flags.
    WPARAM MouseState() const { return buttons_ | (control_ ? MK_CONTROL : 0) | (shift_ ? MK_SHIFT : 0); }
    void Mouse(uint32_t frame, UINT message) { Add(frame, message, MouseState(), point_); }
    void Button(uint32_t frame, UINT message, WPARAM bit, bool down)
    {
        // The held set changes before the message is built, so a down message already includes its
        // own button bit and an up message has it cleared.
        buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
        Mouse(frame, message);
    }
    void Click(uint32_t frame, UINT downMessage, UINT upMessage, WPARAM bit)
    {
        Button(frame, downMessage, bit, true);
        // The release of a click lands one frame after the press.
        Button(frame + 1, upMessage, bit, false);
    }
    void Key(uint32_t frame, WPARAM key, bool down)
    {
        if (key == VK_CONTROL) control_ = down;
        if (key == VK_SHIFT) shift_ = down;
        const bool system = key == VK_MENU;
        // Repeat count 1 goes in the low bits; Alt is sent as WM_SYSKEYDOWN or WM_SYSKEYUP with
        // the context bit set.
        LPARAM lParam = 1 | (system ? kAltContext : 0);
        if (!down) lParam |= kWasDown | kReleasing;
        const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        Add(frame, message, key, lParam);
    }

    std::vector<ScriptedInput>& out_;
    LPARAM point_ = 0;
    WPARAM buttons_ = 0;
    bool control_ = false;
    bool shift_ = false;
};

}  // namespace

WPARAM VirtualKeyFromName(std::string_view given)
{
    std::string name(given);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A single letter or digit is its own virtual-key code, because those codes equal the
    // uppercase ASCII values; "a" therefore gives 'A'.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<WPARAM>(name[0]);
    static constexpr struct {
        const char* name;
        WPARAM key;
    } kNames[] = {
        {"RETURN", VK_RETURN}, {"SPACE", VK_SPACE}, {"ESCAPE", VK_ESCAPE}, {"CONTROL", VK_CONTROL},
        {"SHIFT", VK_SHIFT},   {"MENU", VK_MENU},   {"TAB", VK_TAB},       {"BACK", VK_BACK},
        {"UP", VK_UP},         {"DOWN", VK_DOWN},   {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},
        {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},   {"HOME", VK_HOME},     {"END", VK_END},
        {"INSERT", VK_INSERT}, {"DELETE", VK_DELETE}, {"PAUSE", VK_PAUSE},
    };
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.key;
    // F1 to F12 map onto the consecutive VK_F codes; "F01" passes as F1, while F0, F13 and "F+1"
    // fall through to 0.
    if (name.size() >= 2 && name[0] == 'F') {
        if (const auto n = ParseNumber(std::string_view(name).substr(1), 1, 12))
            return VK_F1 + static_cast<WPARAM>(*n - 1);
    }
    // A 0 result makes Line report an unknown key name.
    return 0;
}

bool ParseInputScript(std::string_view fileName, std::string_view text, std::vector<ScriptedInput>& events,
                      std::string& error)
{
    events.clear();
    // A leading UTF-8 byte order mark is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    InputBuilder builder(events);
    // Starts at the smallest legal frame, so the first line only has to pass the range check.
    uint32_t lastFrame = 1;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After the last line pos passes the end, so a final line without a newline is still read.
        pos = end + 1;
        // Blank and comment-only lines still count, so the error positions match the file.
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        // The CR is removed after the comment is cut, so CRLF files parse the same as LF files.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        std::string message;
        // The top bound is one below the uint32 maximum, so the frame + 1 used for releases cannot
        // wrap.
        const auto frame = ParseNumber(words[0], 1, 0xFFFFFFFE);
        if (!frame) message = "the frame must be a whole number from 1";
        else if (*frame < lastFrame) message = "frame " + std::to_string(*frame) + " comes after frame " +
                                               std::to_string(lastFrame);
        else if (words.size() < 2) message = "an action must follow the frame";
        else message = builder.Line(static_cast<uint32_t>(*frame), {words.begin() + 2, words.end()}, words[1]);
        if (!message.empty()) {
            error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + message;
            events.clear();
            return false;
        }
        // Equal frames are allowed, so "5 click 1 1" followed by "5 key A" leaves the release on
        // frame 6 ahead of the key press on frame 5 until the final sort.
        lastFrame = static_cast<uint32_t>(*frame);
    }
    // Releases due on the next frame may precede what later lines put on this one.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return true;
}
