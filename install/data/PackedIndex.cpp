/*
 * Reads the index of files packed into an installer executable at `start`. The layout is three
 * flag bytes and a text block with the configuration. When files are present, a text block of
 * CRLF-separated names follows, then one entry per name: a 32-bit little-endian length and that
 * many bytes. Only entry offsets are kept in memory; the other calls reopen the executable by
 * exePath to read sizes and bytes. Name lookup ignores single-byte letter case and which separator
 * is used.
 */
#include "install/data/PackedIndex.h"

#include "install/data/TextBlock.h"
#include "platform/AsciiCase.h"
#include "platform/Encoding.h"
#include "platform/Files.h"

namespace {

// Reads the five-byte header to learn the block's length, checks it against kMaxTextBlockLength
// and the bytes left before allocating, then passes the whole block to ReadTextBlock. `pos`
// advances only on success, by what that call consumed.
bool ReadBlock(platform::InputFile& file, uint64_t& pos, std::string& text)
{
    uint8_t head[5];
    if (!file.Seek(pos) || file.Size() - pos < sizeof head || !file.Read(head, sizeof head))
        return false;
    const uint32_t length = head[1] | uint32_t{head[2]} << 8 | uint32_t{head[3]} << 16 | uint32_t{head[4]} << 24;
    if (length > kMaxTextBlockLength || file.Size() - pos - sizeof head < length)
        return false;
    std::vector<uint8_t> block(sizeof head + length);
    std::copy(head, head + sizeof head, block.begin());
    if (!file.Read(block.data() + sizeof head, length))
        return false;
    size_t at = 0;
    if (!ReadTextBlock(block.data(), block.size(), at, text))
        return false;
    pos += at;
    return true;
}

// Letter case of single-byte letters aside, and either separator; the second byte of a
// Shift-JIS character is compared as it is.
bool SameName(std::string_view a, std::string_view b)
{
    // Folding never changes length, so different byte lengths can never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size();) {
        const size_t length = platform::SjisCharLengthByPair(a, i);
        if (length == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else {
            auto fold = [](char c) { return c == '/' ? '\\' : platform::LowerAscii(c); };
            if (fold(a[i]) != fold(b[i]))
                return false;
        }
        i += length;
    }
    return true;
}

uint32_t Get32(const uint8_t* p)
{
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

std::vector<std::string> SplitPackedList(std::string_view list)
{
    std::vector<std::string> names;
    while (!list.empty()) {
        // "a\r\nb" gives "a" and "b"; a trailing CRLF adds no empty name, but "a\r\n\r\nb" yields
        // an empty name between them.
        const size_t end = list.find("\r\n");
        if (end == std::string_view::npos) {
            names.emplace_back(list);
            break;
        }
        names.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 2);
    }
    return names;
}

PackedResult ReadPackedIndex(std::string_view exePath, uint64_t start, PackedIndex& index, std::string& configText)
{
    index = PackedIndex {};
    index.exePath = std::string(exePath);
    platform::InputFile file;
    if (!file.Open(exePath))
        return kPackedUnreadable;
    uint8_t head[3];
    // `start` is checked against the size first so the subtraction cannot wrap.
    if (start > file.Size() || file.Size() - start < sizeof head || !file.Seek(start) || !file.Read(head, sizeof head))
        return kPackedDamaged;
    index.fullPack = head[0];
    index.hasFiles = head[1];
    index.pictureCount = head[2];
    uint64_t pos = start + sizeof head;
    if (!ReadBlock(file, pos, configText))
        return kPackedDamaged;
    // With hasFiles other than 1 the index keeps no names or offsets, so every entry lookup finds
    // nothing.
    if (index.hasFiles != 1)
        return kPackedOk;
    std::string list;
    if (!ReadBlock(file, pos, list))
        return kPackedDamaged;
    index.names = SplitPackedList(list);
    // Walking stops at the first entry whose length field or data runs past the end of the file.
    // Names beyond it get no offset, so offsets can be shorter than names, and lookups bound
    // themselves by offsets.size().
    for (size_t i = 0; i < index.names.size(); ++i) {
        uint8_t size[4];
        if (file.Size() - pos < sizeof size || !file.Seek(pos) || !file.Read(size, sizeof size))
            break;
        const uint64_t bytes = Get32(size);
        if (file.Size() - pos - sizeof size < bytes)
            break;
        index.offsets.push_back(pos);
        pos += sizeof size + bytes;
    }
    return kPackedOk;
}

std::optional<size_t> FindPackedEntry(const PackedIndex& index, std::string_view name)
{
    for (size_t i = 0; i < index.offsets.size(); ++i)
        if (SameName(index.names[i], name))
            return i;
    return std::nullopt;
}

bool PackedEntryExtent(const PackedIndex& index, size_t entry, uint64_t& dataOffset, uint64_t& size)
{
    if (entry >= index.offsets.size())
        return false;
    platform::InputFile file;
    uint8_t field[4];
    if (!file.Open(index.exePath) || !file.Seek(index.offsets[entry]) || !file.Read(field, sizeof field))
        return false;
    dataOffset = index.offsets[entry] + sizeof field;
    size = Get32(field);
    // The stated size must fit in what the file holds after the length field, so callers can read
    // it in full.
    return file.Size() >= dataOffset && file.Size() - dataOffset >= size;
}

bool ReadPackedEntry(const PackedIndex& index, size_t entry, std::vector<uint8_t>& bytes)
{
    uint64_t offset = 0, size = 0;
    // Entries larger than kMaxExpandedEntry are refused before the buffer is sized.
    if (!PackedEntryExtent(index, entry, offset, size) || size > kMaxExpandedEntry)
        return false;
    platform::InputFile file;
    bytes.resize(size);
    return file.Open(index.exePath) && file.Seek(offset) && file.Read(bytes.data(), bytes.size());
}

uint64_t UninstallerCopyLength(const PackedIndex& index, uint64_t exeSize)
{
    // With a full pack, the copy ends at the first entry after the pictures, at its length field.
    // Otherwise, or when no such entry exists, it is the whole executable.
    if (index.fullPack != 1 || index.pictureCount >= index.offsets.size())
        return exeSize;
    return index.offsets[index.pictureCount];
}
