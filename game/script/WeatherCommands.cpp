/*
 * Interprets the script's weather commands. Every setting is first written into the weather area
 * of the ScriptContext (weather.offset plus a field offset) and then sent to the SceneHost as a
 * WeatherChange. RestartWeather later reads that area back and replays the start and the nonzero
 * settings of each effect whose on flag is set. kAll ties each weather kind to its field offsets,
 * so the shared camera and wind commands can loop over all three effects. Starts and stops also
 * request a redraw; value changes do not.
 */
#include "game/script/WeatherCommands.h"

#include "game/base/SjisText.h"
#include "game/script/CGameState.h"
#include "game/script/SceneHost.h"
#include "game/script/ScriptCommand.h"
#include "game/script/ScriptContext.h"
#include "platform/AsciiCase.h"

using namespace script_layout;
namespace wf = script_layout::weather_field;

namespace {
// Every start asks for this many particles; power commands change the count afterwards.
constexpr int kParticles = 120;
constexpr const char* kDefaultSnowPicture = "yuki.bmp";

// Where each effect keeps its settings inside the weather area.
struct WeatherFields {
    Weather weather;
    size_t on, camera, direction, wind, power;
};
constexpr WeatherFields kRain{Weather::Rain, wf::rainOn, wf::rainCamera, wf::rainDirection, wf::rainWind, wf::rainPow};
constexpr WeatherFields kSnow{Weather::Snow, wf::snowOn, wf::snowCamera, wf::snowDirection, wf::snowWind, wf::snowPow};
constexpr WeatherFields kLeaf{Weather::Leaf, wf::leafOn, wf::leafCamera, wf::leafDirection, wf::leafWind, wf::leafPow};
constexpr WeatherFields kAll[] = {kRain, kSnow, kLeaf};

// Field offsets are relative to the weather area; for example, a field at 8 lives at
// weather.offset + 8.
size_t At(size_t field) { return weather.offset + field; }

// Only what and which are set; every other member keeps WeatherChange's defaults.
WeatherChange Change(WeatherChange::What what, Weather which)
{
    WeatherChange change;
    change.what = what;
    change.weather = which;
    return change;
}

// The extra settings come from the context, not from the command, so the same path serves both a
// fresh switch-on and a restart. Snow reads its picture name; leaves read their type and
// threshold.
void SendStart(const ScriptContext& context, const WeatherFields& fields, SceneHost& host, const CAlphaPlane* mask)
{
    WeatherChange change = Change(WeatherChange::What::Start, fields.weather);
    change.particles = kParticles;
    change.depthMask = mask;
    if (fields.weather == Weather::Snow) change.snowPicture = context.Text(At(wf::snowPicture), kNameSize);
    if (fields.weather == Weather::Leaf) {
        change.leafType = context.Int(At(wf::leafType));
        change.threshold = context.Int(At(wf::leafThreshold));
    }
    host.ChangeWeather(change);
    host.RequestRedraw();
}

void SendStop(Weather which, SceneHost& host)
{
    host.ChangeWeather(Change(WeatherChange::What::Stop, which));
    host.RequestRedraw();
}

// Sends a single value in values[0] and requests no redraw.
void SendValue(WeatherChange::What what, Weather which, int32_t value, SceneHost& host)
{
    WeatherChange change = Change(what, which);
    change.values[0] = value;
    host.ChangeWeather(change);
}

// A vector is three consecutive 4-byte ints starting at the field, copied into values[0..2].
void SendVector(const ScriptContext& context, WeatherChange::What what, Weather which, size_t field, SceneHost& host)
{
    WeatherChange change = Change(what, which);
    for (size_t i = 0; i < 3; ++i) change.values[i] = context.Int(At(field) + i * 4);
    host.ChangeWeather(change);
}

// A vector counts as set when any of its three parts is nonzero, so (0,0,0) is treated as never
// set.
bool IsSet(const ScriptContext& context, size_t field)
{
    return context.Int(At(field)) != 0 || context.Int(At(field) + 4) != 0 || context.Int(At(field) + 8) != 0;
}

// The on/off commands: the word ON starts, any other word stops.
void Switch(ScriptContext& context, const ScriptCommand& command, const CGameState& state, const WeatherFields& fields,
            SceneHost& host, const CAlphaPlane* mask)
{
    // The comparison ignores ASCII case, so "on" also starts the effect; an empty or missing first
    // argument stops it.
    if (!platform::EqualsIgnoreAsciiCase(command.Arg(0), "ON")) {
        // The on flag is cleared before stopping, so a restart skips this effect.
        context.SetInt(At(fields.on), 0);
        SendStop(fields.weather, host);
        return;
    }
    // An empty second argument falls back to the default snow picture.
    if (fields.weather == Weather::Snow)
        context.SetText(At(wf::snowPicture), kNameSize, command.Arg(1).empty() ? kDefaultSnowPicture : command.Arg(1));
    if (fields.weather == Weather::Leaf) {
        // The threshold is argument 1 and the type is argument 2, both resolved through the game
        // state.
        context.SetInt(At(wf::leafThreshold), state.ResolveValue(command.Arg(1)));
        context.SetInt(At(wf::leafType), state.ResolveValue(command.Arg(2)));
    }
    // The settings are stored before SendStart because SendStart reads them back from the context.
    context.SetInt(At(fields.on), 1);
    SendStart(context, fields, host, mask);
}
}  // namespace

