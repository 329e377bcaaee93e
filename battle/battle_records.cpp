/*
 * Answers the small questions that the battle routines share: who still stands, whether the party
 * is down, which content text or attribute applies. It also writes tagged log lines, rolls dice
 * and counts deaths. Nothing is cached, so the answers change as soon as hit points do.
 */
#include "battle/battle_records.h"

#include "common/int16.h"
#include "common/random.h"
#include "common/state_party.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace battle {

int FirstLivingMonster(int from) {
    const int first = from > FirstMonsterSlot() ? from : FirstMonsterSlot();
    const int last = LastMonsterSlot() < kParkingSlot ? LastMonsterSlot() : kParkingSlot - 1;
    for (int s = first; s <= last; ++s)
        if (Alive(s)) return s;
    // 0 can mean "none" because monster slots start at PartySize + 1.
    return 0;
}

bool AnyMonsterStands() { return FirstLivingMonster() != 0; }

bool PartyWipedOut() {
    const int last = game.PartySize == 5 ? 4 : game.PartySize;
    for (int s = 1; s <= last; ++s)
        if (Alive(s)) return false;
    return true;
}

const std::string& MonsterTextOf(int type, int k) { return content.MonsterText[type * 10 + k]; }

int CurrentParaAttr(int column) { return content.ParaAttr[column][content.gopr[game.pr]]; }

void AppendTagged(int tag) {
    screen.NextLogTag = static_cast<std::int16_t>(tag);
    AppendLogLine();
}

std::int16_t Die(int faces) { return StoreReal(faces * GenerateRandomFraction() + 1); }

void CountDeath(int slot) {
    // MonsterAlive is not consulted, so call this once per death.
    if (slot <= game.PartySize || slot > LastMonsterSlot()) return;
    game.KillCount = Wrap16(game.KillCount + 1);
    game.MonsterAlive[slot] = 0;
}

}  // namespace battle
