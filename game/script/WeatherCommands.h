// Rain, snow and leaves as the script switches them: every setting is kept in the weather
// area of the ScriptContext (so a save restores it) and handed to the running effects.
#pragma once
#include "game/script/CommandId.h"

class CAlphaPlane;
class CGameState;
class SceneHost;
class ScriptContext;
struct ScriptCommand;

bool IsWeatherCommand(CommandId id);
// `depthMask` is the scene's mask plane the effects draw through.
void RunWeatherCommand(ScriptContext& context, const ScriptCommand& command, const CGameState& state, SceneHost& host,
                       const CAlphaPlane* depthMask);
// Starts again every effect whose switch is on, with its stored settings.
void RestartWeather(const ScriptContext& context, SceneHost& host, const CAlphaPlane* depthMask);
