// The debug menu: one row per action, the bounds of its regions, the faults
// it no longer has, and what it draws.
#include "debug/debug_menu.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/readers.h"
#include "debug_fixture.h"
#include "party/items.h"
#include "party/record.h"

namespace debug_test {
namespace {

class DebugMenuTest : public DebugTest {
protected:
    int Gold(int member) const {
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][member] == kGoldCoins) return game.Inventory[kInvCount][r][member];
        return 0;
    }
    bool Holds(int member, int item) const {
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][member] == item) return true;
        return false;
    }
    void SetDigits(int first, std::initializer_list<int> digits) {
        for (int d : digits) game.DebugValueEdit[first++] = static_cast<std::int16_t>(d);
    }
};

TEST_F(DebugMenuTest, EachEntryCarriesOutItsAction) {
    struct Case {
        const char* what;
        int x, y;
        int tit;  // the screen after the click
        std::function<void()> before;
        std::function<void()> check;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"add a member", 500, 150, kParagraph, none,
         [] {
             EXPECT_EQ(game.PartySize, 2);
             EXPECT_FALSE(game.CombatantName[2].empty());
             EXPECT_GT(game.CombatantMaxHP[2], 0);
         }},
        {"strengthen", 300, 130, kParagraph, [] { game.CombatantBaseStr[3] = 5; },
         [] {
             EXPECT_EQ(game.PartySize, 4);
             EXPECT_EQ(game.CombatantHP[3], 100);
             EXPECT_EQ(game.CombatantMaxHP[3], 100);
             EXPECT_EQ(game.CombatantBaseStr[3], 19);
             EXPECT_EQ(game.CombatantBaseInt[3], 14);
             EXPECT_EQ(game.CombatantMaxMP[3], 20);
             EXPECT_EQ(game.CombatantBaseAgi[3], 24);
         }},
        {"enemy seal", 300, 150, kParagraph, none, [] { EXPECT_EQ(game.EnemySeal, 1); }},
        {"enemy seal off again", 300, 150, kParagraph, [] { game.EnemySeal = 1; },
         [] { EXPECT_EQ(game.EnemySeal, 0); }},
        {"curse all", 300, 50, kParagraph, none,
         [] {
             EXPECT_EQ(game.Inventory[kInvCursed][0][1], 1);   // the hero's first item
             EXPECT_EQ(game.Inventory[kInvCursed][17][1], 0);  // an empty row stays clean
         }},
        {"status ailment", 300, 70, kParagraph, none, [] { EXPECT_EQ(game.DebugStatusAilment, 1); }},
        {"status ailment off again", 300, 70, kParagraph, [] { game.DebugStatusAilment = 3; },
         [] { EXPECT_EQ(game.DebugStatusAilment, 0); }},
        {"weather drift", 300, 90, kParagraph, none, [] { EXPECT_EQ(game.WeatherDrifts, 0); }},
        {"clear weather", 0, 110, kDebugMenu, none, [] { EXPECT_EQ(game.WeatherNow, 1); }},
        {"thunderstorm", 299, 110, kDebugMenu, none, [] { EXPECT_EQ(game.WeatherNow, 6); }},
        {"teach rune 1 to one", 120, 210, kParagraph, none,
         [] {
             EXPECT_EQ(Cp932ToUtf8(game.SpellName[1 * 20 + 0]), "火炎個");
             EXPECT_EQ(game.SpellBook[kSpellMode][0][1], 1);
             EXPECT_EQ(game.SpellBook[kSpellRune][0][1], 1);
             EXPECT_EQ(game.SpellBook[kSpellLevel][0][1], 1);
         }},
        {"teach the last rune to all", 199, 180 + 20 * kLastRune + 19, kParagraph, none,
         [] {
             EXPECT_EQ(game.SpellName[1 * 20 + 0], RuneTextAt(2, kLastRune) + SJIS("全"));
             EXPECT_EQ(game.SpellBook[kSpellMode][0][1], 2);
             EXPECT_EQ(game.SpellBook[kSpellRune][0][1], kLastRune);
         }},
        {"monsters cast rune 3 at one", 220, 250, kDebugMenu, none,
         [] {
             EXPECT_EQ(game.DebugMonsterSpell[1], 3);
             EXPECT_EQ(game.DebugMonsterSpell[2], 1);
         }},
        {"monsters cast rune 5 at all", 280, 290, kDebugMenu, [] { game.DebugMonsterSpell[1] = 3; },
         [] {
             EXPECT_EQ(game.DebugMonsterSpell[1], 5);
             EXPECT_EQ(game.DebugMonsterSpell[2], 2);
         }},
        {"the mark switches the monsters' spell off", 230, 250, kDebugMenu,
         [] {
             game.DebugMonsterSpell[1] = 3;
             game.DebugMonsterSpell[2] = 2;
         },
         [] {
             EXPECT_EQ(game.DebugMonsterSpell[1], 0);
             EXPECT_EQ(game.DebugMonsterSpell[2], 0);
         }},
        {"normal mode", 800, 70, kParagraph, none, [] { EXPECT_EQ(screen.DebugMode, 0); }},
        {"item table", 800, 90, kItemTable,
         [] {
             game.ListView = 3;
             game.DebugListPage = 1;
             game.ListOption[1] = 2;
         },
         [] {
             EXPECT_EQ(game.ListView, 0);
             EXPECT_EQ(game.DebugListPage, 0);
             EXPECT_EQ(game.ListOption[1], 2);  // the filter stays
         }},
        {"paragraph manager", 800, 110, kParagraphManager, [] { game.ListView = 2; },
         [] { EXPECT_EQ(game.ListView, 0); }},
        {"monster list", 800, 130, kMonsterList, [] { game.DebugListPage = 4; },
         [] { EXPECT_EQ(game.DebugListPage, 0); }},
        {"monster list by area", 750, 150, kMonsterListByArea, none, [] { EXPECT_EQ(game.PartySize, 1); }},
        {"experience +100", 500, 170, kParagraph, none,
         [] {
             EXPECT_EQ(game.MemberExp[1], 100);
             EXPECT_EQ(game.MemberExp[4], 100);
         }},
        {"experience +1000", 600, 170, kParagraph, [] { game.CombatantHP[1] = 1; },
         [] {
             EXPECT_EQ(game.MemberExp[2], 1000);
             EXPECT_EQ(game.CombatantHP[1], 1);
         }},
        {"100 gold coins", 800, 190, kParagraph, none, [this] { EXPECT_EQ(Gold(1), 120); }},
        {"1000 gold coins", 950, 190, kParagraph, none, [this] { EXPECT_EQ(Gold(1), 1020); }},
        {"agility +20", 750, 310, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantBaseAgi[1], 25);
             EXPECT_EQ(game.CombatantBaseAgi[2], 0);  // not in the party
         }},
        {"agility to zero", 820, 310, kParagraph, none, [] { EXPECT_EQ(game.CombatantBaseAgi[1], 0); }},
        {"heal the party", 750, 170, kParagraph,
         [] {
             game.CombatantHP[1] = 1;
             game.MemberExp[1] = 0;
         },
         [] {
             EXPECT_EQ(game.CombatantHP[1], game.CombatantMaxHP[1]);
             EXPECT_EQ(game.MemberExp[1], 0);
         }},
        {"luck", 800, 210, kParagraph, none, [] { EXPECT_EQ(game.MemberSheet[kSheetLuck][3], 255); }},
        {"strength", 800, 330, kParagraph, none, [] { EXPECT_EQ(game.CombatantBaseStr[1], 20); }},
        {"intelligence", 750, 350, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantBaseInt[1], 21);
             EXPECT_EQ(game.MemberSheet[kSheetKnowledge][1], 5);
         }},
        {"hit points", 800, 370, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantMaxHP[1], 52);
             EXPECT_EQ(game.CombatantHP[1], 52);
         }},
        {"random marks", 800, 390, kParagraph,
         [] {
             for (int k = 1; k <= 6; ++k) game.HitEffectSeen[k][1][1] = 5;
         },
         [] {
             for (int k = 1; k <= 6; ++k)
                 EXPECT_TRUE(game.HitEffectSeen[k][1][1] == 0 || game.HitEffectSeen[k][1][1] == 1);
             EXPECT_EQ(game.HitEffectSeen[1][2][1], 0);
         }},
        {"magic", 800, 230, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantMP[1], 20);
             EXPECT_EQ(game.CombatantMaxMP[2], 20);
         }},
        {"level table", 800, 250, kLevelTable, none, none},
        {"full and tired", 800, 270, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantHunger[4], 1000);
             EXPECT_EQ(game.CombatantFatigue[4], 1000);
         }},
        {"hungry and rested", 800, 290, kParagraph, none,
         [] {
             EXPECT_EQ(game.CombatantHunger[1], 0);
             EXPECT_EQ(game.CombatantFatigue[1], 0);
         }},
        {"knowledge +5", 900, 350, kParagraph, none,
         [] {
             EXPECT_EQ(game.MemberSheet[kSheetKnowledge][1], 10);
             EXPECT_EQ(game.CombatantBaseInt[1], 7);
         }},
        {"knowledge -5", 960, 350, kParagraph, none, [] { EXPECT_EQ(game.MemberSheet[kSheetKnowledge][2], -5); }},
        {"flag check", 300, 170, kFlagCheck, none, none},
        {"paragraph digit at x 428", 428, 190, kDebugMenu, [] { game.DebugValueEdit[1] = 7; },
         [] { EXPECT_EQ(game.DebugValueEdit[1], 0); }},
        {"paragraph digit 1", 473, 230, kDebugMenu, none, [] { EXPECT_EQ(game.DebugValueEdit[3], 1); }},
        {"paragraph digit at x 679", 679, 250, kDebugMenu, none, [] { EXPECT_EQ(game.DebugValueEdit[4], 9); }},
        {"jump", 500, 270, kParagraph,
         [] {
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
         }},
        {"item digit 2", 500, 310, kDebugMenu, none, [] { EXPECT_EQ(game.DebugValueEdit[6], 2); }},
        {"item digit 9", 670, 330, kDebugMenu, none, [] { EXPECT_EQ(game.DebugValueEdit[7], 9); }},
        {"grant item 100", 500, 350, kParagraph,
         [] {
             game.DebugValueEdit[5] = 1;
             game.DebugValueEdit[6] = 0;
             game.DebugValueEdit[7] = 0;
             game.ItemQuiet = 1;
         },
         [] {
             EXPECT_EQ(game.WorkValue, kItemDone);
             EXPECT_EQ(game.ItemQuiet, 0);
         }},
        {"back to the story", 400, 550, kParagraph, none, none},
        {"quit confirmation", 1000, 570, kQuitConfirmation, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.before();
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, c.tit);
        EXPECT_EQ(screen.RepaintWanted, 1);
        c.check();
    }
}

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
        const std::int16_t digit = game.DebugValueEdit[1] = 6;
        game.WeatherNow = 3;
        Click(c.x, c.y);
        EXPECT_EQ(screen.tit, kDebugMenu);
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
    struct Region {
        std::string entry;
        int left, right, top, bottom;  // strictly between
    };
    std::vector<Region> regions;
    const auto entries = debug_menu::Entries();
    Paint();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const debug_menu::Entry& e = entries[i];
        const std::string name = "entry " + std::to_string(i) + " at (" + std::to_string(e.x) + ", " +
                                 std::to_string(e.y) + ")" + (e.label.text ? std::string(" ") + e.label.text : "");
        SCOPED_TRACE(name);
        EXPECT_TRUE(e.label.text != nullptr || e.draw != nullptr || e.hits[0].action != nullptr)
            << "an entry with no label, no drawing and no region";
        if (e.label.text != nullptr) {
            const bool set = e.label.flag != nullptr && *e.label.flag != 0;
            EXPECT_EQ(TextAt(e.x, e.y), set ? e.label.whenSet : e.label.text);
        }
        if (e.draw != nullptr) {
            app_test::RecordingFrame alone;
            e.draw(alone.dc);
            EXPECT_FALSE(alone.rec.texts.empty()) << "its drawing draws nothing";
        }
        for (const debug_menu::Hit& h : e.hits) {
            if (h.action == nullptr) continue;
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
    for (std::size_t a = 0; a < regions.size(); ++a)
        for (std::size_t b = a + 1; b < regions.size(); ++b) {
            const Region& r = regions[a];
            const Region& q = regions[b];
            const bool across = std::max(r.left, q.left) + 1 < std::min(r.right, q.right);
            const bool down = std::max(r.top, q.top) + 1 < std::min(r.bottom, q.bottom);
            EXPECT_FALSE(across && down) << r.entry << " overlaps " << q.entry << " at x " << std::max(r.left, q.left)
                                         << ".." << std::min(r.right, q.right) << ", y " << std::max(r.top, q.top)
                                         << ": move one in kEntries (debug/debug_menu.cpp)";
        }
}

