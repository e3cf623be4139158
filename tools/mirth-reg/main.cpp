// mirth-reg: sets and reads values of the registry store that `game` and `install` share.
// Command-line texts are UTF-8; the store keeps Shift-JIS in the lossless form that paths
// use, so a folder such as "José" comes back as it went in.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Registry.h"

namespace {

// Printed to standard output with status 0 for --help, and appended to the "wrong arguments"
// error.
const char kHelp[] =
    "Usage:\n"
    "  mirth-reg set-string ROOT KEY VALUE DATA\n"
    "  mirth-reg set-dword ROOT KEY VALUE NUMBER\n"
    "  mirth-reg get ROOT KEY VALUE\n"
    "ROOT is HKEY_CURRENT_USER (HKCU) or HKEY_LOCAL_MACHINE (HKLM); KEY is a backslash\n"
    "path such as 'Software\\Hollin\\Korvaldis_t'. The store is in $MIRTH_REGISTRY_DIR when\n"
    "set, else in the user's configuration folder. Errors go to standard error, status 1.\n";

// Returns 1 so that each command can end with return Fail(...).
int Fail(const std::string& problem)
{
    std::cerr << "mirth-reg: " << problem << "\n";
    return 1;
}

// Matching is case-sensitive; on an unknown name, root is left untouched and false is returned.
bool ParseRoot(const std::string& text, platform::RegistryRoot& root)
{
    if (text == "HKEY_CURRENT_USER" || text == "HKCU") root = platform::RegistryRoot::CurrentUser;
    else if (text == "HKEY_LOCAL_MACHINE" || text == "HKLM") root = platform::RegistryRoot::LocalMachine;
    else return false;
    return true;
}

// Base 0 accepts 0x for hex and a leading 0 for octal, so "0x10" gives 16 and "010" gives 8.
// Trailing text such as "12abc" fails the used check. An empty text throws inside stoull before
// text[0] is read, and the catch turns the throw into false.
bool ParseDword(const std::string& text, uint32_t& out)
{
    try {
        size_t used = 0;
        const unsigned long long value = std::stoull(text, &used, 0);
        if (used != text.size() || value > UINT32_MAX || text[0] == '-') return false;
        out = static_cast<uint32_t>(value);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kHelp;
        return 0;
    }
    // get takes four words (command, ROOT, KEY, VALUE) and the set commands five. An unknown
    // command with five words passes this check, has its root parsed, and fails only at the end.
    const size_t operands = args.empty() ? 0 : (args[0] == "get" ? 4 : 5);
    if (operands == 0 || args.size() != operands) return Fail("wrong arguments\n\n" + std::string(kHelp));
    platform::RegistryRoot root;
    if (!ParseRoot(args[1], root)) return Fail("unknown root " + args[1]);
    // KEY and VALUE names use the same lossless conversion as the data, so a name written by set
    // is found again by get.
    const std::string key = platform::Utf8ToSjisLossless(args[2]);
    const std::string value = platform::Utf8ToSjisLossless(args[3]);
    platform::RegistryStore store;

    if (args[0] == "set-string") {
        if (!store.WriteString(root, key, value, platform::Utf8ToSjisLossless(args[4]))) return Fail("cannot write " + args[3]);
        return 0;
    }
    if (args[0] == "set-dword") {
        uint32_t number = 0;
        if (!ParseDword(args[4], number)) return Fail("not a 32-bit number: " + args[4]);
        if (!store.WriteDword(root, key, value, number)) return Fail("cannot write " + args[3]);
        return 0;
    }
    if (args[0] == "get") {
        std::string text;
        uint32_t number = 0;
        // The string reading is tried first and the DWORD second; a number prints in decimal.
        if (store.ReadString(root, key, value, text)) std::cout << platform::SjisToUtf8Lossless(text) << "\n";
        else if (store.ReadDword(root, key, value, number)) std::cout << number << "\n";
        else return Fail(args[3] + " is not set");
        return 0;
    }
    return Fail("unknown command " + args[0]);
}
