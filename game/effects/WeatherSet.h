// The three weather effects, made once with the game-play task and reused for every run,
// with the random numbers their particles share.
#pragma once
#include "game/effects/CLeafEffect.h"
#include "game/effects/CRainEffect.h"
#include "game/effects/CSnowEffect.h"
#include "game/effects/ParticleRandom.h"

class WeatherSet {
public:
    WeatherSet(CTaskList& tasks, CDirectDrawManager& display, int& effectBusy, int width, int height)
        : rain({tasks, display, effectBusy, random, width, height}),
          snow({tasks, display, effectBusy, random, width, height}),
          leaf({tasks, display, effectBusy, random, width, height})
    {
    }

    void StopAll()
    {
        rain.Stop();
        snow.Stop();
        leaf.Stop();
    }
    bool AnyRunning() const { return rain.IsRunning() || snow.IsRunning() || leaf.IsRunning(); }
    // While paused nothing moves and nothing is drawn.
    void SetPaused(bool paused)
    {
        rain.SetActive(!paused);
        snow.SetActive(!paused);
        leaf.SetActive(!paused);
    }

    ParticleRandom random;  // first, so the effects are made after it
    CRainEffect rain;
    CSnowEffect snow;
    CLeafEffect leaf;
};
