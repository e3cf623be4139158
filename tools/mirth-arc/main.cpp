// mirth-arc: builds, lists and unpacks the game's content archives.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "game/engine/ProductDefinition.h"
#include "platform/ByteCount.h"
#include "platform/Encoding.h"
#include "platform/headless/HeadlessHost.h"
#include "tools/mirth-arc/ArcCommands.h"

namespace {

// Printed to stdout for --help and, after a problem, to stderr by Usage.
const char kHelp[] =
    "Usage:\n"
    "  mirth-arc pack [--key K] [--compress] ARCHIVE [FILE...]\n"
    "      Packs the files under their base names (UTF-8 names become Shift-JIS entry\n"
    "      names of at most 32 bytes; names differing only in A-Z case collide).\n"
    "      --compress stores every entry LZSS-compressed; otherwise entries are stored\n"
    "      as they are, and an empty file cannot be stored.\n"
    "      A FILE whose name holds a backslash is refused.\n"
    "  mirth-arc list [--key K] ARCHIVE\n"
    "      Prints one line per entry: position, name, unpacked size, stored size\n"
    "      (tab-separated, in directory order; a later duplicate hides an earlier one).\n"
    "      Control characters and backslashes in names are written as \\xNN and \\\\.\n"
    "  mirth-arc extract [--key K] [-C DIR] [--max-output BYTES] ARCHIVE [NAME...]\n"
    "      Writes the named entries (all without names) into DIR (default: the current\n"
    "      folder). Names are looked up like the game does, ignoring A-Z case. Entries\n"
    "      whose names are not plain file names are skipped; damaged entries (data\n"
    "      outside the archive, a compressed stream that ends early) are reported by\n"
    "      name. Either gives exit status 1 after the other entries are written.\n"
    "      Extraction stops before writing more than BYTES in all (default: 16 times\n"
    "      the archive's size, which only entries sharing their data can pass).\n"
    "\n"
    "The directory is scrambled with the key K, by default the product's archive key;\n"
    "--key '' means a plain directory. Errors go to standard error with exit status 1.\n";

// Returns 1 so callers can return it straight away as the exit status.
int Usage(const std::string& problem)
{
    std::cerr << "mirth-arc: " << problem << "\n\n" << kHelp;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command");
    // --help is honoured here and also anywhere later among the options.
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kHelp;
        return 0;
    }
    // Message boxes of the reader have nowhere to go: the commands report on stderr.
    platform::HeadlessHost host;
    const std::string command = args[0];
    // The product key is turned into UTF-8 so it is handled like a --key value, then converted
    // back to Shift-JIS below. "--key ''" replaces it with an empty key.
    std::string key = platform::SjisToUtf8(Product().archiveKey);
    std::string folder = ".";
    bool compress = false;
    uint64_t maxOutput = 0;
    std::vector<std::string> operands;
    // Options and operands may be mixed: "extract a.arc -C out x.bin" gives operands a.arc and
    // x.bin.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--key" || arg == "-C") {
            // The next argument is taken as the value even if it starts with '-'.
            if (i + 1 == args.size()) return Usage(arg + " needs a value");
            (arg == "--key" ? key : folder) = args[++i];
        } else if (arg == "--max-output" && command == "extract") {
            if (i + 1 == args.size() || !platform::ParseByteCount(args[i + 1], maxOutput))
                return Usage("--max-output needs a positive number of bytes");
            // Skips the value that was just parsed.
            ++i;
        } else if (arg == "--compress" && command == "pack") {
            compress = true;
        } else if (arg == "--") {
            // Everything after "--" is an operand, so names starting with '-' can be given.
            operands.insert(operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("unknown option " + arg);
        } else {
            operands.push_back(arg);
        }
    }
    const std::string sjisKey = platform::Utf8ToSjis(key);
    // The limit applies to the key's length in Shift-JIS bytes, after conversion.
    if (sjisKey.size() > 255) return Usage("the key is longer than 255 bytes");
    // This runs before the command is checked, so an unknown command with no operands is reported
    // as "no archive named".
    if (operands.empty()) return Usage("no archive named");
    const std::string archive = operands.front();
    const std::vector<std::string> rest(operands.begin() + 1, operands.end());

    // With no FILE operands, pack writes an archive with no entries.
    if (command == "pack") return PackArchive(archive, rest, sjisKey, compress, std::cerr);
    if (command == "list") {
        if (!rest.empty()) return Usage("list takes one archive");
        return ListArchive(archive, sjisKey, std::cout, std::cerr);
    }
    if (command == "extract") return ExtractArchive(archive, sjisKey, folder, rest, std::cerr, maxOutput);
    // Only reached when none of the three commands matched.
    return Usage("unknown command " + command);
}
