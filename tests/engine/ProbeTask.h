// A task that lets a test look at the running game once per frame.
#pragma once
#include <functional>

#include "game/base/CTask.h"

// Calls `onFrame` with the frame number (from 1) in its move handler and `onDraw` in its
// draw handler.
class ProbeTask : public CTask {
public:
    ProbeTask()
    {
        SetHandler(TASK_MOVE, &ProbeTask::Move);
        SetHandler(TASK_DRAW, &ProbeTask::Draw);
    }
    std::function<void(int)> onFrame;
    std::function<void(int)> onDraw;
    int frames = 0;

private:
    void Move()
    {
        ++frames;
        if (onFrame)
            onFrame(frames);
    }
    void Draw()
    {
        if (onDraw)
            onDraw(frames);
    }
};
