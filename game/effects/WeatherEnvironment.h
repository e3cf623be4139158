// What every weather effect needs from the application: the task list it runs in, the
// display that loads its sprites, the effect-busy flag (while a transition draws, the
// particles keep off the back buffer), the random numbers of its particles and the
// screen size.
#pragma once

class CDirectDrawManager;
class CTaskList;
class ParticleRandom;

struct WeatherEnvironment {
    CTaskList& tasks;
    CDirectDrawManager& display;
    int& effectBusy;
    ParticleRandom& random;
    int width = 800;
    int height = 600;
};
