// What every transition needs from the application: the task list it runs in, the
// window's listener list for its skip handler, the display that creates its work
// surfaces, the screen size and the effect-busy flag (1 while a transition draws, so the
// weather and the message window keep off the back buffer).
#pragma once

class CDirectDrawManager;
class CTaskList;
class CWindowListenerList;

struct TransitionEnvironment {
    CTaskList& tasks;
    CWindowListenerList& listeners;
    CDirectDrawManager& display;
    int& effectBusy;
    int width = 800;
    int height = 600;
};
