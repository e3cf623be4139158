/*
 * Reads the training screen's values from the VariableStore and writes the chosen command back.
 * The day, the stamina values and the before-training parameters are read whatever the group is.
 * Command flags and current parameters are read only when SEL_CID is 0 to 2, using that group's
 * letter as the name prefix.
 */
#include "game/script/TrainingVariables.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "game/script/StoryCalendar.h"
#include "game/script/TrainingLayout.h"
#include "game/script/VariableStore.h"

namespace {
constexpr std::string_view kGroupVariable = "SEL_CID";
constexpr std::string_view kChosenVariable = "SEL_PID";
constexpr std::string_view kTrainerStamina = "M_\x91\xcc\x97\xcd";           // "M_体力"
constexpr std::string_view kTrainerStaminaBefore = "FM_\x91\xcc\x97\xcd";   // "FM_体力"
constexpr char kGroupLetters[] = {'A', 'B', 'C'};
// The six parameters in the order the panel shows them, each after its group prefix
// ("A_", ...) and, for the values before the training, after "FH".
constexpr std::array<std::string_view, TrainingValues::kParameters> kParameterNames = {
    "_\x91\xcc\x97\xcd",  // "_体力"
    "_\x90\xb8\x90\x5f",  // "_精神"
    "_\x88\xa4\x8f\xee",  // "_愛情"
    "_\x93\xf7\x97\x7e",  // "_肉欲"
    "_\x92\x89\x90\xbd",  // "_忠誠"
    "_\x8b\x5a\x8f\x70",  // "_技術"
};

std::string CommandFlagName(char letter, int command)
{
    char name[16];
    // Letter 'B' with command 3 gives "B_03_CMD"; two-digit commands fit the buffer.
    std::snprintf(name, sizeof name, "%c_%02d_CMD", letter, command);
    return name;
}
}  // namespace

TrainingValues ReadTrainingValues(const VariableStore& variables)
{
    TrainingValues values;
    values.monthDay = variables.Get(kCalendarVariable);
    values.stamina = variables.Get(kTrainerStamina);
    values.staminaBefore = variables.Get(kTrainerStaminaBefore);
    const int32_t group = variables.Get(kGroupVariable);
    for (int i = 0; i < TrainingValues::kParameters; ++i)
        values.parametersBefore[size_t(i)] = variables.Get("FH" + std::string(kParameterNames[size_t(i)]));
    // An out-of-range group leaves group at -1, every slot not offered and the current parameters
    // at 0.
    if (group < 0 || group > 2) return values;

    values.group = int(group);
    const char letter = kGroupLetters[group];
    for (int item = 1; item <= TrainingValues::kCommands; ++item)
        values.offered[size_t(item - 1)] = variables.Get(CommandFlagName(letter, training_layout::CommandOfItem(item))) == 1;
    for (int i = 0; i < TrainingValues::kParameters; ++i)
        values.parameters[size_t(i)] = variables.Get(letter + std::string(kParameterNames[size_t(i)]));
    return values;
}

void StoreChosenCommand(VariableStore& variables, int32_t command)
{
    variables.Set(kChosenVariable, command);
}
