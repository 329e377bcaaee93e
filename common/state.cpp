#include "common/state.h"

GameState game;
ScreenState screen;

void ResetGameState() {
    game = GameState{};
    screen = ScreenState{};
}
