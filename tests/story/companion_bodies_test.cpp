// Companions joining, leaving, parking and coming back, the guests in slot
// 5, and the size check every companion body makes first.
#include "body_fixture.h"
#include "content/readers.h"
#include "party/members.h"

namespace {

using body_fixture::BodyTest;

class CompanionTest : public BodyTest {
protected:
    static std::string Name(int slot) { return Cp932ToUtf8(game.CombatantName[slot]); }
    static std::string Spell(int slot, int entry) { return Cp932ToUtf8(game.SpellName[slot * 20 + entry]); }
    // A monster of the last battle left in the slot: its name, values and gear.
    static void MonsterLeftIn(int slot) {
        game.CombatantName[slot] = Utf8ToCp932("大ねずみ1");
        game.CombatantHP[slot] = 7;
        game.CombatantMaxHP[slot] = 9;
        PutRow(slot, 0, 100);
        game.Inventory[kInvWornSlot][0][slot] = 1;
        game.EquipRow[1][slot] = 0;
        game.CombatantCond[4][slot] = 3;
        game.BattleMod[2][slot] = 5;
        game.SpellBook[kSpellMode][12][slot] = 1;
        game.SpellName[slot * 20 + 12] = "X";
    }
    static bool LoggedMismatch() {
        for (int line = 0; line < 18; ++line)
            if (screen.LogTag[line] != 0 && LogLine(line).find("人数が合わない") != std::string::npos) return true;
        return false;
    }
};

TEST_F(CompanionTest, RastinJoinsAHeroAlone) {
    MonsterLeftIn(2);
    Run(63);
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(game.StoryFlag[9], 1);
    EXPECT_EQ(Name(2), "ラスティン");
    EXPECT_EQ(game.CombatantHP[2], 22);
    EXPECT_EQ(game.MemberLevel[2], 1);
    EXPECT_EQ(Count(2, 100), 1);
    EXPECT_EQ(game.CombatantCond[4][2], 0);
    EXPECT_FALSE(LoggedMismatch());

    SetUp();
    Run(64);
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(game.StoryFlag[9], 0);
}

// Rastin is never doubled: while he waits in the parking slot the cemetery
// at night does not bring him in again, nor after he has left for good; and
// once gone for good he does not come back from the parking slot either.
TEST_F(CompanionTest, RastinDoesNotJoinAgainWhileParkedOrOnceGone) {
    Run(63);
    game.PartySize = 2;
    Run(210);
    ASSERT_EQ(game.PartySize, 1);
    ASSERT_EQ(Name(10), "ラスティン");
    Run(64);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_TRUE(Name(2).empty() || game.CombatantHP[2] == 0);
    EXPECT_EQ(Name(10), "ラスティン");

    // Parked, he hears of the guard's call (the hero alone) and is gone for
    // good: the winner's supper does not bring him back.
    Run(257);
    ASSERT_EQ(game.StoryFlag[116], 1);
    Run(134);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_TRUE(Name(2).empty() || game.CombatantHP[2] == 0);

    SetUp();
    Run(63);
    game.PartySize = 2;
    Run(257);
    ASSERT_EQ(game.PartySize, 1);
    EXPECT_EQ(game.StoryFlag[116], 1);
    Run(64);
    EXPECT_EQ(game.PartySize, 1);

    // The cemetery at night sends a hero alone to the meeting only when
    // Rastin can come.
    for (const bool parked : {false, true}) {
        SetUp();
        game.StoryFlag[9] = 1;
        game.GameClock[kClockHour] = 22;
        if (parked) SetMemberName(10, Utf8ToCp932("ラスティン"));
        Run(22);
        EXPECT_EQ(game.pr, parked ? 22 : 64) << parked;
    }
}

// Every companion body entered with another party size than the story
// expects there changes nothing of the party and says so in the log.
TEST_F(CompanionTest, AnotherPartySizeChangesNothingOfTheParty) {
    struct Case {
        int key, expected;
    };
    const Case cases[] = {{63, 1},  {64, 1},  {134, 1}, {210, 2}, {244, 2}, {245, 2},  {246, 2},  {247, 2},  {248, 2},
                          {687, 4}, {695, 4}, {855, 3}, {856, 4}, {940, 3}, {1032, 3}, {1871, 5}, {1882, 4}, {1955, 4}};
    for (const Case& c : cases) {
        for (int size = 1; size <= 5; ++size) {
            if (size == c.expected) continue;
            SetUp();
            game.CombatantName[10] = Utf8ToCp932("ラスティン");  // someone parked
            for (int s = 2; s <= 5; ++s) MonsterLeftIn(s);
            game.PartySize = static_cast<std::int16_t>(size);
            const GameState before = game;
            Run(c.key);
            EXPECT_EQ(game.PartySize, size) << c.key << " with " << size;
            EXPECT_TRUE(LoggedMismatch()) << c.key << " with " << size;
            for (int s = 1; s <= 10; ++s) {
                EXPECT_EQ(game.CombatantHP[s], before.CombatantHP[s]) << c.key << " slot " << s;
                EXPECT_EQ(game.CombatantName[s], before.CombatantName[s]) << c.key << " slot " << s;
                EXPECT_EQ(game.Inventory[kInvItem][0][s], before.Inventory[kInvItem][0][s]) << c.key;
            }
        }
    }
}

TEST_F(CompanionTest, ParkedAndBroughtBackWithEverythingButNameAndRow) {
    Run(63);
    game.MemberLevel[2] = 4;
    game.MemberExp[2] = 321;
    game.CombatantHP[2] = 17;
    game.CombatantMaxHP[2] = 30;
    game.MemberSheet[15][2] = 9;
    PutRow(2, 5, 14);  // the ring
    PutRow(2, 6, 33);
    game.Inventory[kInvItem][0][2] = 0;  // his sword sold
    WriteSpellBookEntry(2, 0, Utf8ToCp932("ＦＩＲＥＳ"), 1, 1);

    game.PartySize = 2;
    Run(210);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_EQ(game.CombatantHP[2], 0);
    EXPECT_EQ(game.CombatantHP[10], 17);
    EXPECT_EQ(Count(10, 14), 0) << "the ring is given back before he leaves";
    EXPECT_EQ(Count(10, 33), 1);
    EXPECT_EQ(Name(10), "ラスティン");

    MonsterLeftIn(2);  // a battle while he is away
    Run(134);
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(Name(2), "ラスティン");
    EXPECT_EQ(game.MemberLevel[2], 4);
    EXPECT_EQ(game.MemberExp[2], 321);
    EXPECT_EQ(game.CombatantHP[2], 17);
    EXPECT_EQ(game.CombatantMaxHP[2], 30);
    EXPECT_EQ(game.MemberSheet[15][2], 9);
    EXPECT_EQ(Count(2, 33), 1);
    EXPECT_EQ(Count(2, 100), 0) << "the parked bag, not the set-up's";
    EXPECT_EQ(Spell(2, 0), "ＦＩＲＥＳ");
    EXPECT_EQ(game.MemberRow[2], 0);
    EXPECT_EQ(game.CombatantCond[4][2], 0);
    EXPECT_TRUE(Name(10).empty()) << "nobody is parked any more";

    // The supper again: nothing more to bring back.
    game.PartySize = 1;
    game.CombatantHP[2] = 0;
    Run(134);
    EXPECT_EQ(game.PartySize, 1);
}

TEST_F(CompanionTest, NothingParkedBringsNobodyBack) {
    Run(134);  // a new game's empty slot 10
    EXPECT_EQ(game.PartySize, 1);
    game.PartySize = 3;
    Run(1032);
    EXPECT_EQ(game.PartySize, 3);
}

TEST_F(CompanionTest, SimonIsFreedInOneOfFourStatesAndJoinsWithHisSpells) {
    struct Variant {
        int key, maxHp, hp, maxMp, mp, str, agi, intel, charm, fatigue, spare;
    };
    const Variant variants[] = {{244, 12, 12, 32, 8, 5, 6, 22, 10, 6, 2},
                                {245, 8, 6, 28, 6, 7, 4, 18, 7, 6, 1},
                                {246, 14, 13, 23, 15, 9, 6, 16, 6, 6, 6},
                                {247, 16, 14, 18, 18, 12, 9, 12, 5, 6, 6}};
    for (const Variant& v : variants) {
        SetUp();
        game.PartySize = 2;
        MonsterLeftIn(3);
        Run(v.key);
        EXPECT_EQ(game.PartySize, 2) << v.key;
        EXPECT_EQ(Name(3), "シモン");
        const int got[] = {game.CombatantMaxHP[3],   game.CombatantHP[3],      game.CombatantMaxMP[3],
                           game.CombatantMP[3],      game.CombatantBaseStr[3], game.CombatantBaseAgi[3],
                           game.CombatantBaseInt[3], game.MemberBaseCharm[3],  game.CombatantFatigue[3],
                           game.MemberSpareValue[3]};
        const int want[] = {v.maxHp, v.hp, v.maxMp, v.mp, v.str, v.agi, v.intel, v.charm, v.fatigue, v.spare};
        for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], want[i]) << v.key << " value " << i;
        EXPECT_EQ(game.CombatantStr[3], v.str);
        EXPECT_EQ(game.CombatantAgi[3], v.agi);
        EXPECT_EQ(game.CombatantInt[3], v.intel);
        EXPECT_EQ(game.MemberCharm[3], v.charm);
        EXPECT_EQ(game.CombatantHunger[3], 200) << "the set-up's";

