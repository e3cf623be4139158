// A minimal 64-bit ELF image: header, one program header and two section headers, with a
// section's contents reaching furthest. ImageSize() is where the image ends.
#pragma once
#include <cstdint>
#include <vector>

constexpr size_t kElfImageSize = 64 + 56 + 2 * 64 + 300;

inline void PutLe(std::vector<uint8_t>& out, size_t at, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline std::vector<uint8_t> ElfImage()
{
    std::vector<uint8_t> elf(kElfImageSize, 0);
    elf[0] = 0x7F;
    elf[1] = 'E';
    elf[2] = 'L';
    elf[3] = 'F';
    elf[4] = 2;  // 64-bit
    elf[5] = 1;  // little-endian
    PutLe(elf, 32, 64, 8);       // program headers
    PutLe(elf, 40, 120, 8);      // section headers
    PutLe(elf, 54, 56, 2);
    PutLe(elf, 56, 1, 2);
    PutLe(elf, 58, 64, 2);
    PutLe(elf, 60, 2, 2);
    PutLe(elf, 64 + 8, 0, 8);    // the segment covers the headers
    PutLe(elf, 64 + 32, 120, 8);
    const size_t section = 120 + 64;
    PutLe(elf, section + 4, 1, 4);       // contents
    PutLe(elf, section + 24, 248, 8);
    PutLe(elf, section + 32, 300, 8);
    return elf;
}
