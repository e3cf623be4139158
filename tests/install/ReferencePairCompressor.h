// The compressor's rule written plainly, byte by byte, without any shortcut: move-to-front
// with a list search, then byte-pair encoding scanning the whole pair table and block for
// every pair. The fast compressor must give the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint8_t> ReferenceCompress(const uint8_t* bytes, size_t length);