        Run(248);
        EXPECT_EQ(game.PartySize, 3);
        EXPECT_EQ(game.StoryFlag[117], 1);
        const char* spells[] = {"ＦＩＲＥＳ", "ＴＨＲＥＳ", "ＳＰＤＥＳ", "ＳＴＲＥＳ", "ＣＵＲＥＳ", "ＬＩＴＥＳ"};
        const int runes[] = {1, 13, 7, 6, 11, 9};
        for (int e = 0; e < 6; ++e) {
            EXPECT_EQ(Spell(3, e), spells[e]);
            EXPECT_EQ(game.SpellBook[kSpellMode][e][3], 1);
            EXPECT_EQ(game.SpellBook[kSpellRune][e][3], runes[e]);
            EXPECT_EQ(game.SpellBook[kSpellLevel][e][3], 1);
        }
        EXPECT_EQ(game.SpellBook[kSpellMode][6][3], 0);
    }
}

TEST_F(CompanionTest, TheFourthPlaceHoldsElfieOrDora) {
    game.PartySize = 3;
    MonsterLeftIn(4);
    Run(940);
    EXPECT_EQ(game.PartySize, 4);
    EXPECT_EQ(Name(4), "エルフィ");
    EXPECT_EQ(game.MemberLevel[4], 1);
    EXPECT_EQ(Spell(4, 0), "ＳＴＲＡＬ");
    EXPECT_EQ(Spell(4, 8), "ＷＡＫＡＬ");
    EXPECT_EQ(game.SpellBook[kSpellMode][8][4], 2);
    EXPECT_EQ(game.SpellBook[kSpellRune][8][4], 12);
    EXPECT_EQ(game.SpellName[4 * 20 + 12], "") << "the monster's spell is gone";
    EXPECT_EQ(game.SpellBook[kSpellMode][12][4], 0);

    Run(855);  // Dora cannot take a place Elfie holds
    EXPECT_EQ(Name(4), "エルフィ");

    Run(856);  // Elfie stays behind in the tower
    EXPECT_EQ(game.PartySize, 3);
    EXPECT_EQ(game.CombatantHP[4], 0);

    Run(855);
    EXPECT_EQ(game.PartySize, 4);
    EXPECT_EQ(Name(4), "ドーラ");
    EXPECT_EQ(game.MemberLevel[4], 15);
    EXPECT_EQ(game.CombatantMaxMP[4], 36);
    EXPECT_EQ(game.CombatantHunger[4], 800);
    EXPECT_EQ(game.CombatantBaseInt[4], 12);
    EXPECT_EQ(game.MemberCharm[4], 6);
    EXPECT_EQ(game.CombatantFatigue[4], 4);
    EXPECT_EQ(Spell(4, 0), "ＳＴＲＡＬＬ");
    EXPECT_EQ(Spell(4, 2), "ＳＰＤＡＬＬ");
    EXPECT_EQ(Spell(4, 8), "ＷＡＫＡＬＬ");

    Run(940);  // Elfie's dressing room while Dora holds the place
    EXPECT_EQ(Name(4), "ドーラ");
    EXPECT_EQ(game.MemberLevel[4], 15);
    EXPECT_EQ(game.pr, 902);

    for (int key : {687, 695}) {
        game.PartySize = 4;
        game.CombatantHP[4] = 10;
        Run(key);
        EXPECT_EQ(game.PartySize, 3) << key;
        EXPECT_EQ(game.CombatantHP[4], 0) << key;
        EXPECT_EQ(game.StoryFlag[107], 1) << key;
    }
}

