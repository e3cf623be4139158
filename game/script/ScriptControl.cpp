/*
 * Runs the control-flow and variable commands against the context record and the game state. Run
 * dispatches on the command id; If evaluates its conditions and jumps to a label; Jump and JumpR
 * load another script when one is named; JumpR and Return push and pop the call stack kept in the
 * context record. Variables are read and written through CGameState, and every arithmetic result
 * is reduced to 32 bits.
 */
#include "game/script/ScriptControl.h"

#include <algorithm>
#include <limits>

#include "game/base/CTimer.h"
#include "game/script/CGameState.h"
#include "game/script/ScriptContext.h"

namespace {

bool IsComparisonChar(char c)
{
    return c == '=' || c == '!' || c == '<' || c == '>';
}

// Script arithmetic wraps at 32 bits, as two's-complement machine arithmetic does, instead
// of being undefined on overflow.
int32_t Wrap(int64_t value)
{
    // The 64-bit value is cut to its low 32 bits, so 2147483647 + 1 gives -2147483648; sums and
    // products of two 32-bit values fit in 64 bits, so nothing is lost before the cut.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t Divide(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    // The one quotient that overflows, -2147483648 / -1, gives -2147483648, the wrapped value of
    // 2147483648.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) return a;
    return a / b;
}

// A zero divisor leaves a remainder of 0, like Div's quotient.
int32_t Remainder(int32_t a, int32_t b)
{
    // A divisor of -1 always leaves 0, and answering it here keeps -2147483648 % -1 out of the
    // machine division.
    if (b == 0 || b == -1) return 0;
    return a % b;
}

}  // namespace

ScriptResult ScriptControl::Run(ScriptContext& context, const ScriptCommand& command)
{
    switch (command.id) {
    case CommandId::If: return If(context, command);
    case CommandId::Jump: return Jump(context, command);
    case CommandId::JumpR: return JumpR(context, command);
    case CommandId::Return: return Return(context);
    case CommandId::JumpClear: context.SetCallDepth(0); break;
    case CommandId::Rnd: Random(command); break;
    case CommandId::SyncStart:
        context.SetInt(script_layout::syncStart.offset, static_cast<int32_t>(CTimer::GetTime()));
        break;
    case CommandId::SyncEnd: {
        // Start and now are subtracted modulo 2^32, so the elapsed time holds across a timer wrap:
        // start 0xFFFFFF00 and now 0x100 give 512.
        const uint32_t start = static_cast<uint32_t>(context.Int(script_layout::syncStart.offset));
        state_.SetVariable(command.Arg(0), static_cast<int32_t>(CTimer::GetTime() - start));
        break;
    }
    default: Arithmetic(command); break;
    }
    return ScriptResult::CONTINUE;
}

bool ScriptControl::ConditionHolds(std::string_view condition) const
{
    size_t opStart = 0;
    while (opStart < condition.size() && !IsComparisonChar(condition[opStart])) ++opStart;
    size_t opEnd = opStart;
    while (opEnd < condition.size() && IsComparisonChar(condition[opEnd])) ++opEnd;
    const std::string_view op = condition.substr(opStart, opEnd - opStart);
    if (op.empty()) return false;
    const int32_t left = state_.ResolveValue(condition.substr(0, opStart));
    const int32_t right = state_.ResolveValue(condition.substr(opEnd));
    // Any operator starting with '=' tests equality, so '=' and '==' both work; an operator not
    // listed here, such as '<>', makes the condition false.
    if (op.front() == '=') return left == right;
    if (op == "!=") return left != right;
    if (op == "<=") return left <= right;
    if (op == ">=") return left >= right;
    if (op == "<") return left < right;
    if (op == ">") return left > right;
    return false;
}

// Conditions stand at arguments 1, 3, 5 ...; the argument after each is its connector.
// '|' separates alternatives, any other connector joins conditions within one.
ScriptResult ScriptControl::If(ScriptContext& context, const ScriptCommand& command)
{
    if (command.argCount == 0) return ScriptResult::NONE;
    bool group = true;
    // group stays true while every condition of the current alternative has held. For <If
    // L,a=1,&,b=2,|,c=3> the jump happens as soon as a=1 and b=2 both hold, else when c=3 holds; a
    // lone label never jumps, because the empty condition fails.
    for (int i = 1;; i += 2) {
        const std::string_view connector = command.Arg(i + 1);
        if (!ConditionHolds(command.Arg(i)) || !group) {
            group = false;
        } else if (connector == "|" || connector.empty()) {
            state_.JumpToLabel(context, command.Arg(0));
            return ScriptResult::JUMPED;
        }
        if (connector == "|") group = true;
        if (command.argCount < i + 3) break;
    }
    return ScriptResult::NONE;
}

