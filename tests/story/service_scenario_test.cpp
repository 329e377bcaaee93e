// The town's services in the headless game on the real story: clicks on the
// choices (and, at the counters, on the inventory panel) from the shop's
// door to the purchase, the sale, the repair, the auction, the door locks,
// the temple's spell, the tavern's supper and a night at the inn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/screen_texts.h"
#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/item_effects.h"
#include "party/items.h"
#include "party/record.h"
#include "platform/surface.h"
#include "story/events/services.h"
#include "tests/support/headless_game.h"
#include "ui/screen_ids.h"

namespace {

class ServiceScenario : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        if (HasFatalFailure()) return;
        Run();
        game.EnemySeal = 1;  // no random battles on the way
        SetRandomSeed(2024);
    }

    // The page of paragraph `pr` read to its last page (with `entry` its body
    // runs first, as after a choice).
    void Show(int pr, bool entry = false) {
        ShowParagraph(pr, entry);
        TurnPages();
    }
    void TurnPages() {
        for (int k = 0; k < 5 && screen.tit == kParagraph && game.PageState != -1; ++k) ClickAndReveal(500, 300);
    }
    // Clicks choice `slot` (1 to 5 in the left column, 6 to 9 in the right).
    void TakeChoice(int slot) {
        ASSERT_EQ(screen.tit, kParagraph);
        ASSERT_EQ(game.PageState, -1);
        if (slot <= 5) ClickAndReveal(100, 290 + 20 * (slot - 1));
        else ClickAndReveal(600, 290 + 20 * (slot - 6));
        TurnPages();
    }
    // Ends a message pause: the page comes back with its choices.
    void EndPause() {
        ASSERT_EQ(screen.tit, kTitle);
        ASSERT_EQ(screen.ScreenStep, kStepMessagePause);
        ClickAndReveal(500, 100);
        EXPECT_EQ(screen.tit, kParagraph);
        TurnPages();
    }

    static void PutRow(int slot, int row, int item, int count = 1, int durability = 0) {
        ClearInventoryRow(slot, row);
        game.Inventory[kInvItem][row][slot] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][slot] = static_cast<std::int16_t>(count);
        game.Inventory[kInvDurability][row][slot] = static_cast<std::int16_t>(durability);
    }
    static int CountOf(int slot, int item) {
        int sum = 0;
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][slot] == item) sum += game.Inventory[kInvCount][r][slot];
        return sum;
    }
    static int Gold() { return CountOf(1, kGoldCoins); }

    // Puts bag row `row` of the hero on the counter: the row in the panel,
    // "use" in its popup, then the click that leaves the result line.
    void PlaceOnCounter(int row) {
        screen.InfoTab = 0;
        ClickAndReveal(600, 26 + 370 + 20 * row);
        ASSERT_EQ(screen.tit, kItemPopup);
        ClickAndReveal(700, 26 + 240 + 10);
        ASSERT_EQ(screen.tit, kItemUse);
        ClickAndReveal(600, 100);
        EXPECT_EQ(screen.tit, kParagraph);
        TurnPages();
    }
};

TEST_F(ServiceScenario, ANewGameBuysInTheFirstShopAndThePriceRises) {
    Show(23);  // the lane outside the hobbit's shop, with 20 gold coins
    ASSERT_EQ(Gold(), 20);
    TakeChoice(2);
    EXPECT_EQ(game.pr, 24);
    EXPECT_EQ(game.ServiceShop, 1);
    TakeChoice(1);  // the goods
    EXPECT_EQ(game.pr, 50);
    TakeChoice(1);  // slot 1: a healing salve for 10
    EXPECT_EQ(game.pr, 51);
    EXPECT_EQ(game.ServiceShopSlot, 1);
    TakeChoice(1);  // buy
    EXPECT_EQ(game.pr, 52);
    EndPause();
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(CountOf(1, 9), 1);
    EXPECT_EQ(content.ShopStock[3][1][1], 11);

    // The same good again: 11 now, one coin short.
    TakeChoice(1);
    EXPECT_EQ(game.pr, 50);
    TakeChoice(1);
    TakeChoice(1);
    EXPECT_EQ(game.pr, 55);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(content.ShopStock[3][1][1], 11);
    TakeChoice(1);  // out of the shop: back at its entry
    EXPECT_EQ(game.pr, 24);
    EXPECT_EQ(game.ServiceShop, 1);
}