// Once the story has taken Elfie away (the tower keeps her, or Freya's men
// seized the party's girl in Reme) her dressing room is empty: a party of
// three climbs into the troupe's room and nobody joins.
TEST_F(CompanionTest, ElfieDoesNotComeBackToHerDressingRoom) {
    for (const int flag : {71, 107}) {
        SetUp();
        game.PartySize = 3;
        Flags({{flag, 1}});
        Run(940);
        EXPECT_EQ(game.PartySize, 3) << flag;
        EXPECT_EQ(game.pr, 902) << flag;
    }
    // Seized in Reme after joining: she does not join again.
    SetUp();
    game.PartySize = 3;
    MonsterLeftIn(4);
    Run(940);
    ASSERT_EQ(game.PartySize, 4);
    Run(687);
    ASSERT_EQ(game.PartySize, 3);
    Run(940);
    EXPECT_EQ(game.PartySize, 3);
    EXPECT_EQ(game.pr, 902);
    // A seizure page entered by a party without a girl takes nobody and
    // marks nothing.
    SetUp();
    game.PartySize = 3;
    Run(695);
    EXPECT_EQ(game.StoryFlag[107], 0);
}

TEST_F(CompanionTest, TheKingKeepsTheFourthCompanionUntilTheFourthFloor) {
    game.PartySize = 3;
    Run(855);
    game.MemberExp[4] = 500;
    game.CombatantHP[4] = 11;
    Flags({{79, 1}});
    Run(1009);
    EXPECT_EQ(game.pr, 1028);
    EXPECT_EQ(game.StoryFlag[80], 1);
    EXPECT_EQ(game.PartySize, 3);
    EXPECT_EQ(game.CombatantHP[4], 11) << "her hit points stay in slot 4";
    EXPECT_EQ(Name(10), "ドーラ");

    MonsterLeftIn(4);
    Run(1032);
    EXPECT_EQ(game.PartySize, 4);
    EXPECT_EQ(Name(4), "ドーラ") << "she comes back under her own name";
    EXPECT_EQ(game.MemberLevel[4], 15);
    EXPECT_EQ(game.MemberExp[4], 500);
    EXPECT_EQ(Spell(4, 0), "ＳＴＲＡＬＬ");

    // Every later entry of 1031 runs 1032 again: nothing changes any more.
    game.MemberExp[4] = 800;
    Run(1032);
    EXPECT_EQ(game.MemberExp[4], 800);
    EXPECT_EQ(game.PartySize, 4);

    // The gate only once.
    Run(1009);
    EXPECT_EQ(game.pr, 1009);
}

