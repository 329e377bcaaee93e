// The words that tell a player what became of a member at 0 hit points. The
// party panel shows a word for him where his conditions stood; he stays in
// the party and rises again by the passing of time, by a healing item or by a
// healing spell. The how-to-play's 体力 lines must name the panel's word and
// only ways that do raise him: a player who read the word as death, or who
// knew no way to mend it, took his companion for lost.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/screen_texts.h"
#include "common/state.h"
#include "common/state_party.h"
#include "common/text.h"
#include "content/content.h"
#include "content/counts.h"
#include "content/readers.h"
#include "party/item_use.h"
#include "party/panels.h"
#include "party/spells.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "story/party_view.h"
#include "story/world_time_step.h"
#include "tests/story/help_entry.h"
#include "tests/story/party_of_two.h"
#include "ui/resources.h"

namespace {

// A party of two: the hero and a companion at 0 hit points of 20, rested and fed.
void PartyWithAFallenMember() {
    PartyOfTwo("倒れた者", 20);
    for (int s = 1; s <= 2; ++s) {
        game.CombatantHunger[s] = 1000;
        game.CombatantFatigue[s] = 0;
    }
    game.CombatantHP[2] = 0;
    game.pr = 1;
}

// The texts the party panel draws for member 2 with `hp` hit points.
std::set<std::string> PanelTexts(int hp) {
    static const bool ready = [] {
        std::string error;
        if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
        CreateDrawingResources();
        return true;
    }();
    (void)ready;
    PartyWithAFallenMember();
    game.CombatantHP[2] = static_cast<std::int16_t>(hp);
    platform::Surface dc(1024, 768);
    platform::Recording rec;
    dc.SetRecording(&rec);
    DrawPartyStatusPanel(dc);
    std::set<std::string> texts;
    for (const platform::RecordedText& t : rec.texts) texts.insert(Cp932ToUtf8(t.bytes));
    return texts;
}

// The rune `rune` cast by the hero at the fallen member, outside battle.
bool RuneRaisesTheFallen(int rune) {
    PartyWithAFallenMember();
    game.CombatantMP[1] = game.CombatantMaxMP[1] = 200;
    game.SpellBook[kSpellMode][0][1] = 1;
    game.SpellBook[kSpellRune][0][1] = static_cast<std::int16_t>(rune);
    game.SpellBook[kSpellLevel][0][1] = 1;
    ApplySpellOutsideBattle(1, 0, 2);
    return game.CombatantHP[2] > 0;
}

// The fallen member uses `item` from his own bag, outside battle.
bool ItemRaisesTheFallen(int item) {
    PartyWithAFallenMember();
    game.Inventory[1][0][2] = static_cast<std::int16_t>(item);
    game.Inventory[2][0][2] = 1;
    screen.SelectedMember = 2;
    game.ItemRow = 0;
    game.ItemInUse = static_cast<std::int16_t>(item);
    platform::Surface dc(1024, 768);
    UseItemOutsideBattle(dc);
    return game.CombatantHP[2] > 0;
}

}  // namespace

TEST(FallenMemberWords, TheHelpNamesThePanelsWordAndTheWaysThatRaiseAFallenMember) {
    LoadGameContent();
    LoadScreenTexts();
    InstallPartyStoryView();
    const std::string entry = HelpEntry(2, "体力：");
    ASSERT_FALSE(entry.empty());
    SCOPED_TRACE("the how-to-play: 「" + entry + "」");

    // The word drawn only while the member is down.
    const std::set<std::string> up = PanelTexts(5), down = PanelTexts(0);
    int words = 0;
    for (const std::string& text : down) {
        if (up.count(text) != 0) continue;
        ++words;
        EXPECT_NE(entry.find(text), std::string::npos) << "the panel's word for a fallen member: " << text;
    }
    EXPECT_GE(words, 1);

    // Time: an hour outside battle, rested and fed.
    PartyWithAFallenMember();
    for (int step = 0; step < 6; ++step) AdvanceTenMinutes();
    EXPECT_GT(game.CombatantHP[2], 0);
    EXPECT_NE(entry.find("時"), std::string::npos) << "the passing of time is not told";

    // The spells and the items the entry names raise him; it names one of each.
    int runes = 0, items = 0;
    for (int rune = 1; rune <= kLastRune; ++rune) {
        if (RuneInfoAt(rune, 2) <= 0) continue;  // a monster's ability
        const std::string name = "【" + Cp932ToUtf8(RuneTextAt(2, rune)) + "】";
        if (entry.find(name) == std::string::npos) continue;
        ++runes;
        EXPECT_TRUE(RuneRaisesTheFallen(rune)) << name;
    }
    for (int item = 1; item < decltype(content.ItemWeight)::Bound(); ++item) {
        const std::string name = Cp932ToUtf8(ItemName(item));
        if (name.empty() || entry.find(name) == std::string::npos) continue;
        ++items;
        EXPECT_TRUE(ItemRaisesTheFallen(item)) << name;
    }
    EXPECT_GE(runes, 1) << "no healing spell is named";
    EXPECT_GE(items, 1) << "no healing item is named";
}
