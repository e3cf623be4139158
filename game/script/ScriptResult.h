// What interpreting a line asks of the run loop and of the game-play task. The numbers are
// the program's own and stay stable.
#pragma once

enum class ScriptResult : int {
    NONE = 0,
    CONTINUE = 1,
    WAIT_CLICK = 2,
    WAIT_TIME = 3,
    WINDOW_IMAGE = 6,
    SOUND = 9,
    RENDER_SET = 10,
    SCENE_EDIT = 11,
    SCENE_COMMIT = 12,
    RENDER_UPDATE = 13,
    WINDOW_REDRAW = 14,
    JUMPED = 16,
    CHOICE = 17,
    MASK_CHOICE = 18,
    END = 20,
    FAILED = 21,
    NAME = 22,
};
