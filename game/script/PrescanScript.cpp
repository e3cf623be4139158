/*
 * Prescanner walks the text once, front to back, with one position pos_ and a source-line counter
 * that only LineEnd advances. Each TopLevelStep looks at the character at pos_ and hands it to the
 * construct it starts: a line end, a comment, a label, a command, a speaker name or a text run.
 * Each handler consumes its whole construct before it returns. Commands, names and text runs are
 * appended to lines_ in order. A label records lines_.Count(), so it points at the next logical
 * line to be appended. PrescanScript clears every output first, so each call replaces the earlier
 * results.
 */
#include "game/script/PrescanScript.h"

#include <string>

#include "game/base/SjisText.h"
#include "platform/Encoding.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

class Prescanner {
public:
    Prescanner(std::string_view text, ScriptLines& lines, LabelTable& labels,
               std::vector<UnterminatedConstruct>* unterminated)
        : text_(text), lines_(lines), labels_(labels), unterminated_(unterminated) {}

    void Run()
    {
        while (pos_ < text_.size()) {
            if (!TopLevelStep()) return;
        }
    }

private:
    // Past the end this returns '\0', so lookahead at pos_ + 1 needs no separate bounds check.
    char At(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }
    bool IsOneByte(char c) const { return At(pos_) == c && platform::SjisCharLengthByLead(text_, pos_) == 1; }
    bool AtSpeakerOpen() const
    {
        return static_cast<unsigned char>(At(pos_)) == kSjisBracketLead &&
               static_cast<unsigned char>(At(pos_ + 1)) == kSpeakerOpenTrail;
    }

    // Consumes a CR and the LF after it, counting the source line.
    void LineEnd()
    {
        ++pos_;
        // CR LF counts as one source line, and so does a lone CR.
        if (At(pos_) == kLF) ++pos_;
        ++sourceLine_;
    }

    // Steps over one whole character, counting source lines for CRs crossed.
    void Advance()
    {
        if (At(pos_) == kCR) {
            LineEnd();
            return;
        }
        pos_ += platform::SjisCharLengthByLead(text_, pos_);
    }

    // Returns false when the scan ends (an unterminated block comment).
    bool TopLevelStep()
    {
        const char c = At(pos_);
        if (c == kCR) {
            LineEnd();
        } else if (c == '/' && At(pos_ + 1) == '/') {
            while (pos_ < text_.size() && At(pos_) != kCR) pos_ += platform::SjisCharLengthByLead(text_, pos_);
        } else if (c == '/' && At(pos_ + 1) == '*') {
            return BlockComment();
        } else if (IsOneByte('[')) {
            Label();
        } else if (IsOneByte('<')) {
            Command();
        } else if (AtSpeakerOpen()) {
            SpeakerName();
        } else {
            TextRun();
        }
        return true;
    }

    void CutOff(UnterminatedConstruct::Kind kind, int startLine)
    {
        if (unterminated_) unterminated_->push_back({kind, startLine});
    }

    bool BlockComment()
    {
        const int startLine = sourceLine_;
        pos_ += 2;
        while (pos_ < text_.size()) {
            if (At(pos_) == '*' && At(pos_ + 1) == '/') {
                pos_ += 2;
                return true;
            }
            Advance();
        }
        // The false return stops Run, so nothing after the open comment is scanned.
        CutOff(UnterminatedConstruct::Kind::BlockComment, startLine);
        return false;
    }

    void Label()
    {
        const int startLine = sourceLine_;
        // start is just past '[', so the stored name excludes both brackets. A name may cross line
        // ends because Advance counts CRs.
        const size_t start = ++pos_;
        while (pos_ < text_.size()) {
            if (IsOneByte(']')) {
                // Count() is the index the next appended line will get, so the label leads to the
                // line that follows it. If the name already exists, Add keeps the first
                // definition.
                labels_.Add(text_.substr(start, pos_ - start), lines_.Count(), startLine);
                ++pos_;
                return;
            }
            Advance();
        }
        // Cut off by the end of the text: dropped.
        CutOff(UnterminatedConstruct::Kind::Label, startLine);
    }

