// The rows of the save list and their order: one row a save number, with the texts the list
// shows, the row colour and the protect mark; sorted in place by one of four keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/persist/SaveHeader.h"

struct SaveListRow {
    int number = 0;
    // A save's header was read for this number.
    bool used = false;
    std::string date;
    std::string scene;
    // A Windows colour value: red in the low byte.
    uint32_t colour = SaveHeader::kWhite;
    bool protect = false;
    bool selected = false;
};

// The sort keys as the system data stores them.
enum class SaveSortKey { Number = 0, Date = 1, Importance = 2, Colour = 3 };

// The hue of the hue-saturation-value model in whole degrees, 0 to 359; grey has hue 0.
int HueDegrees(uint32_t colour);

// Exchange sort: each row from the top is compared with every later one and the two swap
// when the later belongs first. Saved rows come before empty ones for every key but the
// number. Ascending means: numbers up, newest date first, protected first, hue up.
void SortSaveRows(std::vector<SaveListRow>& rows, SaveSortKey key, bool descending);
