/*
 * Formats a free-space byte count for the wizard label, truncating to one decimal rather than
 * rounding.
 */
#include "install/wizard/FreeSpaceText.h"

std::string FreeSpaceText(std::optional<uint64_t> bytes)
{
    std::string text = "\x8b\xf3\x82\xab\x97\x65\x97\xca\x81\x46";  // "空き容量："
    if (!bytes)
        return text + "\x95\x73\x96\xbe";  // "不明"
    const double megabytes = static_cast<double>(*bytes) / 1024 / 1024;
    // Example: 12,884,901,888 bytes are 12288 MB, which is at least 10240. That gives 12 and
    // (12288*10/1024)%10 = 0, so the text is 12.0 GBytes.
    if (megabytes >= 10240)
        return text + std::to_string(static_cast<uint64_t>(megabytes / 1024)) + "." +
               std::to_string(static_cast<uint64_t>(megabytes * 10 / 1024) % 10) + " GBytes";
    return text + std::to_string(static_cast<uint64_t>(megabytes)) + "." +
           std::to_string(static_cast<uint64_t>(megabytes * 10) % 10) + " MBytes";
}