    void Command()
    {
        const int startLine = sourceLine_;
        // start includes '<', and the appended text includes the closing '>'. A '>' inside
        // parentheses does not end the command: "<If(a>b),L>" ends at its last '>'. Parentheses do
        // not nest, so a single ')' clears the flag.
        const size_t start = pos_++;
        bool inParentheses = false;
        while (pos_ < text_.size()) {
            if (platform::SjisCharLengthByLead(text_, pos_) == 1) {
                const char c = At(pos_);
                if (c == '(') inParentheses = true;
                else if (c == ')') inParentheses = false;
                else if (c == '>' && !inParentheses) {
                    ++pos_;
                    lines_.Append(text_.substr(start, pos_ - start), startLine);
                    return;
                }
            }
            Advance();
        }
        // Cut off by the end of the text: dropped.
        CutOff(UnterminatedConstruct::Kind::Command, startLine);
    }

    void SpeakerName()
    {
        const int startLine = sourceLine_;
        const size_t start = pos_;
        // Skips the two-byte opening bracket.
        pos_ += 2;
        while (pos_ < text_.size()) {
            // close is tested before Advance, so the closing bracket is consumed and included in
            // the line.
            const bool close = static_cast<unsigned char>(At(pos_)) == kSjisBracketLead &&
                               static_cast<unsigned char>(At(pos_ + 1)) == kSpeakerCloseTrail;
            Advance();
            if (close) break;
        }
        // An unterminated name still becomes a line.
        lines_.Append(text_.substr(start, pos_ - start), startLine);
    }

    // A run of text: it continues over line ends until a character that starts another
    // construct; the first character is taken whatever it is (a lone '/').
    void TextRun()
    {
        // The first character is appended unconditionally. Without it, a lone '/' would stop the
        // run at once without moving pos_, and TopLevelStep would route back to TextRun forever.
        run_.clear();
        AppendCharToRun();
        while (pos_ < text_.size()) {
            if (At(pos_) == kCR) {
                // The text before the CR becomes a line under the current source line, before
                // LineEnd counts the next one. An empty run is skipped, so a blank line adds
                // nothing.
                if (!run_.empty()) lines_.Append(run_, sourceLine_);
                run_.clear();
                LineEnd();
                continue;
            }
            if (IsOneByte('<') || IsOneByte('[') || IsOneByte('/')) {
                // '/' ends the run even when no comment follows; the next step then starts a new
                // run with it.
                lines_.Append(run_, sourceLine_);
                return;
            }
            if (AtSpeakerOpen()) {
                if (!run_.empty()) lines_.Append(run_, sourceLine_);
                return;
            }
            AppendCharToRun();
        }
        // The end of the text also ends the run.
        lines_.Append(run_, sourceLine_);
    }

    void AppendCharToRun()
    {
        const size_t length = platform::SjisCharLengthByLead(text_, pos_);
        // Bytes past the longest line are dropped here already, so a huge line costs
        // no more memory than a full one.
        if (run_.size() + length <= ScriptLines::kMaxLineBytes) run_.append(text_.substr(pos_, length));
        pos_ += length;
    }

    std::string_view text_;
    ScriptLines& lines_;
    LabelTable& labels_;
    std::vector<UnterminatedConstruct>* unterminated_;
    size_t pos_ = 0;
    // Source lines count from 1.
    int sourceLine_ = 1;
    std::string run_;
};

}  // namespace

void PrescanScript(std::string_view text, ScriptLines& lines, LabelTable& labels,
                   std::vector<UnterminatedConstruct>* unterminated)
{
    lines.Clear();
    labels.Clear();
    // A vector that is passed in is emptied as well, so it holds only this scan's constructs.
    if (unterminated) unterminated->clear();
    Prescanner(text, lines, labels, unterminated).Run();
}
