/*
 * Reads the configuration line by line. The parser splits the text once, then Run takes each line
 * and Section matches it against known headers. Their handlers pull value lines through Take,
 * which also reports progress, and lines matching no header are skipped. Handlers write straight
 * into the caller's SetupConfig, and the first error recorded in error_ ends the loop while
 * keeping what came before. Equal picture lines share one slot, and with a source each new slot's
 * image is decoded during parsing.
 */
#include "install/data/ParseSetupConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "install/data/ConfigFields.h"

namespace {

// Only the four-character suffix .jpg, in any letter case, selects JPEG decoding; names shorter
// than four characters never do.
bool EndsWithJpg(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".jpg";
}

// Parsing state: the lines and the position of the next one to consume.
class ConfigParser {
public:
    ConfigParser(std::string_view text, SetupConfig& config, PagePictureSource* pictures,
                 const SetupParseProgress& progress)
        : lines_(SplitConfigLines(text)), config_(config), pictures_(pictures), progress_(progress)
    {
    }

    // Each pass consumes one line plus whatever value lines its handler takes; an unknown line
    // consumes only itself.
    SetupParseError Run()
    {
        while (next_ < lines_.size()) {
            const std::string_view line = Take();
            Section(line);
            if (error_.result != kSetupParsed)
                break;
        }
        return error_;
    }

private:
    std::string_view Take()
    {
        // Past the last line an empty view comes back and next_ stays put, so a header on the very
        // last line reads an empty value.
        const std::string_view line = next_ < lines_.size() ? lines_[next_] : std::string_view {};
        if (next_ < lines_.size())
            ++next_;
        // Progress is reported on every call, including calls past the end, with next_ already
        // advanced: taking the first of 40 lines reports (1, 40).
        if (progress_)
            progress_(next_, lines_.size());
        return line;
    }

    // Peeks at the next line without consuming it, so a handler can stop in front of a line that
    // belongs to the next section.
    bool NextLineIs(const std::function<bool(std::string_view)>& test) const
    {
        return next_ < lines_.size() && test(lines_[next_]);
    }

    // An empty line, or a line starting with '[', ends a list.
    static bool ContinuesList(std::string_view line) { return !line.empty() && line[0] != '['; }

    // "[DISC_NAME]"-like lists: one line, then more while the next one continues the list.
    template <class Handle>
    void List(Handle handle)
    {
        // The first value line is taken whatever it holds, even one that starts with '['.
        handle(Take());
        while (NextLineIs(ContinuesList))
            handle(Take());
    }

    SetupPoint Point()
    {
        ConfigFields f(Take());
        SetupPoint p;
        p.left = f.Decimal();
        p.top = f.Decimal();
        return p;
    }

    SetupSize Size()
    {
        ConfigFields f(Take());
        SetupSize s;
        s.width = f.Decimal();
        s.height = f.Decimal();
        return s;
    }

    SetupRect Rect()
    {
        ConfigFields f(Take());
        SetupRect r;
        r.left = f.Decimal();
        r.top = f.Decimal();
        r.width = f.Decimal();
        r.height = f.Decimal();
        return r;
    }

    int32_t Colour() { return ConfigFields(Take()).Hexadecimal(); }
    // A one-line text keeps its commas: "My, Game" is a title of its own.
    std::string TextLine() { return ConfigFields(Take()).Rest(); }

    SetupCheckBox CheckBox()
    {
        ConfigFields f(Take());
        SetupCheckBox box;
        box.left = f.Decimal();
        box.top = f.Decimal();
        box.fontHeight = f.Decimal();
        box.fontColor = f.Hexadecimal();
        box.caption = f.Text();
        box.file = f.Rest();
        return box;
    }

    void InstallSize()
    {
        const std::string_view text = Take();
        uint64_t bytes = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
        // The whole line must be an unsigned decimal number. "12345" gives 12345, while an empty
        // line, "12 MB", a sign or a value beyond 64 bits records the error with the line's text.
        if (text.empty() || ec != std::errc {} || end != text.data() + text.size()) {
            error_ = {kSetupBadInstallSize, std::string(text)};
            return;
        }
        config_.installSize = static_cast<double>(bytes);
    }

