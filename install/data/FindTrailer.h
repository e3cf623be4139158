// Where the packed data behind an executable starts: the end of its ELF image (the largest
// end among the ELF header, program headers and their file ranges, section contents and
// the section header table). Nothing behind the image means no packed data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<uint64_t> FindTrailer(std::string_view exePath);

// Random access to an executable's bytes.
class ElfReader {
public:
    virtual ~ElfReader() = default;
    virtual uint64_t Size() const = 0;
    virtual bool ReadAt(uint64_t offset, void* buffer, size_t size) = 0;
};
// The end of the ELF image in `file`; none when it is no valid ELF file or its tables
// point past the file's end.
std::optional<uint64_t> ElfImageEnd(ElfReader& file);
