/*
 * Hit-tests the training screen's pointer and maps items to command numbers.
 */
#include "game/script/TrainingLayout.h"

namespace training_layout {

int ItemAt(int x, int y)
{
    if (x > 474 && x <= 563) {
        // A border y such as 224 lies strictly inside no row, so it gives 0.
        for (int i = 0; i < kCommandRows; ++i)
            if (y > kRows[size_t(i)].top && y < kRows[size_t(i)].bottom) return i + 1;
    }
    if (x >= 439 && x <= 567 && y >= 373 && y <= 407) return kEndItem;
    return 0;
}

int32_t CommandOfItem(int item)
{
    if (item == kEndItem) return kEndCommand;
    return item <= 2 ? item - 1 : item;
}

}  // namespace training_layout