TEST_F(ServiceScenario, SellingAtTheCounterAndARefusal) {
    PutRow(1, 6, 101, 1, 60);  // a club, sold for 5
    Show(25);
    TakeChoice(3);
    ASSERT_EQ(game.pr, 270);
    PlaceOnCounter(6);
    EXPECT_EQ(game.pr, 271);
    EXPECT_EQ(game.CounterItem, 101);
    TakeChoice(1);  // sell
    EXPECT_EQ(game.pr, 272);
    EndPause();
    EXPECT_EQ(game.Inventory[kInvItem][6][1], 0);
    EXPECT_EQ(Gold(), 25);

    // Gold coins are counted: not bought one by one.
    TakeChoice(1);
    ASSERT_EQ(game.pr, 25);
    TakeChoice(3);
    PlaceOnCounter(1);
    EXPECT_EQ(game.pr, 273);
    EXPECT_EQ(Gold(), 25);
}

TEST_F(ServiceScenario, ARepairAtTheWeaponShop) {
    game.Inventory[kInvDurability][2][1] = 60;  // the hero's staff: power 1, full 99
    PutRow(1, 1, kGoldCoins, 50);
    Show(25, true);
    ASSERT_EQ(game.ServiceShop, 2);
    TakeChoice(4);
    ASSERT_EQ(game.pr, 281);
    PlaceOnCounter(2);
    EXPECT_EQ(game.pr, 282);
    TakeChoice(1);
    EXPECT_EQ(game.pr, 283);
    EndPause();
    EXPECT_EQ(Gold(), 50 - 39);
    EXPECT_EQ(game.Inventory[kInvDurability][2][1], 99);
    TakeChoice(1);  // back to the shop's entry
    EXPECT_EQ(game.pr, 25);
}

TEST_F(ServiceScenario, AnAuctionWonAndAHallMissed) {
    PutRow(1, 1, kGoldCoins, 200);
    game.StoryFlag[61] = 1;
    game.Deadline[kClockMonth] = 10;
    game.Deadline[kClockDay] = 27;
    game.GameClock[kClockDay] = 27;
    game.GameClock[kClockHour] = 10;
    game.GameClock[kClockMinute] = 40;  // 10:50 after the entry's ten minutes
    Show(615);
    TakeChoice(3);
    EXPECT_EQ(game.pr, 650);
    TakeChoice(1);
    TakeChoice(1);
    TakeChoice(1);
    ASSERT_EQ(game.pr, 641);
    TakeChoice(1);  // bid
    ASSERT_EQ(game.pr, 647);
    const int price = game.ServiceAuctionPrice;
    EXPECT_GE(price, 61);
    EXPECT_LE(price, 95);
    TakeChoice(1);  // higher
    EXPECT_EQ(game.pr, 648);
    EndPause();
    EXPECT_EQ(Gold(), 200 - price);
    EXPECT_EQ(CountOf(1, 34), 1);

    // Article 2 for its fixed 80, with too little left.
    PutRow(1, 1, kGoldCoins, 50);
    TakeChoice(1);
    ASSERT_EQ(game.pr, 632);
    TakeChoice(1);
    EXPECT_EQ(game.pr, 669);
    EndPause();
    EXPECT_EQ(Gold(), 50);
    TakeChoice(1);  // out of the house

    // Back in the hall at 11:10: the sale is over.
    Show(615);
    TakeChoice(3);
    EXPECT_EQ(game.pr, 649);
}

