// Entry point of the game. The application object and the start-up order live in the engine.
#include <cstdio>

int main(int, char**)
{
    std::puts("game: the engine spine is being built");
    return 0;
}
