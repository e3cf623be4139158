// What the game-play task asks of the screens around it: the options dialog, the backlog,
// the save and load screens, movies and the date and training screens, and where play goes
// when a story ends or returns to the title. Each is empty until its screen exists; an
// empty one does nothing, and an empty `returnToTitle` ends the game instead.
#pragma once
#include <functional>
#include <string_view>

class CTaskSignal;

struct GamePlayScreens {
    // The options dialog at page 1 to 4.
    std::function<void(int page)> openConfig;
    // The application shows its own backlog unless another is given.
    std::function<void()> openBacklog;
    std::function<void()> openSave;
    std::function<void()> openLoad;
    // The story reached its end (an END line): the title screen starts, or a replayed scene
    // goes back to its list.
    std::function<void()> returnToTitle;
    // Empty `returnToTitle`: the game ends.
    std::function<void()> endGame;
    // The in-game save screen in save or load mode, over the game, which waits for it:
    // `waiter` is woken when it closes. False when it did not open.
    std::function<bool(bool load, CTaskSignal& waiter)> openSaveScreen;
    // MoviePlay: the movie `name` of the install's movie folder plays and wakes `waiter` at
    // its end. False when none plays (skipped, refused or failed to open).
    std::function<bool(std::string_view name, CTaskSignal& waiter)> playMovie;
    // The story asked for the title (TitleReturn, the menu, key T): the title screen starts,
    // from a replayed scene too. Empty: as `returnToTitle`.
    std::function<void()> backToTitle;
};
