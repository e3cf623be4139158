/*
 * Formats an install size as a label: unknown sizes show the unknown text, sizes from 1024 MiB up
 * show GiB and smaller ones show MiB, each with one decimal. Digits are truncated, not rounded:
 * 1610612736 bytes is 1536 MiB, which gives 1 and 15 % 10 = 5, so "1.5 GBytes"; 1023.99 MiB shows
 * as "1023.9 MBytes".
 */
#include "install/data/InstallSizeText.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kPrefix = "\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x83\x54\x83\x43\x83\x59\x81\x46";  // "インストールサイズ："

std::string Truncated(double value)
{
    return std::to_string(static_cast<int64_t>(std::trunc(value)));
}

}  // namespace

std::string InstallSizeText(std::optional<double> bytes)
{
    if (!bytes)
        return std::string(kPrefix) + "\x95\x73\x96\xbe";  // "不明"
    const double megabytes = *bytes / 1024 / 1024;
    if (megabytes >= 1024)
        return kPrefix + Truncated(megabytes / 1024) + "." +
               std::to_string(static_cast<int64_t>(std::trunc(megabytes * 10 / 1024)) % 10) + " GBytes";
    return kPrefix + Truncated(megabytes) + "." +
           std::to_string(static_cast<int64_t>(std::trunc(megabytes * 10)) % 10) + " MBytes";
}
