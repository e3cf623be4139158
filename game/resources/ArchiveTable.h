// Reads a key=value table that the game needs from an archive entry, telling the player
// which of its three failures stopped it.
#pragma once

class CArchive;
class CKeyValueTable;

// Adds the entry's lines to `table`. False after a message box naming the entry when its
// size cannot be had, it is too large to hold, or it cannot be read.
bool LoadArchiveTable(const CArchive& archive, const char* name, CKeyValueTable& table);
