// The whole game cloned: the game, the screen, the dice and the content
// tables that change in play (the weather is part of the game). The tools that try what follows a state (the
// monkey's trap check, the story explorer) take one and restore it.
#pragma once

#include <cstdint>

#include "common/random.h"
#include "common/state.h"
#include "content/content.h"

struct GameSnapshot {
    GameState game;
    ScreenState screen;
    std::uint32_t seed = 0;
    decltype(content.SaveSlotLabel) slotLabel;
    decltype(content.ShopStock) shopStock;
};

inline void TakeSnapshot(GameSnapshot& s) {
    s.game = game;
    s.screen = screen;
    s.seed = RandomSeed();
    s.slotLabel = content.SaveSlotLabel;
    s.shopStock = content.ShopStock;
}

inline void RestoreSnapshot(const GameSnapshot& s) {
    game = s.game;
    screen = s.screen;
    SetRandomSeed(s.seed);
    content.SaveSlotLabel = s.slotLabel;
    content.ShopStock = s.shopStock;
}
