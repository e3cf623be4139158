// The script variables of the training screen: SEL_CID picks the group of variables (A_, B_
// or C_ for 0, 1 or 2), whose ten command flags and six parameters the screen shows with the
// trainer's stamina and the day; the result screen also reads the values from before the
// training; the chosen command goes back in SEL_PID.
#pragma once
#include <array>
#include <cstdint>

class VariableStore;

struct TrainingValues {
    static constexpr int kCommands = 10;
    static constexpr int kParameters = 6;

    // 0, 1 or 2 for the groups A, B and C; -1 when SEL_CID names none (nothing is offered
    // and no parameter shown).
    int group = -1;
    // Command slots 0, 1 and 3 to 10 in that order; a slot is offered when its flag is 1.
    std::array<bool, kCommands> offered{};
    int32_t stamina = 0;
    std::array<int32_t, kParameters> parameters{};
    int32_t staminaBefore = 0;
    std::array<int32_t, kParameters> parametersBefore{};
    int32_t monthDay = 0;
};

// Reads every value the screens show; a group out of range reads no group variables.
TrainingValues ReadTrainingValues(const VariableStore& variables);
// The command number (0, 1, 3 to 10, or 11 for the end) into SEL_PID.
void StoreChosenCommand(VariableStore& variables, int32_t command);
