// The debug menu: one row per action, the bounds of its regions, the faults
// it no longer has, and what it draws.
#include "debug/debug_menu.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/counts.h"
#include "content/readers.h"
#include "debug_fixture.h"
#include "party/items.h"
#include "party/record.h"

namespace debug_test {
namespace {

// Tests the debug menu by clicking on it and reading the shared game and screen globals
// afterwards. Two tests walk the menu's own entry table: one looks up a setup and a check for the
// effect of a region, the other compares drawing, reach and overlap. The remaining tests use fixed
// coordinates for refusals, limits and painted text. Clicks leave their effects in the globals, so
// loops call SetUp again, or put the menu back on screen, before the next click.
class DebugMenuTest : public DebugTest {
protected:
    // Takes the count from the first bag row that holds gold coins, so a second row of coins would
    // not be added. A member without such a row has 0.
    int Gold(int member) const {
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][member] == kGoldCoins) return game.Inventory[kInvCount][r][member];
        return 0;
    }
    // Looks at the item number alone; the count in the row plays no part.
    bool Holds(int member, int item) const {
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][member] == item) return true;
        return false;
    }
    // Writes the digits into consecutive fields, the highest place first: SetDigits(5, {1, 0, 1})
    // puts 1, 0 and 1 into fields 5, 6 and 7. The caller keeps the run inside the array.
    void SetDigits(int first, std::initializer_list<int> digits) {
        for (int d : digits) game.DebugValueEdit[first++] = static_cast<std::int16_t>(d);
    }
};

