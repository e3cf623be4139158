/*
 * Reads a key=value table from an archive entry: the size is fetched and bounded first, the bytes
 * are read into a buffer with one extra zero, and the table parses them. Any of the three failures
 * shows a message box instead.
 */
#include "game/resources/ArchiveTable.h"

#include <string>
#include <vector>

#include "game/resources/CArchive.h"
#include "game/resources/CKeyValueTable.h"
#include "platform/Host.h"

bool LoadArchiveTable(const CArchive& archive, const char* name, CKeyValueTable& table)
{
    uint32_t size = 0;
    std::string failure;
    std::vector<char> text;
    if (!archive.GetSize(name, &size)) {
        failure = "\x82\xcc\x83\x54\x83\x43\x83\x59\x8e\xe6\x93\xbe\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "のサイズ取得が出来ませんでした。"
    } else if (size > CKeyValueTable::kMaxFileBytes) {
        failure = "\x82\xcc\x97\xcc\x88\xe6\x8a\x6d\x95\xdb\x82\xaa\x8f\x6f\x97\x88\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "の領域確保が出来ませんでした。"
    } else {
        // The extra zero byte leaves the text terminated; Parse still gets the entry's own size.
        text.assign(size_t{size} + 1, 0);
        if (!archive.Read(name, reinterpret_cast<uint8_t*>(text.data())))
            failure = "\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";  // "が読み込めませんでした。"
    }
    if (!failure.empty()) {
        // The message is the entry name followed directly by the failure text.
        MessageBoxA(nullptr, (name + failure).c_str(), "ERROR", MB_OK);
        return false;
    }
    table.Parse(text.data(), size);
    return true;
}
