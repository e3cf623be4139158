// Move-to-front coding over the 256 byte values, in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

void MoveToFrontEncode(uint8_t* bytes, size_t length);
void MoveToFrontDecode(uint8_t* bytes, size_t length);

// The forms of the coding: a word form for every processor and a vector form where the
// processor has one, giving the same bytes. The functions above use the last supported.
struct MoveToFrontCoder {
    const char* name;
    void (*encode)(uint8_t* bytes, size_t length);
    void (*decode)(uint8_t* bytes, size_t length);
};
std::vector<const MoveToFrontCoder*> SupportedMoveToFrontCoders();