TEST_F(DebugMenuTest, AddingToAPartyOfFiveDoesNothing) {
    for (int i = 0; i < 3; ++i) {
        screen.tit = kDebugMenu;
        Click(500, 150);
    }
    EXPECT_EQ(game.PartySize, 4);
    screen.tit = kDebugMenu;
    Click(500, 150);  // the guest's slot is counted with what it holds
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(screen.tit, kParagraph);

    const std::string guest = game.CombatantName[5];
    screen.tit = kDebugMenu;
    Click(500, 150);
    EXPECT_EQ(game.PartySize, 5);
    EXPECT_EQ(game.CombatantName[5], guest);
    EXPECT_EQ(screen.tit, kDebugMenu);
    EXPECT_EQ(screen.RepaintWanted, 0);
}

TEST_F(DebugMenuTest, RaisesStopAtTheEndsOfTheRange) {
    game.MemberExp[1] = 32700;
    game.MemberSheet[kSheetLuck][2] = 32600;
    game.MemberSheet[kSheetKnowledge][3] = -32766;
    game.CombatantMaxHP[1] = 32750;
    game.CombatantBaseAgi[1] = 32767;
    const struct { int x, y; } clicks[] = {{600, 170}, {800, 210}, {960, 350}, {800, 370}, {750, 310}};
    for (const auto& c : clicks) {
        screen.tit = kDebugMenu;
        Click(c.x, c.y);
    }
    EXPECT_EQ(game.MemberExp[1], 32767);
    EXPECT_EQ(game.MemberSheet[kSheetLuck][2], 32767);
    EXPECT_EQ(game.MemberSheet[kSheetKnowledge][3], -32768);
    EXPECT_EQ(game.CombatantMaxHP[1], 32767);
    EXPECT_EQ(game.CombatantHP[1], 32767);
    EXPECT_EQ(game.CombatantBaseAgi[1], 32767);
}

