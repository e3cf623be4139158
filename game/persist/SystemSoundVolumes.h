// The sound channels' view of the system data.
#pragma once
#include "game/persist/SystemData.h"
#include "game/sound/SoundVolumes.h"

SoundVolumes SoundVolumesOf(const SystemData& system);