TEST_F(CompanionTest, AKingsRequestWithoutAFourthCompanion) {
    game.PartySize = 3;
    Flags({{79, 1}});
    Run(1009);
    EXPECT_EQ(game.pr, 1028) << "the confession all the same";
    EXPECT_EQ(game.StoryFlag[80], 1);
    EXPECT_EQ(game.PartySize, 3);
    EXPECT_TRUE(Name(10).empty()) << "nobody parked";
    Run(1032);
    EXPECT_EQ(game.PartySize, 3);
}

TEST_F(CompanionTest, RastinLeavesAndEveryoneWithHim) {
    for (int size = 2; size <= 5; ++size) {
        SetUp();
        game.PartySize = static_cast<std::int16_t>(size);
        Run(257);
        EXPECT_EQ(game.PartySize, 1);
        EXPECT_EQ(game.CombatantHP[2], 0);
    }
    SetUp();
    Run(257);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_EQ(game.CombatantHP[2], 20);
}

TEST_F(CompanionTest, GuestsStartFromACleanSlot) {
    game.PartySize = 4;
    MonsterLeftIn(5);
    game.StoryFlag[181] = 0;
    Run(1955);
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(game.StoryFlag[181], 1);
    EXPECT_EQ(Name(5), "シド");
    EXPECT_EQ(game.MemberLevel[5], 15);
    EXPECT_EQ(game.CombatantHP[5], 18);
    EXPECT_EQ(game.CombatantBaseInt[5], 42);
    EXPECT_EQ(game.CombatantInt[5], 42);
    EXPECT_EQ(game.CombatantHunger[5], 40);
    EXPECT_EQ(game.EquipRow[1][5], 1);
    EXPECT_EQ(game.EquipRow[4][5], 2);
    EXPECT_EQ(game.EquipRow[2][5], 20);
    EXPECT_EQ(Count(5, 100), 0) << "the monster's sword";
    EXPECT_EQ(game.Inventory[kInvWornSlot][0][5], 0);
    EXPECT_EQ(game.CombatantCond[4][5], 0);
    EXPECT_EQ(game.BattleMod[2][5], 0);
    EXPECT_EQ(game.SpellBook[kSpellMode][12][5], 0);
    EXPECT_EQ(Spell(5, 12), "");

    // Later entries of the summit keep the story's stage of the lizardmen.
    game.StoryFlag[181] = 3;
    game.PartySize = 4;
    Run(1955);
    EXPECT_EQ(game.StoryFlag[181], 3);

    game.PartySize = 5;
    Run(1871);
    EXPECT_EQ(game.PartySize, 4);

    MonsterLeftIn(5);
    Run(1882);
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(Name(5), "子供達");
    Run(1871);  // Sid's farewell read again: the children stay
    EXPECT_EQ(game.PartySize, 5);
    Run(1882);  // and another way from 1881 changes nothing
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(game.MemberBaseCharm[5], 26);
    EXPECT_EQ(game.MemberLevel[5], 1);
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(game.EquipRow[e][5], 20);
    EXPECT_EQ(Count(5, 100), 0);
}