// True for exactly the ids that RunWeatherCommand acts on.
bool IsWeatherCommand(CommandId id)
{
    switch (id) {
    case CommandId::Rain: case CommandId::Snow: case CommandId::Leaf: case CommandId::RainPow:
    case CommandId::SnowPow: case CommandId::SnowSpeed: case CommandId::LeafPow: case CommandId::CameraPosition:
    case CommandId::CameraDirection: case CommandId::WindDirection:
        return true;
    default:
        return false;
    }
}

void RunWeatherCommand(ScriptContext& context, const ScriptCommand& command, const CGameState& state, SceneHost& host,
                       const CAlphaPlane* depthMask)
{
    using What = WeatherChange::What;
    // value(i) resolves argument i again on each call, so power resolves argument 0 twice.
    const auto value = [&](int i) { return state.ResolveValue(command.Arg(i)); };
    const auto power = [&](size_t field, What what, Weather which) {
        // The value is stored in the context first so that a restart replays it.
        context.SetInt(At(field), value(0));
        SendValue(what, which, value(0), host);
    };
    // Camera and wind commands apply to all three effects. The vector is stored for each effect
    // but sent to rain only when rainToo is true; wind passes false, so rain's wind field is
    // stored and never sent.
    const auto vector = [&](What what, bool rainToo) {
        for (const WeatherFields& fields : kAll) {
            const size_t field = what == What::CameraPosition ? fields.camera
                               : what == What::CameraDirection ? fields.direction : fields.wind;
            for (int i = 0; i < 3; ++i) context.SetInt(At(field) + size_t(i) * 4, value(i));
            if (rainToo || fields.weather != Weather::Rain) SendVector(context, what, fields.weather, field, host);
        }
    };
    switch (command.id) {
    case CommandId::Rain: Switch(context, command, state, kRain, host, depthMask); break;
    case CommandId::Snow: Switch(context, command, state, kSnow, host, depthMask); break;
    case CommandId::Leaf: Switch(context, command, state, kLeaf, host, depthMask); break;
    case CommandId::RainPow: power(wf::rainPow, What::Power, Weather::Rain); break;
    case CommandId::SnowPow: power(wf::snowPow, What::Power, Weather::Snow); break;
    // SnowSpeed uses the same store-then-send path, writing snowSpeed and sending a Speed change.
    case CommandId::SnowSpeed: power(wf::snowSpeed, What::Speed, Weather::Snow); break;
    case CommandId::LeafPow: power(wf::leafPow, What::Power, Weather::Leaf); break;
    case CommandId::CameraPosition: vector(What::CameraPosition, true); break;
    case CommandId::CameraDirection: vector(What::CameraDirection, true); break;
    case CommandId::WindDirection: vector(What::Wind, false); break;
    default: break;
    }
}

void RestartWeather(const ScriptContext& context, SceneHost& host, const CAlphaPlane* depthMask)
{
    using What = WeatherChange::What;
    for (const WeatherFields& fields : kAll) {
        // Effects that are switched off are skipped, and their stored settings stay untouched.
        if (context.Int(At(fields.on)) == 0) continue;
        SendStart(context, fields, host, depthMask);
        // Zero means the script never set the value; the effect keeps its own default.
        if (const int32_t power = context.Int(At(fields.power)); power != 0)
            SendValue(What::Power, fields.weather, power, host);
        // Speed follows the same rule: zero means the script never set it.
        if (fields.weather == Weather::Snow && context.Int(At(wf::snowSpeed)) != 0)
            SendValue(What::Speed, fields.weather, context.Int(At(wf::snowSpeed)), host);
        if (IsSet(context, fields.camera)) SendVector(context, What::CameraPosition, fields.weather, fields.camera, host);
        if (IsSet(context, fields.direction))
            SendVector(context, What::CameraDirection, fields.weather, fields.direction, host);
        // Rain's wind is skipped here too, matching the live WindDirection command.
        if (fields.weather != Weather::Rain && IsSet(context, fields.wind))
            SendVector(context, What::Wind, fields.weather, fields.wind, host);
    }
}
