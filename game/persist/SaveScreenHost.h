// What the in-game save screen asks of the game it opens over: the game's OK/Cancel question
// and the game's picture, which the screen fades back to when it closes.
#pragma once

class CDirectDrawSurface;

class SaveScreenHost {
public:
    virtual ~SaveScreenHost() = default;
    // True when the player answers OK.
    virtual bool Confirm(const char* question) = 0;
    // The game as it shows once the screen has gone; after a load, the loaded one.
    virtual void DrawGame(CDirectDrawSurface& target) = 0;
};