// What a click at one end of one row of a region must have done, by the
// effect its entry declares: what to set up before it, and what to check.
struct Expectation {
    // Runs after SetUp and before the click. It moves the state away from the expected result
    // where a new game could already match it.
    std::function<void()> before;
    // Runs after the click and reads only the globals, so it must not depend on anything before()
    // kept for itself.
    std::function<void()> check;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
// Maps an effect to its setup and check. The switch has no default on purpose to keep -Wswitch
// useful: an enumerator added without a case here stops the build. The lambdas run after this
// function has returned, so they capture row, last and gold by value; a capture by reference would
// dangle.
Expectation Expected(debug_menu::Effect effect, int row, bool last, const std::function<int(int)>& gold) {
    using debug_menu::Effect;
    const auto none = [] {};
    switch (effect) {
        // An entry with an action but no declared effect lands here, and its check fails
        // unconditionally, so the omission shows up as a test failure.
        case Effect::kNone:
            return {none, [] { ADD_FAILURE() << "a region with an action but no effect: declare what it does"; }};
        case Effect::kCurseAll:
            return {none, [] {
                        EXPECT_EQ(game.Inventory[kInvCursed][0][1], 1);   // the hero's first item
                        EXPECT_EQ(game.Inventory[kInvCursed][17][1], 0);  // an empty row stays clean
                    }};
        case Effect::kToggleStatusAilment:  // on from the left end, off again from the right
            // The right end starts from 3, not 1, so the toggle must treat a nonzero value as on
            // and clear it to 0, while the left end starts from 0 and must give 1.
            return {[last] { game.DebugStatusAilment = last ? 3 : 0; },
                    [last] { EXPECT_EQ(game.DebugStatusAilment, last ? 0 : 1); }};
        case Effect::kToggleWeatherDrift:  // a new game's weather drifts
            return {[last] { game.WeatherDrifts = last ? 0 : 1; },
                    [last] { EXPECT_EQ(game.WeatherDrifts, last ? 1 : 0); }};
        case Effect::kSetWeather:  // clear weather at the left end, a thunderstorm at the right
            return {none, [last] { EXPECT_EQ(game.WeatherNow, last ? 6 : 1); }};
        case Effect::kStrengthen:
            // Slot 3 lies outside a new game's party of one. The click has to bring the party to
            // four as well as set the figures, and the strength of 5 gives the slot a known start.
            return {[] { game.CombatantBaseStr[3] = 5; },
                    [] {
                        EXPECT_EQ(game.PartySize, 4);
                        EXPECT_EQ(game.CombatantHP[3], 100);
                        EXPECT_EQ(game.CombatantMaxHP[3], 100);
                        EXPECT_EQ(game.CombatantBaseStr[3], 19);
                        EXPECT_EQ(game.CombatantBaseInt[3], 14);
                        EXPECT_EQ(game.CombatantMaxMP[3], 20);
                        EXPECT_EQ(game.CombatantBaseAgi[3], 24);
                    }};
        case Effect::kToggleEnemySeal:
            return {[last] { game.EnemySeal = last ? 1 : 0; }, [last] { EXPECT_EQ(game.EnemySeal, last ? 0 : 1); }};
        case Effect::kTeachSpell:  // the row's rune, to one target from the left button, to all from the right
            return {none, [row, last] {
                        // Rows count from 0 and runes from 1, so the top row teaches rune 1.
                        const int rune = row + 1;
                        // SpellName is one flat table with 20 places for a member, so 1 * 20 + 0
                        // is the first place of member 1. The expected name is the rune's text
                        // with the suffix for one target or for all.
                        EXPECT_EQ(game.SpellName[1 * 20 + 0], RuneTextAt(2, rune) + (last ? SJIS("全") : SJIS("個")));
                        // The first rune is also compared with a literal, since the check above
                        // builds its expectation with RuneTextAt and would follow a wrong rune
                        // text without complaint.
                        if (rune == 1 && !last) {
                            EXPECT_EQ(Cp932ToUtf8(game.SpellName[1 * 20 + 0]), "火炎個");
                        }
                        EXPECT_EQ(game.SpellBook[kSpellMode][0][1], last ? 2 : 1);
                        EXPECT_EQ(game.SpellBook[kSpellRune][0][1], rune);
                        EXPECT_EQ(game.SpellBook[kSpellLevel][0][1], 1);
                    }};
        case Effect::kPickMonsterSpell:  // the row's rune for every monster, in place of another one picked
            return {[row, last] {
                        // Picks the rune after the row's own, wrapping at the end: row 0 gets rune
                        // 2, and row kLastRune - 1 gets rune 1. The click must then replace a
                        // different pick. With the row's own rune picked, its buttons would have
                        // given way to the mark.
                        if (last) game.DebugMonsterSpell[1] = static_cast<std::int16_t>((row + 1) % kLastRune + 1);
                    },
                    [row, last] {
                        EXPECT_EQ(game.DebugMonsterSpell[1], row + 1);
                        EXPECT_EQ(game.DebugMonsterSpell[2], last ? 2 : 1);
                    }};
        case Effect::kAddMember:
            return {none, [] {
                        EXPECT_EQ(game.PartySize, 2);
                        EXPECT_FALSE(game.CombatantName[2].empty());
                        EXPECT_GT(game.CombatantMaxHP[2], 0);
                    }};
        case Effect::kAddExperience100:
            // Slot 4 is not in the party of a new game and still receives the points, so the raise
            // is not limited to members present.
            return {none, [] {
                        EXPECT_EQ(game.MemberExp[1], 100);
                        EXPECT_EQ(game.MemberExp[4], 100);
                    }};
        case Effect::kAddExperience1000:
            // One hit point must still be one afterwards: gaining experience does not heal. The
            // case for kHealAll checks the reverse, that healing leaves experience at 0.
            return {[] { game.CombatantHP[1] = 1; },
                    [] {
                        EXPECT_EQ(game.MemberExp[2], 1000);
                        EXPECT_EQ(game.CombatantHP[1], 1);
                    }};
        case Effect::kSetJumpDigit:  // the row's digit: 0 at the left end, 9 at the right
        case Effect::kSetGrantDigit: {
            // Both groups of digits lie in the same array with one field for a row, so row 2 is
            // the field two places after the first of its group.
            const int field = (effect == Effect::kSetJumpDigit ? kJumpThousands : kGrantHundreds) + row;
            // The start value 7 differs from both 0 and 9, so an unchanged field fails at either
            // end of the row.
            return {[field] { game.DebugValueEdit[field] = 7; },
                    [field, last] { EXPECT_EQ(game.DebugValueEdit[field], last ? 9 : 0); }};
        }
        case Effect::kJump:
            return {[] {
                        // The digits 0, 1, 2, 3 make paragraph 123. The page starts at 14 so that
                        // the return to page 0 can be seen.
                        game.DebugValueEdit[1] = 0;
                        game.DebugValueEdit[2] = 1;
                        game.DebugValueEdit[3] = 2;
                        game.DebugValueEdit[4] = 3;
                        game.prpage = 14;
                        game.ParaEventsDone = 1;
                    },
                    [] {
                        EXPECT_EQ(game.pr, 123);
                        EXPECT_EQ(game.prpage, 0);
                        EXPECT_EQ(game.ParaEventsDone, 1);  // the entry does not run
                        EXPECT_EQ(game.ClickedChoice, 0);
                    }};
        case Effect::kGrant:
            return {[] {
                        // The digits 1, 0, 0 ask for item 100. ItemQuiet starts set because the
                        // grant must leave it cleared.
                        game.DebugValueEdit[5] = 1;
                        game.DebugValueEdit[6] = 0;
                        game.DebugValueEdit[7] = 0;
                        game.ItemQuiet = 1;
                    },
                    [] {
                        EXPECT_EQ(game.WorkValue, kItemDone);
                        EXPECT_EQ(game.ItemQuiet, 0);
                    }};
        case Effect::kNormalMode: return {none, [] { EXPECT_EQ(screen.DebugMode, 0); }};
        case Effect::kOpenItemTable:
            return {[] {
                        // The view and the page start away from 0 to show that opening the table
                        // resets them, while the filter in ListOption must survive.
                        game.ListView = 3;
                        game.DebugListPage = 1;
                        game.ListOption[1] = 2;
                    },
                    [] {
                        EXPECT_EQ(game.ListView, 0);
                        EXPECT_EQ(game.DebugListPage, 0);
                        EXPECT_EQ(game.ListOption[1], 2);  // the filter stays
                    }};
        case Effect::kOpenParagraphManager:
        case Effect::kOpenMonsterList:
        case Effect::kOpenMonsterListByArea:  // each list opens at its first page in its first view
            return {[] {
                        game.ListView = 2;
                        game.DebugListPage = 4;
                    },
                    [] {
                        EXPECT_EQ(game.ListView, 0);
                        EXPECT_EQ(game.DebugListPage, 0);
                    }};
        case Effect::kHealAll:
            return {[] {
                        game.CombatantHP[1] = 1;
                        game.MemberExp[1] = 0;
                    },
                    [] {
                        EXPECT_EQ(game.CombatantHP[1], game.CombatantMaxHP[1]);
                        EXPECT_EQ(game.MemberExp[1], 0);
                    }};
        // This result and the next one agree on a starting purse of 20 coins: 20 + 100 is 120, and
        // 20 + 1000 is 1020. A change to the hero's starting gold breaks both.
        case Effect::kGiveGold100: return {none, [gold] { EXPECT_EQ(gold(1), 120); }};
        case Effect::kGiveGold1000: return {none, [gold] { EXPECT_EQ(gold(1), 1020); }};
        case Effect::kRaiseLuck: return {none, [] { EXPECT_EQ(game.MemberSheet[kSheetLuck][3], 255); }};
        case Effect::kRaiseMagic:
            return {none, [] {
                        EXPECT_EQ(game.CombatantMP[1], 20);
                        EXPECT_EQ(game.CombatantMaxMP[2], 20);
                    }};
        case Effect::kFullAndTired:
            // The entry for a full party writes 1000 to hunger and the one for a hungry party
            // writes 0, so a high value here means well fed.
            return {none, [] {
                        EXPECT_EQ(game.CombatantHunger[4], 1000);
                        EXPECT_EQ(game.CombatantFatigue[4], 1000);
                    }};
        case Effect::kHungryAndRested:
            return {none, [] {
                        EXPECT_EQ(game.CombatantHunger[1], 0);
                        EXPECT_EQ(game.CombatantFatigue[1], 0);
                    }};
        case Effect::kRaiseAgility:
            // Slot 2 is still empty in a new game and must stay at 0, unlike the experience
            // entries, which reach slots outside the party.
            return {none, [] {
                        EXPECT_EQ(game.CombatantBaseAgi[1], 25);
                        EXPECT_EQ(game.CombatantBaseAgi[2], 0);  // not in the party
                    }};
        case Effect::kZeroAgility: return {none, [] { EXPECT_EQ(game.CombatantBaseAgi[1], 0); }};
        case Effect::kRaiseStrength: return {none, [] { EXPECT_EQ(game.CombatantBaseStr[1], 20); }};
        case Effect::kRaiseIntelligence:
            // The hero starts with intelligence 7 and knowledge 5. Raising one must leave the
            // other at its start value, which this case and the one for kRaiseKnowledge check from
            // both sides.
            return {none, [] {
                        EXPECT_EQ(game.CombatantBaseInt[1], 21);
                        EXPECT_EQ(game.MemberSheet[kSheetKnowledge][1], 5);
                    }};
        case Effect::kRaiseHitPoints:
            return {none, [] {
                        EXPECT_EQ(game.CombatantMaxHP[1], 52);
                        EXPECT_EQ(game.CombatantHP[1], 52);
                    }};
        case Effect::kRandomHitMarks:
            return {[] {
                        // The marks start at 5, a value the check refuses, so a mark the click
                        // skipped is caught. The result is random, so the check can only ask for 0
                        // or 1.
                        for (int k = 1; k <= 6; ++k) game.HitEffectSeen[k][1][1] = 5;
                    },
                    [] {
                        for (int k = 1; k <= 6; ++k)
                            EXPECT_TRUE(game.HitEffectSeen[k][1][1] == 0 || game.HitEffectSeen[k][1][1] == 1);
                        EXPECT_EQ(game.HitEffectSeen[1][2][1], 0);
                    }};
        case Effect::kRaiseKnowledge:
            return {none, [] {
                        EXPECT_EQ(game.MemberSheet[kSheetKnowledge][1], 10);
                        EXPECT_EQ(game.CombatantBaseInt[1], 7);
                    }};
        case Effect::kLowerKnowledge: return {none, [] { EXPECT_EQ(game.MemberSheet[kSheetKnowledge][2], -5); }};
        case Effect::kOpenFlagCheck:  // the pages it opens are the check
        case Effect::kOpenLevelTable:
        case Effect::kBackToTheStory:
        case Effect::kQuitConfirmation: return {none, none};
    }
    // Reached only when the value is none of the enumerators, for example one made by a cast. It
    // also gives the function a return value on that path.
    return {none, [] { ADD_FAILURE() << "an effect outside debug_menu::Effect"; }};
}
#pragma GCC diagnostic pop

// Driven by the menu's own entries: a click at either end of each row of each
// region opens the screen the region declares and does what it declares.
TEST_F(DebugMenuTest, EachRegionDoesWhatItsEntryDeclares) {
    // Expected is a free function and cannot call the fixture's protected Gold, so the test hands
    // it over as a callable.
    const auto gold = [this](int member) { return Gold(member); };
    for (const debug_menu::Entry& e : debug_menu::Entries())
        for (const debug_menu::Hit& h : e.hits) {
            // A null action marks an unused place among the entry's hits.
            if (h.action == nullptr) continue;
            for (int row = 0; row < e.rows; ++row)
                for (const bool last : {false, true}) {
                    // The bounds are exclusive, so the outermost pixels are left + 1 and right -
                    // 1, kept within the window's 0 to 1023. A left bound of -5 gives x 0, and a
                    // right bound of 2000 gives x 1023.
                    const int x = last ? std::min(h.right, 1024) - 1 : std::max(h.left, -1) + 1;
                    // Aims at the middle of the row, because a click exactly on the line between
                    // two rows belongs to neither.
                    const int y = e.y + debug_menu::kRowHeight * row + debug_menu::kRowHeight / 2;
                    SCOPED_TRACE("the entry at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + "), effect " +
                                 std::to_string(static_cast<int>(h.effect)) + ", clicked at (" + std::to_string(x) +
                                 ", " + std::to_string(y) + ")");
                    // The fixture's SetUp ran once for the whole test, so it is repeated here;
                    // otherwise the effects of one click would carry over into the next. It must
                    // come before expected.before(), whose preset values it would wipe out.
                    SetUp();
                    const Expectation expected = Expected(h.effect, row, last, gold);
                    expected.before();
                    Click(x, y);
                    // Entries that stay on the menu declare the menu itself as the screen they
                    // open, so one comparison serves both kinds.
                    EXPECT_EQ(screen.tit, h.opens);
                    EXPECT_EQ(screen.RepaintWanted, 1);
                    expected.check();
                }
        }
}

