// The words that tell a player which spell mends what. The rune that heals
// wounds and the rune that cures conditions are told apart by what the
// spells do when cast, and the how-to-play page and the temple's page for
// each rune must say the same: a player who took the curing rune for the
// healing one spent his magic and kept his wounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_texts.h"
#include "common/state.h"
#include "common/state_party.h"
#include "common/text.h"
#include "content/content.h"
#include "content/counts.h"
#include "content/readers.h"
#include "party/spells.h"
#include "tests/story/party_of_two.h"
#include "tests/story/story_ways.h"

namespace {

// The temple's rune chooser: its choices carry each rune's name.
constexpr int kTempleRunes = 302;

struct Mends {
    bool wounds = false;      // hit points rise
    bool conditions = false;  // poison, silence and stone are lifted
};

// Casts `rune` from member 1 at a wounded, poisoned, silenced, stone-marked
// member 2, outside battle.
Mends WhatTheRuneMends(int rune) {
    PartyOfTwo("傷んだ者", 60);
    game.CombatantHP[2] = 5;
    for (int c : {kCondSilence, kCondStone, kCondPoison}) game.CombatantCond[c][2] = 3;
    game.CombatantMP[1] = game.CombatantMaxMP[1] = 200;
    game.SpellBook[kSpellMode][0][1] = 1;
    game.SpellBook[kSpellRune][0][1] = static_cast<std::int16_t>(rune);
    game.SpellBook[kSpellLevel][0][1] = 1;
    ApplySpellOutsideBattle(1, 0, 2);
    Mends m;
    m.wounds = game.CombatantHP[2] > 5;
    m.conditions = game.CombatantCond[kCondSilence][2] == 0 && game.CombatantCond[kCondStone][2] == 0 &&
                   game.CombatantCond[kCondPoison][2] == 0;
    return m;
}

// The clause of the how-to-play's third page that names `name`, cut at the
// marks that part one clause from the next ("" when no line names it).
std::string HelpClauseNaming(const std::string& name) {
    for (const ScreenTextLine& line : ScreenTexts.help[3]) {
        const std::string text = Cp932ToUtf8(line.text);
        const std::size_t at = text.find(name);
        if (at == std::string::npos) continue;
        std::size_t begin = 0, end = text.size();
        for (const char* mark : {"、", "。", "（", "）", "　"}) {
            const std::size_t before = text.rfind(mark, at);
            if (before != std::string::npos && before + std::string(mark).size() > begin)
                begin = before + std::string(mark).size();
            const std::size_t after = text.find(mark, at + name.size());
            if (after != std::string::npos && after < end) end = after;
        }
        return text.substr(begin, end - begin);
    }
    return "";
}

// The page the temple's chooser leads to for the rune called `name`.
std::string TemplePageOf(const std::string& name) {
    std::string page;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (w.from == kTempleRunes && w.label == name) page = story_ways::PageTextOf(w.to);
    });
    return page;
}

}  // namespace

TEST(MendingSpellsWords, TheHelpAndTheTempleTellTheWoundHealerFromTheConditionCurer) {
    LoadGameContent();
    LoadScreenTexts();
    int healers = 0, curers = 0;
    for (int rune = 1; rune <= kLastRune; ++rune) {
        if (RuneInfoAt(rune, 2) <= 0) continue;  // a monster's ability, never cast by a member
        const std::string name = "【" + Cp932ToUtf8(RuneTextAt(2, rune)) + "】";
        const Mends m = WhatTheRuneMends(rune);
        if (!m.wounds && !m.conditions) continue;
        const std::string clause = HelpClauseNaming(name);
        const std::string temple = TemplePageOf(name);
        SCOPED_TRACE(name);
        if (m.wounds) {
            ++healers;
            EXPECT_NE(clause.find("傷"), std::string::npos) << "the how-to-play: 「" << clause << "」";
            EXPECT_NE(temple.find("傷"), std::string::npos) << "the temple: " << temple;
            EXPECT_NE(temple.find("体力"), std::string::npos) << "the temple: " << temple;
        }
        if (m.conditions) {
            ++curers;
            EXPECT_NE(clause.find("毒"), std::string::npos) << "the how-to-play: 「" << clause << "」";
            EXPECT_EQ(clause.find("傷"), std::string::npos) << "the how-to-play: 「" << clause << "」";
            EXPECT_NE(temple.find("毒"), std::string::npos) << "the temple: " << temple;
        }
    }
    EXPECT_GE(healers, 1);
    EXPECT_GE(curers, 1);
}