TEST_F(ServiceScenario, EveryDoorOpensWithItsCodeAndNotWithAnother) {
    struct Door {
        int approach, a, b, c, room, dx, dy;
    };
    const Door doors[] = {{151, 2, 2, 2, 167, 1, 0},  {153, 3, 1, 3, 168, 0, 1},  {154, 1, 3, 1, 169, 0, 1},
                          {155, 1, 1, 1, 170, 0, 1},  {157, 3, 3, 3, 165, -1, 0}, {159, 2, 1, 3, 164, 0, -1},
                          {160, 2, 3, 1, 163, 0, -1}, {161, 3, 2, 2, 162, 0, -1}};
    game.StoryFlag[11] = 1;
    game.StoryFlag[13] = 1;
    for (const Door& d : doors) {
        SCOPED_TRACE(d.approach);
        Show(d.approach, true);
        ASSERT_EQ(game.ServiceReturnParagraph, d.approach);
        const int x = game.MapPosX, y = game.MapPosY;

        // A wrong code: back in front of the same door.
        TakeChoice(3);
        ASSERT_EQ(game.pr, 200);
        TakeChoice(d.a == 1 ? 2 : 1);
        TakeChoice(d.b);
        TakeChoice(d.c);
        EXPECT_EQ(game.pr, 203);
        TakeChoice(1);
        EXPECT_EQ(game.pr, d.approach);
        EXPECT_EQ(game.MapPosX, x);

        // The right code: into the room, one cell on.
        TakeChoice(3);
        TakeChoice(d.a);
        TakeChoice(d.b);
        TakeChoice(d.c);
        EXPECT_EQ(game.pr, 204);
        TakeChoice(1);
        EXPECT_EQ(game.pr, d.room);
        EXPECT_EQ(game.MapPosX, x + d.dx);
        EXPECT_EQ(game.MapPosY, y + d.dy);
    }
}

TEST_F(ServiceScenario, TheTempleComposesASpellAndTheHeroLearnsIt) {
    Show(27);
    TakeChoice(1);
    TakeChoice(1);  // the altar: a new composition
    ASSERT_EQ(game.pr, 302);
    TakeChoice(1);  // the rune of life
    EXPECT_EQ(game.ComposeRune, 4);
    TakeChoice(1);
    ASSERT_EQ(game.pr, 313);
    TakeChoice(2);  // for the whole party
    ASSERT_EQ(game.pr, 311);
    EXPECT_EQ(Cp932ToUtf8(game.ComposedSpellName), "ＬＩＦＡＬＬ");
    TakeChoice(1);  // learn it
    EXPECT_EQ(game.pr, 312);
    EndPause();
    EXPECT_EQ(Cp932ToUtf8(game.SpellName[1 * 20 + 0]), "ＬＩＦＡＬＬ");
    EXPECT_EQ(game.SpellBook[kSpellMode][0][1], 2);
    EXPECT_EQ(game.SpellBook[kSpellRune][0][1], 4);
    EXPECT_EQ(screen.InfoTab, 1);
}

TEST_F(ServiceScenario, SupperAtTheInnAndANightThere) {
    game.CombatantHunger[1] = 300;
    game.CombatantFatigue[1] = 700;
    game.GameClock[kClockHour] = 19;
    Show(6);
    TakeChoice(5);
    ASSERT_EQ(game.pr, 35);
    EXPECT_EQ(game.ServiceInn, 1);
    TakeChoice(2);  // supper: 5 gold coins
    EXPECT_EQ(game.pr, 133);
    EndPause();
    EXPECT_EQ(Gold(), 15);
    EXPECT_GE(game.CombatantHunger[1], 300 + 250 - 10);
    EXPECT_EQ(game.StoryFlag[46], 1);

    // The night (the room is taken on the paragraph before).
    Show(364);
    TakeChoice(1);
    EXPECT_EQ(game.pr, 363);
    EXPECT_EQ(game.GameClock[kClockDay], 26);
    EXPECT_EQ(game.GameClock[kClockHour], 10);
    EXPECT_EQ(game.GameClock[kClockMinute], 0);
    EXPECT_EQ(game.CombatantFatigue[1], 0);
    EXPECT_EQ(game.CombatantHunger[1], 1000);
}