// With a rune picked, a click on its row clears the pick instead of making one, and the target
// mode goes with it. The row of rune n begins at y 180 + 20 * n, so rune 3 covers 240 to 260 and
// the click at 250 hits its middle.
TEST_F(DebugMenuTest, TheMonstersMarkSwitchesTheirSpellOff) {
    game.DebugMonsterSpell[1] = 3;
    game.DebugMonsterSpell[2] = 2;
    Click(230, 250);  // the mark stands in the row of rune 3, where its monster buttons were
    EXPECT_EQ(screen.tit, kDebugMenu);
    EXPECT_EQ(screen.RepaintWanted, 1);
    EXPECT_EQ(game.DebugMonsterSpell[1], 0);
    EXPECT_EQ(game.DebugMonsterSpell[2], 0);
}

// Covers the gaps, borders and plain text around the regions. Borders matter most: the bounds are
// exclusive, so the shared pixel of two neighbours must do nothing rather than pick one of them.
TEST_F(DebugMenuTest, AClickInNoRegionChangesNothing) {
    struct Case {
        const char* what;
        int x, y;
    } cases[] = {
        {"left of the buttons in a rune row", 90, 210},
        {"on the border of two buttons", 150, 210},
        {"on the border of two rune rows", 120, 220},
        {"the row below the last rune", 120, 180 + 20 * (kLastRune + 1) + 10},
        {"right of the weather row", 300, 110},
        {"on the border of two rows", 300, 60},
        {"on the left edge of the middle column", 420, 150},
        {"a digit row at x 427", 427, 190},
        {"a digit row at x 680", 680, 190},
        {"the paragraph count", 560, 90},
        {"the heading over the monster buttons", 210, 190},
        {"right of knowledge", 980, 350},
        {"further right of knowledge", 990, 350},
        {"the six marks", 750, 410},
        {"below the quit row", 500, 590},
        {"left of the way back", 380, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Sets the field and the local copy together. The digit 6 and the weather 3 are not the
        // values a new game starts with, so both a stray write and a stray reset would show.
        const std::int16_t digit = game.DebugValueEdit[1] = 6;
        game.WeatherNow = 3;
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, kDebugMenu);
        // Click clears the request before it hands the click over, so 0 here means that this click
        // asked for no repaint.
        EXPECT_EQ(screen.RepaintWanted, 0);
        EXPECT_EQ(game.DebugValueEdit[1], digit);
        EXPECT_EQ(game.WeatherNow, 3);
        EXPECT_EQ(game.SpellBook[kSpellMode][0][1], 0);
        EXPECT_EQ(game.DebugMonsterSpell[1], 0);
    }
}

