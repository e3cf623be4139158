/*
 * Finds where the data packed behind an executable begins by working out how far its ELF image
 * reaches. ElfImageEnd reads the file header through an ElfReader, then walks the program and
 * section header tables and widens the end to cover each range they describe. FindTrailer runs it
 * on a file and keeps the result only when bytes are left after it. ElfFields reads little-endian
 * fields at either 32-bit or 64-bit offsets, and End bounds-checks each range against the file
 * size.
 */
#include "install/data/FindTrailer.h"

#include <algorithm>
#include <vector>

#include "platform/Files.h"

namespace {

constexpr uint32_t kSectionNoBits = 8;
// More entries than any real executable has; a larger count is damage.
constexpr uint64_t kMaxTableEntries = 1u << 16;

class ElfFields {
public:
    ElfFields(const uint8_t* bytes, bool is64) : bytes_(bytes), is64_(is64) {}
    // Fields are assembled byte by byte in little-endian order, so the result does not depend on
    // the host's byte order; the caller supplies the offset and width for each class.
    uint64_t Get(size_t offset32, size_t offset64, size_t size32, size_t size64) const
    {
        const size_t offset = is64_ ? offset64 : offset32;
        const size_t size = is64_ ? size64 : size32;
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= uint64_t{bytes_[offset + i]} << (8 * i);
        return value;
    }

private:
    const uint8_t* bytes_;
    bool is64_;
};

// `offset` + `size` when it fits in the file, else none.
std::optional<uint64_t> End(uint64_t offset, uint64_t size, uint64_t fileSize)
{
    // The check is written so that offset + size cannot overflow: with fileSize 1000, offset 900
    // and size 200, 200 > 100 gives none.
    if (offset > fileSize || size > fileSize - offset)
        return std::nullopt;
    return offset + size;
}

class FileElfReader : public ElfReader {
public:
    explicit FileElfReader(platform::InputFile& file) : file_(file) {}
    uint64_t Size() const override { return file_.Size(); }
    bool ReadAt(uint64_t offset, void* buffer, size_t size) override
    {
        return file_.Seek(offset) && file_.Read(buffer, size);
    }

private:
    platform::InputFile& file_;
};

}  // namespace

std::optional<uint64_t> ElfImageEnd(ElfReader& file)
{
    const uint64_t fileSize = file.Size();
    uint8_t ident[64] {};
    // 52 bytes is the 32-bit header size. Up to 64 bytes are read, enough for either class, and
    // the class is checked against the real size below.
    if (fileSize < 52 || !file.ReadAt(0, ident, std::min<uint64_t>(fileSize, sizeof ident)))
        return std::nullopt;
    // The magic number must match, and ident[5] must be 1 (little-endian data), because ElfFields
    // reads only little-endian fields.
    if (ident[0] != 0x7F || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F' || ident[5] != 1)
        return std::nullopt;
    const bool is64 = ident[4] == 2;
    if (!is64 && ident[4] != 1)
        return std::nullopt;
    const uint64_t headerSize = is64 ? 64 : 52;
    if (fileSize < headerSize)
        return std::nullopt;
    const ElfFields header(ident, is64);
    // Header fields at the standard ELF offsets: the program and section table offsets, then the
    // size and count of their entries.
    const uint64_t phoff = header.Get(28, 32, 4, 8);
    const uint64_t shoff = header.Get(32, 40, 4, 8);
    const uint64_t phentsize = header.Get(42, 54, 2, 2);
    const uint64_t phnum = header.Get(44, 56, 2, 2);
    const uint64_t shentsize = header.Get(46, 58, 2, 2);
    const uint64_t shnum = header.Get(48, 60, 2, 2);
    const uint64_t minPh = is64 ? 56 : 32;
    const uint64_t minSh = is64 ? 64 : 40;
    // Entries smaller than the standard entry size would make the field reads below run past the
    // entry buffer; counts are capped at 65536, so size × count stays far below 64-bit overflow.
    if ((phnum && phentsize < minPh) || (shnum && shentsize < minSh) || phnum > kMaxTableEntries ||
        shnum > kMaxTableEntries)
        return std::nullopt;

    // The image is at least the ELF header itself; extend only ever raises end, and it reports
    // false when a range runs past the file.
    uint64_t end = headerSize;
    auto extend = [&](uint64_t offset, uint64_t size) {
        const auto e = End(offset, size, fileSize);
        if (e)
            end = std::max(end, *e);
        return e.has_value();
    };
    std::vector<uint8_t> entry;
    if (phnum) {
        if (!extend(phoff, phentsize * phnum))
            return std::nullopt;
        entry.resize(phentsize);
        for (uint64_t i = 0; i < phnum; ++i) {
            if (!file.ReadAt(phoff + i * phentsize, entry.data(), entry.size()))
                return std::nullopt;
            const ElfFields ph(entry.data(), is64);
            // Each program header's file offset and file size (p_offset, p_filesz) must lie inside
            // the file and widens the end.
            if (!extend(ph.Get(4, 8, 4, 8), ph.Get(16, 32, 4, 8)))
                return std::nullopt;
        }
    }
    if (shnum) {
        if (!extend(shoff, shentsize * shnum))
            return std::nullopt;
        entry.resize(shentsize);
        for (uint64_t i = 0; i < shnum; ++i) {
            if (!file.ReadAt(shoff + i * shentsize, entry.data(), entry.size()))
                return std::nullopt;
            const ElfFields sh(entry.data(), is64);
            // Sections of type 8 (SHT_NOBITS) take no bytes in the file, so their offset and size
            // are ignored; every other section must fit in the file.
            if (sh.Get(4, 4, 4, 4) != kSectionNoBits && !extend(sh.Get(16, 24, 4, 8), sh.Get(20, 32, 4, 8)))
                return std::nullopt;
        }
    }
    return end;
}

std::optional<uint64_t> FindTrailer(std::string_view exePath)
{
    platform::InputFile file;
    if (!file.Open(exePath))
        return std::nullopt;
    FileElfReader reader(file);
    const auto end = ElfImageEnd(reader);
    // An image reaching exactly to the file's end leaves nothing behind it, so no trailer is
    // reported.
    if (!end || *end >= file.Size())
        return std::nullopt;
    return end;
}
