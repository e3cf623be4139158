#include "install/data/MoveToFront.h"

#include <array>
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
    for (size_t i = position; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = value;
}

}  // namespace

void MoveToFrontEncode(uint8_t* bytes, size_t length)
{
    auto list = IdentityList();
    for (size_t i = 0; i < length; ++i) {
        size_t position = 0;
        while (list[position] != bytes[i])
            ++position;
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