// Driven by the menu's own entries, so a new entry is held to it at once:
// its label is drawn where it stands, what else it draws is drawn, a click at
// either end of each row of each of its regions does something (a repaint or
// another screen), and no region overlaps another.
TEST_F(DebugMenuTest, EveryEntryDrawsAndEachOfItsRegionsTakesClicksAlone) {
    // One row of one hit region, kept with its entry's name so that an overlap can be reported by
    // the entries involved.
    struct Region {
        std::string entry;
        int left, right, top, bottom;  // strictly between
    };
    std::vector<Region> regions;
    const auto entries = debug_menu::Entries();
    // One painting serves all the label checks below. The recorded frame keeps its texts while the
    // clicks in the loop reset and change the game.
    Paint();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const debug_menu::Entry& e = entries[i];
        const std::string name = "entry " + std::to_string(i) + " at (" + std::to_string(e.x) + ", " +
                                 std::to_string(e.y) + ")" + (e.label.text ? std::string(" ") + e.label.text : "");
        SCOPED_TRACE(name);
        // Only the first hit is tested, so an entry with regions must fill its hits from the
        // front.
        EXPECT_TRUE(e.label.text != nullptr || e.draw != nullptr || e.hits[0].action != nullptr)
            << "an entry with no label, no drawing and no region";
        if (e.label.text != nullptr) {
            // A label with a flag has two texts, and the one drawn depends on whether the flag is
            // nonzero at the time of painting.
            const bool set = e.label.flag != nullptr && *e.label.flag != 0;
            EXPECT_EQ(TextAt(e.x, e.y), set ? e.label.whenSet : e.label.text);
        }
        if (e.draw != nullptr) {
            // Draws this entry on a frame of its own, since on the full page the text of another
            // entry would hide a drawing that produces nothing.
            app_test::RecordingFrame alone;
            e.draw(alone.dc);
            EXPECT_FALSE(alone.rec.texts.empty()) << "its drawing draws nothing";
        }
        for (const debug_menu::Hit& h : e.hits) {
            if (h.action == nullptr) continue;
            // With exclusive bounds, 10 and 12 leave pixel 11, but 10 and 11 leave none.
            EXPECT_LT(h.left + 1, h.right) << "a region no click can reach";
            for (int row = 0; row < e.rows; ++row) {
                const int top = e.y + debug_menu::kRowHeight * row;
                regions.push_back({name, h.left, h.right, top, top + debug_menu::kRowHeight});
                // Its first and last pixels across, on the window, in the middle of the row.
                for (const int x : {std::max(h.left, -1) + 1, std::min(h.right, 1024) - 1}) {
                    SetUp();
                    Click(x, top + debug_menu::kRowHeight / 2);
                    EXPECT_TRUE(screen.RepaintWanted == 1 || screen.tit != kDebugMenu)
                        << "a click at (" << x << ", " << top + debug_menu::kRowHeight / 2
                        << ") did nothing: give the region an action in kEntries (debug/debug_menu.cpp)";
                }
            }
        }
    }
    // Starting b after a compares each pair once and no region with itself. Rows and hits of the
    // same entry are compared too.
    for (std::size_t a = 0; a < regions.size(); ++a)
        for (std::size_t b = a + 1; b < regions.size(); ++b) {
            const Region& r = regions[a];
            const Region& q = regions[b];
            // Two spans overlap only if they share a pixel strictly inside both. Spans 10..20 and
            // 20..30 only touch, as 21 < 20 is false; 10..20 and 18..30 share pixel 19, as 19 < 20
            // is true.
            const bool across = std::max(r.left, q.left) + 1 < std::min(r.right, q.right);
            const bool down = std::max(r.top, q.top) + 1 < std::min(r.bottom, q.bottom);
            EXPECT_FALSE(across && down) << r.entry << " overlaps " << q.entry << " at x " << std::max(r.left, q.left)
                                         << ".." << std::min(r.right, q.right) << ", y " << std::max(r.top, q.top)
                                         << ": move one in kEntries (debug/debug_menu.cpp)";
        }
}