TEST_F(CompanionTest, SidsStageIsSetEvenWhenHeCannotTravelAlong) {
    game.PartySize = 3;
    Run(1955);
    EXPECT_EQ(game.StoryFlag[181], 1);
    EXPECT_EQ(game.PartySize, 3);
}

// The spells a companion joins with are named as the composer names a spell:
// the code of its rune, then the code of its direction (Elfie's spells for
// all shorten it by its last letter). A spell whose rune or direction differs
// from what its name says casts something other than what the player reads
// in the spell list.
TEST_F(CompanionTest, CompanionsJoinWithSpellsNamedByTheirRuneAndDirection) {
    constexpr int kDirectionCodes = 3, kRuneCodes = 4;  // rows of the rune texts
    struct Case {
        int key, partySize, slot;
    };
    for (const Case& c : {Case{248, 2, 3}, Case{855, 3, 4}, Case{940, 3, 4}}) {
        SCOPED_TRACE(c.key);
        SetUp();
        game.PartySize = static_cast<std::int16_t>(c.partySize);
        Run(c.key);
        ASSERT_EQ(game.PartySize, c.partySize + 1);
        int spells = 0;
        for (int e = 0; e < kSpellEntries; ++e) {
            const std::string& name = game.SpellName[c.slot * 20 + e];
            if (name.empty()) continue;
            ++spells;
            SCOPED_TRACE(Spell(c.slot, e));
            const std::string& rune = RuneTextAt(kRuneCodes, game.SpellBook[kSpellRune][e][c.slot]);
            const std::string& direction = RuneTextAt(kDirectionCodes, game.SpellBook[kSpellMode][e][c.slot]);
            ASSERT_FALSE(rune.empty());
            ASSERT_FALSE(direction.empty());
            EXPECT_EQ(name.substr(0, rune.size()), rune);
            const std::string rest = name.size() > rune.size() ? name.substr(rune.size()) : std::string();
            EXPECT_FALSE(rest.empty());
            EXPECT_GE(rest.size() + 2, direction.size()) << "at most one letter short";
            EXPECT_EQ(direction.substr(0, rest.size()), rest);
        }
        EXPECT_GT(spells, 1);
    }
}

}  // namespace