// The room's label on every inn's desk names the hour from which a room
// asked for at the desk lasts a day more (the night ends at ten on the day
// after the one the party enters the room on, two choices after the desk).
// The label is read as the player reads it, against the clock the desk page
// shows: asked from the hour it names until the morning (after midnight
// included, where "the next morning" misleads a player), the night lasts a
// whole day more than the short one, so the player sleeps a day or longer;
// asked at any other hour the night ends at ten within the day.
int DeskMinuteOfLabel(const std::string& label) {
    // Full-width digits are three bytes in UTF-8: EF BC 90..99.
    std::string digits;
    int hour = -1;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < label.size() &&
            static_cast<unsigned char>(label[i + 2]) >= 0x90 && static_cast<unsigned char>(label[i + 2]) <= 0x99) {
            digits += static_cast<char>('0' + (static_cast<unsigned char>(label[i + 2]) - 0x90));
            i += 2;
        } else if (label.compare(i, 3, "時") == 0 && !digits.empty()) {
            hour = std::stoi(digits);
            digits.clear();
            i += 2;
        } else if (label.compare(i, 3, "分") == 0 && hour >= 0 && !digits.empty()) {
            return hour * 60 + std::stoi(digits);
        } else {
            digits.clear();
        }
    }
    return -1;
}

// A time of the night as a keeper says it, 「夜十一時四十分」, in minutes of the
// day (the evening's hours counted from noon); -1 where the text says none.
int NightMinuteSpoken(const std::string& text) {
    const std::string night = "夜";
    const std::string digits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // A number of up to 59 in kanji (十, 二十, 十一, 四十五) at `at`; `at` moves past it.
    auto number = [&](std::size_t& at) {
        int value = 0, unit = 0;
        for (bool more = true; more;) {
            more = false;
            for (int d = 0; d < 9; ++d)
                if (text.compare(at, digits[d].size(), digits[d]) == 0) {
                    unit = d + 1;
                    at += digits[d].size();
                    more = true;
                }
            if (text.compare(at, 3, "十") == 0) {
                value += (unit == 0 ? 1 : unit) * 10;
                unit = 0;
                at += 3;
                more = true;
            }
        }
        return value + unit;
    };
    for (std::size_t at = text.find(night); at != std::string::npos; at = text.find(night, at + 1)) {
        std::size_t i = at + night.size();
        const int hour = number(i);
        if (hour == 0 || text.compare(i, 3, "時") != 0) continue;
        i += 3;
        const int minute = number(i);
        if (text.compare(i, 3, "分") != 0) continue;
        return (hour < 12 ? hour + 12 : hour) * 60 + minute;
    }
    return -1;
}

// The how-to and every inn's keeper tell the hour from which a room lasts a
// day more as the desk's label does: by the clock at the desk, not by when
// the party comes up to the room (two choices, twenty minutes, later), so a
// player who times his return by any of them keeps to the same rule.
TEST_F(ServiceScenario, TheHowToAndEveryKeeperNameTheHourTheDesksLabelNames) {
    std::string howTo;
    for (const auto& line : ScreenTexts.help[3])
        if (Cp932ToUtf8(line.text).rfind("宿では", 0) == 0) howTo = Cp932ToUtf8(line.text);
    ASSERT_FALSE(howTo.empty()) << "the how-to's line on the inns";
    EXPECT_NE(howTo.find("帳場で"), std::string::npos) << howTo;
    for (int inn = 1; inn <= 5; ++inn) {
        const int lobby = InnLobbyParagraph(inn);
        const int rec = content.gopr[lobby];
        std::string text, label;
        for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
            text += Cp932ToUtf8(content.ParaLineText[slot]);
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][rec] == 361) label = Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]);
        const int named = DeskMinuteOfLabel(label);
        ASSERT_GT(named, 12 * 60) << lobby << ": " << label;
        EXPECT_EQ(NightMinuteSpoken(text), named) << lobby << ": " << text;
        EXPECT_EQ(DeskMinuteOfLabel(howTo), named) << howTo;
    }
}

