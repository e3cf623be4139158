// The speaker table of the system data from name.csv: a header line, then one line per
// character "red,green,blue,name".
#pragma once
#include <string_view>

#include "game/persist/SystemData.h"

// Empties speakerColour and speakerName, then fills them from `csv`: at most 40 lines after
// the header, names cut to 259 bytes. A field ends at a comma or a line feed, so a carriage
// return before the line feed stays part of the name.
void LoadSpeakerTable(std::string_view csv, SystemData& record);
void ClearSpeakerTable(SystemData& record);
// The index (0 to 39) of the speaker named exactly `name`, -1 when the table lacks it.
int FindSpeaker(const SystemData& record, std::string_view name);
