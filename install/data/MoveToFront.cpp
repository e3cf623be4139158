#include "install/data/MoveToFront.h"

#include <array>
#include <cstring>
#include <numeric>

namespace {

std::array<uint8_t, 256> IdentityList()
{
    std::array<uint8_t, 256> list {};
    std::iota(list.begin(), list.end(), uint8_t{0});
    return list;
}

void MoveToFront(std::array<uint8_t, 256>& list, size_t position)
{
    const uint8_t value = list[position];
    std::memmove(list.data() + 1, list.data(), position);
    list[0] = value;
}

}  // namespace

void MoveToFrontEncode(uint8_t* bytes, size_t length)
{
    auto list = IdentityList();
    for (size_t i = 0; i < length; ++i) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(list.data(), bytes[i], list.size()));
        const size_t position = static_cast<size_t>(found - list.data());
        MoveToFront(list, position);
        bytes[i] = static_cast<uint8_t>(position);
    }
}

void MoveToFrontDecode(uint8_t* bytes, size_t length)
{
    auto list = IdentityList();
    for (size_t i = 0; i < length; ++i) {
        const size_t position = bytes[i];
        bytes[i] = list[position];
        MoveToFront(list, position);
    }
}