TEST_F(DebugMenuTest, CurseAllMarksOnlyRowsThatHoldAnItem) {
    game.PartySize = 2;
    game.Inventory[kInvItem][3][2] = 100;
    game.Inventory[kInvCount][3][2] = 1;
    Click(300, 50);
    for (int m = 1; m <= 3; ++m)
        for (int r = 0; r < kBagRows; ++r) {
            SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(r));
            const bool holds = m <= 2 && game.Inventory[kInvItem][r][m] != 0;
            EXPECT_EQ(game.Inventory[kInvCursed][r][m], holds ? 1 : 0);
        }
    // An item given later into an empty row arrives clean.
    game.WorkValue = 101;
    game.WorkValue2 = 1;
    screen.SelectedMember = 2;
    ObtainItem();
    for (int r = 0; r < kBagRows; ++r)
        if (game.Inventory[kInvItem][r][2] == 101) {
            EXPECT_EQ(game.Inventory[kInvCursed][r][2], 0);
        }
}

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
            for (int r = 0; r < kBagRows; ++r)
                rows.push_back(game.Inventory[kInvItem][r][1] * 100000 + game.Inventory[kInvCount][r][1]);
            return rows;
        };
        const std::vector<int> before = bag();
        const int gold = Gold(1);
        SetDigits(5, {c.hundreds, c.tens, c.units});
        Click(500, 350);
        EXPECT_EQ(screen.tit, kParagraph);
        EXPECT_EQ(bag() != before, c.given);
        if (c.given) {
            EXPECT_TRUE(Holds(1, item));
        }
        if (item == kGoldCoins) {
            EXPECT_EQ(Gold(1), gold + 1);
        }
    }
}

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
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(TextAt(200, 180 + 20 * k), "【ＥＳ】") << k;

    game.DebugStatusAilment = 1;
    game.EnemySeal = 1;
    game.WeatherDrifts = 0;
    game.DebugValueEdit[7] = 8;
    game.DebugMonsterSpell[1] = 4;
    game.DebugMonsterSpell[2] = 2;
    Paint();
    EXPECT_EQ(TextAt(220, 60), "▼ステータス異常");
    EXPECT_EQ(Drawn(220, 60)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(TextAt(220, 80), "▼天候の変化（ＯＦＦ）");
    EXPECT_EQ(TextAt(220, 140), "▼敵の封印（ＯＮ）");
    EXPECT_EQ(Drawn(220, 140)->color, platform::Rgb(255, 255, 255));
    EXPECT_EQ(TextAt(420, 320), "8");
    EXPECT_EQ(TextAt(220, 260), "⇒Ｍ使用2！");
    EXPECT_EQ(Drawn(220, 260)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(TextAt(200, 260), "");  // the row's monster buttons give way to the mark
    EXPECT_EQ(TextAt(250, 260), "");
    EXPECT_EQ(TextAt(100, 260), "【ＥＳ】");
    EXPECT_EQ(TextAt(200, 240), "【ＥＳ】");
}

}  // namespace
}  // namespace debug_test
