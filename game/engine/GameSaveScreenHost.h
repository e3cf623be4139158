// The game's side of the in-game save screen: the game's question box, and the game-play
// task's picture to go back to.
#pragma once
#include "game/engine/CConfirmBox.h"
#include "game/engine/CGameMain.h"
#include "game/persist/SaveScreenHost.h"

class GameSaveScreenHost : public SaveScreenHost {
public:
    GameSaveScreenHost(CConfirmBox& box, CGameMain& game) : box_(box), game_(game) {}

    bool Confirm(const char* question) override
    {
        box_.Ask(question);
        return box_.GetAnswer() == CConfirmBox::kOk;
    }
    void DrawGame(CDirectDrawSurface& target) override { game_.DrawScreen(target); }

private:
    CConfirmBox& box_;
    CGameMain& game_;
};
