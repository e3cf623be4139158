/*
 * Plays a named picture sequence from a key-value table. LoadTable reads the table once. Start
 * looks up the picture count and each picture's entry, loads every picture, records their names
 * and shows the first. Any failure shows a coded error box and keeps no pictures. Each frame moves
 * on once the elapsed time passes the current picture's time, and counts loops at the last
 * picture. DrawEnd leaves the last picture on screen and frees them all.
 */
#include "game/effects/CInstantChangeEffect.h"

#include <string_view>

#include "game/base/CTimer.h"
#include "game/base/SjisText.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/resources/ArchiveTable.h"
#include "platform/Host.h"

namespace {
// Appended to the sequence name to form the key of its picture count.
constexpr const char* kCountSuffix = "_\x96\x87\x90\x94";  // "_枚数"

std::string Field(std::string_view text)
{
    // The field is cut to the length that SjisPrefixLength gives for kFieldBytes.
    return std::string(text.substr(0, SjisPrefixLength(text, CInstantChangeEffect::kFieldBytes)));
}
}  // namespace

CInstantChangeEffect::CInstantChangeEffect(const TransitionEnvironment& environment)
    : CTransitionEffect(environment), display_(environment.display)
{
}

int CInstantChangeEffect::LoadTable(const CArchive& scriptArchive)
{
    // Clearing first means a failed load leaves no entries from an earlier table.
    table_.Clear();
    return LoadArchiveTable(scriptArchive, kTableName, table_) ? 1 : 0;
}

void CInstantChangeEffect::ShowDefinitionError(const char* code)
{
    // "InstantChange.csvの定義に誤りがあります。0ｘ" and the code's two digits.
    const std::string text = std::string("InstantChange.csv\x82\xcc\x92\xe8\x8b\x60\x82\xc9\x8c\xeb\x82\xe8\x82\xaa"
                                         "\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42" "0\x82\x98") + code;
    // Shows a blocking message box with no owner window.
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
}

int CInstantChangeEffect::Start(CDirectDrawSurface* dest, const std::string& name, int loops)
{
    // Frees the pictures of any earlier run before the new sequence is read.
    ReleaseFrames();
    names_.clear();
    const std::string& countText = table_.Get(name + kCountSuffix);
    const int32_t count = ParseInt(countText);
    // A sequence without pictures has nothing to show and nothing to end on.
    if (countText.empty() || count <= 0) {
        ShowDefinitionError("00");
        return 0;
    }
    // Entries are keyed by the name, an underscore and the index; "op" with a count of 3 reads
    // "op_0", "op_1" and "op_2".
    for (int32_t i = 0; i < count; ++i) {
        const std::string value = table_.Get(name + "_" + std::to_string(i));
        // A missing entry discards the pictures loaded so far and reports code 02.
        if (value.empty()) {
            ReleaseFrames();
            ShowDefinitionError("02");
            return 0;
        }
        const std::vector<std::string_view> fields = CKeyValueTable::SplitList(value);
        Frame frame;
        frame.name = Field(fields[0]);
        // Without a second field the time is 0, so the picture is replaced at the first frame
        // after any time has passed.
        frame.time = fields.size() > 1 ? uint32_t(ParseInt(Field(fields[1]))) : 0;
        frame.picture = std::make_unique<CDirectDrawSurface>();
        // A picture that does not load discards the sequence and reports code 01.
        if (display_.LoadSurface(frame.picture.get(), frame.name.c_str(), CDirectDrawSurface::kSystemMemory) != 0) {
            ReleaseFrames();
            ShowDefinitionError("01");
            return 0;
        }
        frames_.push_back(std::move(frame));
    }
    // Names are recorded only after every picture has loaded.
    for (const Frame& frame : frames_) names_.push_back(frame.name);

    dest_ = dest;
    Begin(1);
    index_ = 0;
    // Every picture's time is measured from this moment, not from the previous picture.
    start_ = CTimer::GetTime();
    loops_ = loops;
    Show(0);
    return 1;
}

void CInstantChangeEffect::Show(size_t index)
{
    if (index < frames_.size()) CopyScreen(dest_, frames_[index].picture.get());
}

void CInstantChangeEffect::DrawFrame()
{
    if (frames_.empty()) {
        Finish();
        return;
    }
    // The current picture's time is when it gets replaced; with times 0, 500 and 1000, picture 1
    // appears after 0 ms and picture 2 after 500 ms.
    if (CTimer::GetTime() - start_ <= frames_[index_].time) return;
    if (index_ + 1 == frames_.size()) {
        // The clock runs on: on a repeat every time has passed, so the pictures follow one
        // a frame from the second on.
        if (loops_ > 0 && --loops_ == 0) {
            Finish();
            return;
        }
        index_ = 0;
        Show(frames_.size() - 1);
        return;
    }
    Show(++index_);
}

void CInstantChangeEffect::DrawEnd()
{
    // The last picture stays on the destination before the pictures are freed.
    if (!frames_.empty()) Show(frames_.size() - 1);
    ReleaseFrames();
}

void CInstantChangeEffect::ReleaseFrames()
{
    frames_.clear();
}