// A new game has a party of one, so three additions make four and the next one fills the fifth and
// last place. The addition after that must be refused.
TEST_F(DebugMenuTest, AddingToAPartyOfFiveDoesNothing) {
    for (int i = 0; i < 3; ++i) {
        // A successful addition leaves for the story page, so the menu has to be put back before
        // each click.
        screen.tit = kDebugMenu;
        Click(500, 150);
    }
    EXPECT_EQ(game.PartySize, 4);
    screen.tit = kDebugMenu;
    Click(500, 150);  // the guest's slot is counted with what it holds
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(screen.tit, kParagraph);

    // Remembers the name in slot 5, because a refusal that kept the party size but wrote a new
    // member over the guest would otherwise pass.
    const std::string guest = game.CombatantName[5];
    screen.tit = kDebugMenu;
    Click(500, 150);
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(game.CombatantName[5], guest);
    EXPECT_EQ(screen.tit, kDebugMenu);
    EXPECT_EQ(screen.RepaintWanted, 0);
}

// Raises and cuts must stop at the ends of a signed 16-bit value instead of wrapping round.
// Knowledge drops by 5, so -32766 would become -32771 and must stop at -32768. The other values
// start close enough to 32767, or on it, for one click to pass the end.
TEST_F(DebugMenuTest, RaisesStopAtTheEndsOfTheRange) {
    game.MemberExp[1] = 32700;
    game.MemberSheet[kSheetLuck][2] = 32600;
    game.MemberSheet[kSheetKnowledge][3] = -32766;
    game.CombatantMaxHP[1] = 32750;
    game.CombatantBaseAgi[1] = 32767;
    const struct { int x, y; } clicks[] = {{600, 170}, {800, 210}, {960, 350}, {800, 370}, {750, 310}};
    for (const auto& c : clicks) {
        // A click may have opened another screen, and the next coordinates mean something only on
        // the menu.
        screen.tit = kDebugMenu;
        Click(c.x, c.y);
    }
    EXPECT_EQ(game.MemberExp[1], 32767);
    EXPECT_EQ(game.MemberSheet[kSheetLuck][2], 32767);
    EXPECT_EQ(game.MemberSheet[kSheetKnowledge][3], -32768);
    EXPECT_EQ(game.CombatantMaxHP[1], 32767);
    // Hit points are raised along with their maximum and must end at the same limit.
    EXPECT_EQ(game.CombatantHP[1], 32767);
    EXPECT_EQ(game.CombatantBaseAgi[1], 32767);
}

