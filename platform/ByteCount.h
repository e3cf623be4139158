// A byte count given on a command line: decimal digits only, positive, below 10^19.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

inline bool ParseByteCount(const std::string& text, uint64_t& out)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19)
        return false;
    out = std::stoull(text);
    return out > 0;
}

}  // namespace platform
