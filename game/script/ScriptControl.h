// Control flow and variable commands of the interpreter: If, the jumps with their call
// stack, arithmetic, Rnd and the sync timer.
#pragma once
#include <cstdint>
#include <random>
#include <string_view>

#include "game/script/ScriptCommand.h"
#include "game/script/ScriptResult.h"

class CGameState;
class ScriptContext;

class ScriptControl {
public:
    static constexpr int kMaxCallDepth = 99;

    explicit ScriptControl(CGameState& state) : state_(state) {}

    ScriptResult Run(ScriptContext& context, const ScriptCommand& command);
    void SeedRandom(uint32_t seed) { random_.seed(seed); }

    // One condition "left op right" of If.
    bool ConditionHolds(std::string_view condition) const;

private:
    ScriptResult If(ScriptContext& context, const ScriptCommand& command);
    ScriptResult Jump(ScriptContext& context, const ScriptCommand& command);
    ScriptResult JumpR(ScriptContext& context, const ScriptCommand& command);
    ScriptResult Return(ScriptContext& context);
    void Arithmetic(const ScriptCommand& command);
    void Random(const ScriptCommand& command);

    CGameState& state_;
    std::mt19937 random_{std::random_device{}()};
};