ScriptResult ScriptControl::Jump(ScriptContext& context, const ScriptCommand& command)
{
    const std::string_view script = command.Arg(1);
    // With no script named the label is looked up in the current script; when the named script
    // fails to load, no jump to the label is made.
    if (!script.empty() && !state_.LoadScript(context, script)) return ScriptResult::FAILED;
    state_.JumpToLabel(context, command.Arg(0));
    return ScriptResult::JUMPED;
}

ScriptResult ScriptControl::JumpR(ScriptContext& context, const ScriptCommand& command)
{
    const int depth = context.CallDepth();
    // Pushing needs a depth of 0 to 98, so the stack never holds more than 99 entries.
    if (depth < 0 || depth + 1 > kMaxCallDepth) {
        state_.ErrorBoxes().Show("JumpR\x82\xcc\x83\x58\x83\x5e\x83\x62\x83\x4e\x90\x94\x82\xaa\x83\x49\x81\x5b\x83\x6f\x81\x5b\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");  // "JumpRのスタック数がオーバーしました。"
        return ScriptResult::FAILED;
    }
    context.SetText(ScriptContext::CallScriptOffset(depth), script_layout::kCallNameSize, context.ScriptName());
    context.SetInt(ScriptContext::CallLineOffset(depth), context.LineIndex());
    context.SetCallDepth(depth + 1);
    const ScriptResult result = Jump(context, command);
    // A call whose script could not be loaded is not left on the stack, so a later
    // Return does not come back here a second time.
    if (result == ScriptResult::FAILED) context.SetCallDepth(depth);
    return result;
}

ScriptResult ScriptControl::Return(ScriptContext& context)
{
    const int depth = context.CallDepth();
    if (depth <= 0 || depth > kMaxCallDepth) {
        state_.ErrorBoxes().Show("JumpR\x82\xcc\x83\x58\x83\x5e\x83\x62\x83\x4e\x90\x94\x82\xc6Return\x82\xaa\x88\xea\x92\x76\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42");  // "JumpRのスタック数とReturnが一致しません。"
        return ScriptResult::FAILED;
    }
    const int top = depth - 1;
    // The name is copied into a std::string because the view points into the record, which
    // LoadScript receives and may overwrite.
    const std::string script(context.Text(ScriptContext::CallScriptOffset(top), script_layout::kCallNameSize));
    const int32_t line = context.Int(ScriptContext::CallLineOffset(top));
    // The entry is popped before the load: a caller that cannot be loaded again is gone.
    context.SetCallDepth(top);
    if (!state_.LoadScript(context, script)) return ScriptResult::FAILED;
    context.SetLineIndex(line);
    state_.ReadStatus().OnPositionChanged(context);
    return ScriptResult::JUMPED;
}

void ScriptControl::Arithmetic(const ScriptCommand& command)
{
    const std::string_view name = command.Arg(0);
    const int64_t x = state_.ResolveValue(command.Arg(1));
    int64_t v = 0;
    // Mov does not read the variable's current value; Inc and Dec resolve the second argument but
    // do not use it.
    if (command.id != CommandId::Mov) v = state_.ResolveValue(name);
    int32_t result = 0;
    switch (command.id) {
    case CommandId::Mov: result = static_cast<int32_t>(x); break;
    case CommandId::Add: result = Wrap(v + x); break;
    case CommandId::Sub: result = Wrap(v - x); break;
    case CommandId::Mul: result = Wrap(v * x); break;
    case CommandId::Div: result = Divide(static_cast<int32_t>(v), static_cast<int32_t>(x)); break;
    case CommandId::Mod: result = Remainder(static_cast<int32_t>(v), static_cast<int32_t>(x)); break;
    case CommandId::Inc: result = Wrap(v + 1); break;
    case CommandId::Dec: result = Wrap(v - 1); break;
    default: return;
    }
    state_.SetVariable(name, result);
}

void ScriptControl::Random(const ScriptCommand& command)
{
    const int64_t a = state_.ResolveValue(command.Arg(1));
    const int64_t b = state_.ResolveValue(command.Arg(2));
    if (a == b) {
        state_.SetVariable(command.Arg(0), static_cast<int32_t>(a));
        return;
    }
    const int64_t low = std::min(a, b);
    // The pick runs from the lower bound up to one below the higher: Rnd v,1,6 and Rnd v,6,1 both
    // give 1 to 5.
    const uint64_t span = static_cast<uint64_t>(std::max(a, b) - low);
    std::uniform_int_distribution<uint64_t> pick(0, span - 1);
    state_.SetVariable(command.Arg(0), static_cast<int32_t>(low + static_cast<int64_t>(pick(random_))));
}
