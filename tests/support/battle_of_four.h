// The heaviest battle frames: a party of four against four monsters, every
// slot harmed by the spell whose picture is drawn over the rows (earth, 2:
// about 59,000 ellipses; flame, 21: 55,440 larger ones). Shared by the battle
// benchmark and the kept-frame test, so that what is timed is what is kept.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/setup.h"
#include "battle/spell_effect_view.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "tools/play/game_driver.h"

namespace battle_of_four {

// Starts the headless game in a battle of four against four (the monsters
// too tough to fall), with the debug mode on so that every number shows.
inline bool Start(play::Game& driver) {
    play::Options options = play::Untitled();
    options.seed = 7;
    if (!driver.Start(options)) return false;
    game.PartySize = 4;
    for (int s = 1; s <= 4; ++s) {
        game.CombatantName[s] = Utf8ToCp932("仲間") + std::to_string(s);
        game.CombatantHP[s] = game.CombatantMaxHP[s] = 500;
        game.CombatantBaseStr[s] = 12;
        game.CombatantBaseAgi[s] = 10;
        game.MemberRow[s] = s > 2 ? 1 : 0;
        game.ActionRecord[battle::kActCommand][s] = battle::kCmdNormalBlow;
    }
    game.MonsterCount = 4;
    for (int k = 1; k <= 4; ++k) {
        game.CombatantMonsterType[4 + k] = static_cast<std::int16_t>(k);
        game.CombatantName[4 + k] = content.MonsterText[k * 10] + std::to_string(k);
    }
    game.boss = 1;
    battle::InitBattle(*BackBufferDC);
    for (int s = 5; s <= 8; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s] = 30000;
    screen.DebugMode = 1;
    return true;
}

// Composes the battle view with the picture of `spell` over every harmed row.
inline void DrawSpellFrame(platform::Surface& frame, int spell) {
    screen.tit = 2;
    game.SpellId = static_cast<std::int16_t>(spell);
    for (int s = 1; s <= 8; ++s) game.DamageTaken[s] = 45;
    SetRandomSeed(11);
    frame.Clear(0);
    battle::DrawBattleScreen(frame);
    battle::DrawSpellEffect(frame);
}

}  // namespace battle_of_four