TEST_F(ServiceScenario, EveryInnsRoomLabelTellsWhenTheNightEndsByTheDesksClock) {
    std::set<int> lobbies;
    for (int inn = 1; inn <= 5; ++inn) lobbies.insert(InnLobbyParagraph(inn));
    ASSERT_EQ(lobbies.size(), 5u);
    for (int lobby : lobbies) {
        const int rec = content.gopr[lobby];
        int slot = 0;
        for (int c = 1; c <= 8 && slot == 0; ++c)
            if (content.ChoiceTarget[c][rec] == 361) slot = c;
        ASSERT_NE(slot, 0) << lobby;
        const std::string label = Cp932ToUtf8(content.ChoiceLabel[rec * 8 + slot - 1]);
        const int named = DeskMinuteOfLabel(label);
        ASSERT_GT(named, 12 * 60) << lobby << ": " << label;
        EXPECT_NE(label.find("丸一日余計に眠る"), std::string::npos) << label;
        // Until ten in the morning, by the hour: a player who asked at 7:50
        // read 「朝まで」 as "before daylight" and lost a day.
        EXPECT_NE(label.find("朝１０時"), std::string::npos) << label;
        // {minute of the day on the desk's clock, days until the morning}
        const struct {
            int minute;
            int days;
        } cases[] = {{named - 10, 1}, {named, 2},       {23 * 60 + 50, 2}, {30, 1},     {50, 1},
                     {2 * 60, 1},     {9 * 60 + 30, 1}, {10 * 60 + 30, 1}, {15 * 60, 1}};
        for (const auto& c : cases) {
            // What the label promises: asked from its hour until ten in the
            // morning, a whole day (24 hours or more) of sleep.
            const bool wholeDayMore = c.minute >= named || c.minute < 10 * 60;
            PutRow(1, 0, kGoldCoins, 20);
            game.CombatantFatigue[1] = 500;
            Show(lobby, true);
            ASSERT_EQ(game.pr, lobby);
            const int gold = Gold();
            game.GameClock[kClockDay] = 25;
            game.GameClock[kClockHour] = static_cast<std::int16_t>(c.minute / 60);
            game.GameClock[kClockMinute] = static_cast<std::int16_t>(c.minute % 60);
            TakeChoice(slot);
            EndPause();
            ASSERT_EQ(game.pr, 361) << lobby;
            TakeChoice(1);
            ASSERT_EQ(game.pr, 363) << lobby;
            EXPECT_EQ(game.GameClock[kClockDay], 25 + c.days)
                << lobby << " at " << c.minute / 60 << ":" << c.minute % 60;
            EXPECT_EQ(game.GameClock[kClockHour], 10);
            const int slept = c.days * 24 * 60 + 10 * 60 - c.minute;
            EXPECT_EQ(slept >= 24 * 60, wholeDayMore)
                << lobby << " at " << c.minute / 60 << ":" << c.minute % 60 << " slept " << slept << " minutes";
            EXPECT_EQ(Gold(), gold - 5) << "the room is paid once";
        }
    }
}

// The salve's description (item 9, what 調べる shows beside its 腹+10 row)
// names the hit points it restores: from what the healing rule gives on the
// lowest draw to what it gives on the highest.
TEST_F(ServiceScenario, TheSalvesDescriptionNamesTheHitPointsItRestores) {
    constexpr int kSalve = 9;
    const std::string text = Cp932ToUtf8(content.ItemText[kSalve * 2 + 1]);
    // A number in full-width digits at `at` (three bytes each in UTF-8); `at` moves past it.
    auto number = [&text](std::size_t& at) {
        int value = -1;
        while (text.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < text.size() &&
               static_cast<unsigned char>(text[at + 2]) >= 0x90 && static_cast<unsigned char>(text[at + 2]) <= 0x99) {
            value = (value < 0 ? 0 : value * 10) + (static_cast<unsigned char>(text[at + 2]) - 0x90);
            at += 3;
        }
        return value;
    };
    std::size_t at = text.find("体力が");
    ASSERT_NE(at, std::string::npos) << text;
    at += std::string("体力が").size();
    const int least = number(at);
    ASSERT_EQ(text.compare(at, 6, "から"), 0) << text;
    at += 6;
    const int most = number(at);
    ASSERT_EQ(text.compare(at, 6, "回復"), 0) << text;

    platform::Surface dc(1024, 768);
    auto restored = [&](double fraction) {
        game.CombatantHP[1] = 1;
        QueueRandomFractions({fraction});
        ApplyHealingItem(dc, 1, kSalve);
        return game.CombatantHP[1] - 1;
    };
    EXPECT_EQ(restored(0.0), least) << text;
    EXPECT_EQ(restored(0.99999), most) << text;
}
}  // namespace