// Plants one item in row 3 of member 2, leaving empty rows around it, so that the curse has to
// tell filled rows from empty ones.
TEST_F(DebugMenuTest, CurseAllMarksOnlyRowsThatHoldAnItem) {
    game.PartySize = 2;
    game.Inventory[kInvItem][3][2] = 100;
    game.Inventory[kInvCount][3][2] = 1;
    Click(300, 50);
    // Goes one slot beyond the party of two, so that a curse reaching past the last member is
    // caught.
    for (int m = 1; m <= 3; ++m)
        for (int r = 0; r < kBagRows; ++r) {
            SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(r));
            const bool holds = m <= 2 && game.Inventory[kInvItem][r][m] != 0;
            EXPECT_EQ(game.Inventory[kInvCursed][r][m], holds ? 1 : 0);
        }
    // An item given later into an empty row arrives clean.
    game.WorkValue = 101;
    // ObtainItem takes its input from globals: item 101 from WorkValue and the receiver, member 2,
    // from SelectedMember.
    game.WorkValue2 = 1;
    screen.SelectedMember = 2;
    ObtainItem();
    for (int r = 0; r < kBagRows; ++r)
        if (game.Inventory[kInvItem][r][2] == 101) {
            EXPECT_EQ(game.Inventory[kInvCursed][r][2], 0);
        }
}

