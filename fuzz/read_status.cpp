// Feeds arbitrary bytes to the kidoku.dat reader, then looks names up and reads and sets
// flags all over the table it accepted, and writes it back. Nothing may read or write
// outside the buffer, and the written image must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/persist/ReadStatusTable.h"
#include "platform/headless/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::HeadlessHost host;
    ReadStatusTable table("wren");
    if (!table.Parse(std::vector<uint8_t>(data, data + size))) return 0;
    table.FindScript("main.txt");
    const int count = table.EntryCount();
    for (int script = -1; script <= count && script < 64; ++script)
        for (int ordinal : {-1, 0, 1, 2, 1000, 1 << 30}) {
            table.MarkRead(script, ordinal, 1);
            table.IsRead(script, ordinal);
        }
    ReadStatusTable again("wren");
    if (!again.Parse(table.FileImage()) || again.Buffer() != table.Buffer()) std::abort();
    return 0;
}
