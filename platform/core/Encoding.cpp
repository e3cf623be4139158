#include "platform/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// One conversion descriptor per thread and direction: iconv_t keeps shift state, so it
// must never be shared between threads, and opening one per call costs a table lookup.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (usable())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns the number of input bytes left when iconv
    // stopped at a bad or incomplete sequence (0 when everything was converted).
    size_t Convert(std::string_view in, std::string& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        while (inLeft > 0) {
            size_t used = out.size();
            out.resize(used + std::max<size_t>(inLeft * 3, 16));
            char* outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.resize(out.size() - outLeft);
            if (result != static_cast<size_t>(-1))
                break;
            if (errno != E2BIG)
                return inLeft;
        }
        return 0;
    }

private:
    iconv_t cd_;
};

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Length of the (possibly broken) UTF-8 sequence starting at `pos`, at least 1.
size_t Utf8SequenceLength(std::string_view text, size_t pos)
{
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t expected = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    size_t length = 1;
    while (length < expected && pos + length < text.size() &&
           (static_cast<unsigned char>(text[pos + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Runs `converter` over `in`, replacing each sequence it refuses with `replacement`;
// `skip` says how many bytes a refused sequence takes.
template <typename SkipFn>
std::string ConvertReplacing(Converter& converter, std::string_view in, std::string_view replacement, SkipFn skip)
{
    std::string out;
    out.reserve(in.size() * 3 / 2);
    size_t pos = 0;
    while (pos < in.size()) {
        size_t left = converter.usable() ? converter.Convert(in.substr(pos), out) : in.size() - pos;
        if (left == 0)
            break;
        pos = in.size() - left;
        // Without a converter, ASCII still passes; everything else is replaced.
        if (!converter.usable() && static_cast<unsigned char>(in[pos]) < 0x80) {
            out += in[pos++];
            continue;
        }
        out += replacement;
        pos += skip(in, pos);
    }
    return out;
}

constexpr unsigned char kEscapeLead = 0xF0;
constexpr unsigned char kEscapeTrailFirst = 0x80;

void AppendEscaped(std::string& out, std::string_view bytes)
{
    for (char ch : bytes) {
        unsigned value = static_cast<unsigned char>(ch) - 0x80u;  // every escaped byte is 0x80 or more
        out += static_cast<char>(kEscapeLead + (value >> 6));
        out += static_cast<char>(kEscapeTrailFirst + (value & 0x3F));
    }
}

bool IsEscape(std::string_view sjis, size_t pos)
{
    if (pos + 1 >= sjis.size())
        return false;
    unsigned char lead = static_cast<unsigned char>(sjis[pos]);
    unsigned char trail = static_cast<unsigned char>(sjis[pos + 1]);
    return (lead == kEscapeLead || lead == kEscapeLead + 1) && trail >= kEscapeTrailFirst &&
           trail < kEscapeTrailFirst + 0x40;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    if (IsAscii(sjis))
        return std::string(sjis);
    thread_local Converter decoder("UTF-8", "CP932");
    return ConvertReplacing(decoder, sjis, "\xEF\xBF\xBD", SjisCharLengthByPair);
}

std::string Utf8ToSjis(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter encoder("CP932", "UTF-8");
    return ConvertReplacing(encoder, utf8, "?", Utf8SequenceLength);
}

std::string Utf8ToSjisLossless(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter encoder("CP932", "UTF-8");
    thread_local Converter decoder("UTF-8", "CP932");
    std::string out;
    std::string sjis, back;
    for (size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            out += utf8[pos++];
            continue;
        }
        const std::string_view character = utf8.substr(pos, Utf8SequenceLength(utf8, pos));
        pos += character.size();
        sjis.clear();
        back.clear();
        // Kept only when it converts back to itself and is not one of the escapes.
        const bool kept = encoder.usable() && decoder.usable() && encoder.Convert(character, sjis) == 0 &&
                          !sjis.empty() && !IsEscape(sjis, 0) && decoder.Convert(sjis, back) == 0 && back == character;
        if (kept)
            out += sjis;
        else
            AppendEscaped(out, character);
    }
    return out;
}

std::string SjisToUtf8Lossless(std::string_view sjis)
{
    std::string out;
    size_t start = 0;
    for (size_t pos = 0; pos < sjis.size();) {
        if (!IsEscape(sjis, pos)) {
            pos += SjisCharLengthByPair(sjis, pos);
            continue;
        }
        out += SjisToUtf8(sjis.substr(start, pos - start));
        unsigned value = (static_cast<unsigned char>(sjis[pos]) - kEscapeLead) << 6 |
                         (static_cast<unsigned char>(sjis[pos + 1]) - kEscapeTrailFirst);
        out += static_cast<char>(0x80 + value);
        pos += 2;
        start = pos;
    }
    return out + SjisToUtf8(sjis.substr(start));
}

std::string WithControlEscapes(std::string_view utf8, bool escapeBackslashes)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' && escapeBackslashes) {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