    void Files()
    {
        // Entry lines start with 0 or 1, the compressed flag; the first other line is left for Run
        // to treat as a header.
        while (NextLineIs([](std::string_view l) { return !l.empty() && (l[0] == '0' || l[0] == '1'); })) {
            ConfigFields f(Take());
            SetupFileEntry entry;
            entry.compressed = f.Decimal();
            entry.discIndex = f.Decimal();
            entry.source = f.Text();
            entry.destination = f.Text();
            config_.files.push_back(std::move(entry));
        }
    }

    void FreeRegistryData()
    {
        // Only lines beginning with STR or INT are values. The first field's prefix then picks the
        // kind: STR keeps the rest of the line, commas included, and INT reads one decimal.
        auto isValue = [](std::string_view l) { return l.substr(0, 3) == "STR" || l.substr(0, 3) == "INT"; };
        while (NextLineIs(isValue)) {
            ConfigFields f(Take());
            SetupRegistryValue value;
            value.kind = f.Text().substr(0, 3) == "STR" ? SetupRegistryValue::Kind::String
                                                        : SetupRegistryValue::Kind::Integer;
            value.name = f.Text();
            if (value.kind == SetupRegistryValue::Kind::String)
                value.text = f.Rest();
            else
                value.number = f.Decimal();
            config_.freeRegistryValues.push_back(std::move(value));
        }
    }

    void PageMessages(SetupPage& page)
    {
        // Labels continue until an empty line or the next header; each holds position, font
        // height, hex colour, hex style bits and, as text, the rest of the line.
        while (NextLineIs(ContinuesList)) {
            ConfigFields f(Take());
            SetupPageLabel label;
            label.left = f.Decimal();
            label.top = f.Decimal();
            label.fontHeight = f.Decimal();
            label.fontColor = f.Hexadecimal();
            label.style = f.Hexadecimal();
            label.text = f.Rest();
            page.labels.push_back(std::move(label));
        }
    }

