// Feeds arbitrary bytes to the input-file reader of scripted runs: it accepts or refuses
// with a message, and what it accepts is in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ScriptedInput> events;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ParseInputScript("fuzz", text, events, error)) {
        if (error.rfind("fuzz:", 0) != 0 || !events.empty()) std::abort();
        return 0;
    }
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].frame < events[i - 1].frame) std::abort();
    return 0;
}