// The digits 0, 1, 7 make item 17, which is given, while 0, 401 and 999 are refused. A refusal
// still opens the story page, so only the bag tells the two outcomes apart.
TEST_F(DebugMenuTest, TheGrantGivesOnlyItemsOfTheTables) {
    struct Case {
        int hundreds, tens, units;
        bool given;
    } cases[] = {{0, 1, 7, true}, {1, 0, 1, true}, {4, 0, 1, false}, {9, 9, 9, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        const int item = 100 * c.hundreds + 10 * c.tens + c.units;
        SCOPED_TRACE(item);
        SetUp();
        const auto bag = [] {
            std::vector<int> rows;
            // Packs item and count into one number for comparison: one piece of item 17 becomes
            // 1700001. Counts below 100000 cannot run into the item number.
            for (int r = 0; r < kBagRows; ++r)
                rows.push_back(game.Inventory[kInvItem][r][1] * 100000 + game.Inventory[kInvCount][r][1]);
            return rows;
        };
        // Taken after SetUp and before the click, so the comparison sees only what the grant
        // changed.
        const std::vector<int> before = bag();
        const int gold = Gold(1);
        SetDigits(5, {c.hundreds, c.tens, c.units});
        Click(500, 350);
        EXPECT_EQ(screen.tit, kParagraph);
        EXPECT_EQ(bag() != before, c.given);
        if (c.given) {
            EXPECT_TRUE(Holds(1, item));
        }
        // Coins add to the count the hero already has, so the result is measured against the gold
        // before the click.
        if (item == kGoldCoins) {
            EXPECT_EQ(Gold(1), gold + 1);
        }
    }
}

// The jump goes only to a paragraph the story has: a number without a record
// (past the last one, or a gap between two) is refused and the menu stays, so
// the story page never stands on a paragraph it cannot show or save. The
// numbers come from the story's own table of records.
TEST_F(DebugMenuTest, TheJumpGoesOnlyToAParagraphWithARecord) {
    int first = 0;  // the lowest number after 0 with a record
    int last = 0;   // the highest
    int gap = 0;    // the first number without one between them
    // The loop ends where the table's own type says the index leaves its range, so it follows a
    // change in the table's size. A nonzero value marks a paragraph with a record.
    for (int n = 1; decltype(content.gopr)::InRange(0, n); ++n)
        if (content.gopr[n] != 0) {
            if (first == 0) first = n;
            last = n;
        }
    // Stops at the first missing number, and looks only below the last record so that the end of
    // the story is not taken for a gap.
    for (int n = first; n < last && gap == 0; ++n)
        if (content.gopr[n] == 0) gap = n;
    ASSERT_GT(last, 0);
    // Keeps last + 1 within the four digits the menu can hold. The neighbouring checks make sure
    // that the cases for the last record and the gap test something real.
    ASSERT_LT(last, 9999);
    ASSERT_GT(gap, 0);
    const struct Case {
        const char* what;
        int number;
        bool taken;
    } cases[] = {
        {"the prologue's paragraph 0", 0, true},
        {"the first paragraph with a record", first, true},
        {"the last paragraph with a record", last, true},
        {"a gap between two records", gap, false},
        {"the number after the last record", last + 1, false},
        {"the highest four digits", 9999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + std::to_string(c.number));
        SetUp();
        // Paragraph 31 and page 14 stand for a story in progress; a refused jump must leave both
        // as they are.
        game.pr = 31;
        game.prpage = 14;
        // Splits the number into its four digits: 1234 gives 1, then 12 % 10 = 2, then 123 % 10 =
        // 3, then 4. Smaller numbers get leading zeros.
        SetDigits(1, {c.number / 1000, c.number / 100 % 10, c.number / 10 % 10, c.number % 10});
        Click(500, 270);
        EXPECT_EQ(game.pr, c.taken ? c.number : 31);
        EXPECT_EQ(game.prpage, c.taken ? 0 : 14);
        EXPECT_EQ(screen.tit, c.taken ? kParagraph : kDebugMenu);
        // The digits stay for the next try.
        EXPECT_EQ(1000 * game.DebugValueEdit[1] + 100 * game.DebugValueEdit[2] + 10 * game.DebugValueEdit[3] +
                      game.DebugValueEdit[4],
                  c.number);
    }
}

// Paints twice, first in the state of a new game and then with toggles, a digit and a monster
// spell set, to see both forms of the same places.
TEST_F(DebugMenuTest, DrawsItsColumnsTogglesDigitsAndTheMonsterMark) {
    Paint();
    EXPECT_EQ(TextAt(220, 60), "▼ステータス通常");
    EXPECT_EQ(Drawn(220, 60)->color, platform::Rgb(255, 255, 255));
    EXPECT_EQ(TextAt(220, 80), "▼天候の変化（ＯＮ）");
    EXPECT_EQ(TextAt(220, 140), "▼敵の封印（ＯＦＦ）");
    EXPECT_EQ(TextAt(560, 80), std::to_string(content.ParaRecordCount));
    EXPECT_EQ(TextAt(420, 180), "0");
    EXPECT_EQ(Drawn(420, 180)->color, platform::Rgb(155, 255, 255));
    EXPECT_EQ(TextAt(450, 320), "０　１　２　３　４　５　６　７　８　９");
    EXPECT_EQ(TextAt(40, 200), "火炎");
    EXPECT_EQ(TextAt(40, 180 + 20 * kLastRune), Cp932ToUtf8(RuneTextAt(2, kLastRune)));
    EXPECT_EQ(TextAt(40, 180 + 20 * (kLastRune + 1)), "");  // the rows past the last rune: no name
    EXPECT_EQ(TextAt(250, 700), "【ＡＬ】");                // but all four buttons
    EXPECT_EQ(TextAt(700, 380), "▼ＭＲＣをランダムセット");
    EXPECT_EQ(TextAt(850, 340), "▼知識【＋】【－】");
    EXPECT_EQ(TextAt(820, 400), "0");
    EXPECT_EQ(TextAt(380, 540), "▼冒険に戻る");
    EXPECT_EQ(frame_->dc.TextColor(), platform::Rgb(185, 255, 205));
    EXPECT_EQ(TextAt(400, 0), "tit=38");  // the status line's debug values
    // The button rows run on to rune number 26, whose row lies at 180 + 20 * 26 = 700, even where
    // no rune name is drawn beside them.
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(TextAt(200, 180 + 20 * k), "【ＥＳ】") << k;

    game.DebugStatusAilment = 1;
    game.EnemySeal = 1;
    game.WeatherDrifts = 0;
    // Field 7 is the last digit of the grant and is drawn at y 320.
    game.DebugValueEdit[7] = 8;
    // Rune 4 has its row at 180 + 20 * 4 = 260, where the mark is expected below. The 2 is the
    // target mode, and it appears in the mark's text.
    game.DebugMonsterSpell[1] = 4;
    game.DebugMonsterSpell[2] = 2;
    Paint();
    EXPECT_EQ(TextAt(220, 60), "▼ステータス異常");
    EXPECT_EQ(Drawn(220, 60)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(TextAt(220, 80), "▼天候の変化（ＯＦＦ）");
    EXPECT_EQ(TextAt(220, 140), "▼敵の封印（ＯＮ）");
    // Only the status label turns red when set; the seal changes its wording and keeps its white.
    EXPECT_EQ(Drawn(220, 140)->color, platform::Rgb(255, 255, 255));
    EXPECT_EQ(TextAt(420, 320), "8");
    EXPECT_EQ(TextAt(220, 260), "⇒Ｍ使用2！");
    EXPECT_EQ(Drawn(220, 260)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(TextAt(200, 260), "");  // the row's monster buttons give way to the mark
    EXPECT_EQ(TextAt(250, 260), "");
    // The mark replaces just the monster buttons of its own row: the party's buttons beside it and
    // the monster buttons one row above remain.
    EXPECT_EQ(TextAt(100, 260), "【ＥＳ】");
    EXPECT_EQ(TextAt(200, 240), "【ＥＳ】");
}

}  // namespace
}  // namespace debug_test
