// Move-to-front coding over the 256 byte values, in place.
#pragma once
#include <cstddef>
#include <cstdint>

void MoveToFrontEncode(uint8_t* bytes, size_t length);
void MoveToFrontDecode(uint8_t* bytes, size_t length);
