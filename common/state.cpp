#include "common/state.h"

#include "common/random.h"

GameState game;
ScreenState screen;

void ResetGameState() {
    game = GameState{};
    screen = ScreenState{};
    SetRandomSeed(0);  // the generator is game state too (also drops queued fractions)
}

void ApplyDisplaySpeed() {
    switch (screen.DisplaySpeed) {
        case 1: screen.RevealDelay = 10; break;
        case 2: screen.RevealDelay = 20; break;
        case 3: screen.RevealDelay = 30; break;
        default: break;
    }
}