    // The slot of an equal line already loaded, or a new slot with its picture loaded now.
    std::optional<int> Slot(std::vector<SetupPictureSlot>& slots, bool animation)
    {
        const std::string_view line = Take();
        // Slots are shared by exact line text: if pages 1 and 3 both give "10,20,bg.bmp", they get
        // the same index and the picture is loaded once.
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].line == line)
                return static_cast<int>(i);
        ConfigFields f(line);
        SetupPictureSlot slot;
        slot.line = std::string(line);
        slot.left = f.Decimal();
        slot.top = f.Decimal();
        if (animation) {
            slot.frameWidth = f.Decimal();
            slot.frameHeight = f.Decimal();
            slot.frameCount = f.Decimal();
        }
        slot.file = f.Rest();
        // The limit is checked before loading, so an eleventh distinct line fails without reading
        // its file; the page then gets no slot and Run stops.
        if (slots.size() >= kSetupSlotCount) {
            error_ = {kSetupTooManyPictures, slot.file};
            return std::nullopt;
        }
        // Without a source only the slot's fields are kept, and slot.picture stays empty.
        if (pictures_) {
            std::vector<uint8_t> bytes;
            if (!pictures_->Read(slot.file, bytes) ||
                !DecodePagePicture(bytes.data(), bytes.size(), EndsWithJpg(slot.file), slot.picture)) {
                error_ = {kSetupPictureUnreadable, slot.file};
                return std::nullopt;
            }
        }
        slots.push_back(std::move(slot));
        return static_cast<int>(slots.size() - 1);
    }

    // "[PAGE<n>_<suffix>]" with n from 1 to 10: the page index, or -1.
    static int PageSection(std::string_view line, std::string_view suffix)
    {
        // "[PAGE3_BG]" gives 2; page numbers 0 or above 10 match nothing, so such headers are
        // skipped.
        for (int n = 1; n <= kSetupPageCount; ++n)
            if (line == "[PAGE" + std::to_string(n) + "_" + std::string(suffix) + "]")
                return n - 1;
        return -1;
    }

    void Section(std::string_view line)
    {
        SetupConfig& c = config_;
        if (line == "[TITLE]") {
            c.title = TextLine();
        } else if (line == "[FILES]") {
            Files();
        } else if (line == "[DISC_NAME]") {
            List([&](std::string_view l) { c.discNames.push_back(ConfigFields(l).Rest()); });
        } else if (line == "[SHORT_CUT]" || line == "[START_MENU_ICON]") {
            auto& list = line == "[SHORT_CUT]" ? c.desktopShortcuts : c.startMenuShortcuts;
            List([&](std::string_view l) {
                ConfigFields f(l);
                SetupShortcut s;
                s.target = f.Text();
                s.name = f.Rest();
                list.push_back(std::move(s));
            });
        } else if (line == "[START_MENU_FOLDER]") {
            c.startMenuFolder = TextLine();
        } else if (line == "[INSTALL_FORM_SIZE]") {
            c.installFormSize = Size();
        } else if (line == "[UNINSTALL_FORM_SIZE]") {
            c.uninstallFormSize = Size();
        } else if (line == "[INSTALL_BUTTON_POS]") {
            c.installButtonPos = Point();
        } else if (line == "[UNINSTALL_BUTTON_POS]") {
            c.uninstallButtonPos = Point();
        } else if (line == "[FOLDER_POS]") {
            c.folderPos = Point();
        } else if (line == "[OPTION_POS]") {
            c.optionPos = Point();
        } else if (line == "[UNINST_OPTION_POS]") {
            c.uninstallOptionPos = Point();
        } else if (line == "[INSTALL_PROGRESS_BAR]") {
            c.installProgressBar = Rect();
        } else if (line == "[UNINSTALL_PROGRESS_BAR]") {
            c.uninstallProgressBar = Rect();
        } else if (line == "[INSTALL_COLOR]") {
            // This header also sets the progress bar's colour, so "[INSTALL_PROGRESS_BAR_COLOR]"
            // only takes effect when it comes after "[INSTALL_COLOR]"; the uninstall pair works
            // the same way.
            c.installColor = c.installProgressColor = Colour();
        } else if (line == "[INSTALL_PROGRESS_BAR_COLOR]") {
            c.installProgressColor = Colour();
        } else if (line == "[UNINSTALL_COLOR]") {
            c.uninstallColor = c.uninstallProgressColor = Colour();
        } else if (line == "[UNINSTALL_PROGRESS_BAR_COLOR]") {
            c.uninstallProgressColor = Colour();
        } else if (line == "[INSTALL_CHECKBOX_README]") {
            c.readmeCheckBox = CheckBox();
        } else if (line == "[INSTALL_CHECKBOX_EXEC]") {
            c.execCheckBox = CheckBox();
        } else if (line == "[INSTALL_DIR]") {
            c.installDirName = TextLine();
        } else if (line == "[INSTALL_SIZE]") {
            InstallSize();
        } else if (line == "[REG_HOME]") {
            c.productKey = TextLine();
        } else if (line == "[UNINST_OPTION_PUT]") {
            // Only the exact upper-case text ON turns the option on; any other line turns it off.
            c.uninstallOptionShown = Take() == "ON";
        } else if (line == "[WRITE_REG_HOME]") {
            const std::string_view root = Take();
            // Root names must match exactly; anything else leaves no registry root.
            c.freeRegistryRoot = root == "HKEY_CURRENT_USER"    ? SetupRegistryRoot::CurrentUser
                               : root == "HKEY_LOCAL_MACHINE" ? SetupRegistryRoot::LocalMachine
                                                              : SetupRegistryRoot::None;
        } else if (line == "[WRITE_REG_KEY]") {
            c.freeRegistryKey = TextLine();
        } else if (line == "[WRITE_REG_DATA]") {
            FreeRegistryData();
        } else if (int page = PageSection(line, "MESSAGE"); page >= 0) {
            PageMessages(c.pages[page]);
        } else if (int page = PageSection(line, "BG"); page >= 0) {
            c.pages[page].pictureSlot = Slot(c.pictureSlots, false);
        } else if (int page = PageSection(line, "ANIM"); page >= 0) {
            c.pages[page].animationSlot = Slot(c.animationSlots, true);
        }
    }

    // These are views into the caller's text, which has to outlive the parser.
    std::vector<std::string_view> lines_;
    size_t next_ = 0;
    SetupConfig& config_;
    PagePictureSource* pictures_;
    const SetupParseProgress& progress_;
    SetupParseError error_;
};

}  // namespace

// A final LF adds no empty line, while inner empty lines stay: "A\r\nB\r\n" gives A and B, and
// "A\n\nB" gives A, an empty line and B. A CR is dropped only right before an LF or at the very
// end of the text.
std::vector<std::string_view> SplitConfigLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

SetupParseError ParseSetupConfig(std::string_view text, SetupConfig& config, PagePictureSource* pictures,
                                 const SetupParseProgress& progress)
{
    // The parser is built and run in one expression, so its views and references never outlive
    // this call.
    return ConfigParser(text, config, pictures, progress).Run();
}
