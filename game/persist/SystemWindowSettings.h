// The message window's and the choices' view of the system data.
#pragma once
#include "game/persist/SystemData.h"
#include "game/script/WindowSettings.h"

WindowSettings WindowSettingsOf(const SystemData& system);
