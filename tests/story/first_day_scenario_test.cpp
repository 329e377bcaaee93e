// The first day as a new player plays it: from the title, by the choices the
// pages point to (the landlady to the notice board, the board to the well
// keeper, the well keeper to the old woman, the old woman to the east well,
// the widow and her daughter, the daughter to the cemetery at dusk), the
// party earns its first gold and a companion joins before the first day ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "tests/support/headless_game.h"

namespace {

constexpr int kGoldCoins = 17;

class FirstDayScenario : public HeadlessGameTest {
protected:
    struct Step {
        const char* pointer;  // what the page says, where the way is named
        const char* label;    // the choice taken
        int arrive;           // the paragraph it leads to
    };
    // Up from the old woman's box at the bottom of the east well and back
    // through the craftsmen's street and the market to the west street.
    static const std::vector<Step>& OutOfTheEastWell() {
        static const std::vector<Step> way = {
            {"", "窪みに戻る", 120},      {"", "井戸の底へ戻る", 112},        {"", "縄梯子を登る", 40},
            {"", "職人街へ戻る", 15},     {"", "北の市場通りの東の端へ", 13}, {"", "市場通りを西へ", 4},
            {"", "西の小路へ戻る", 2},    {"", "北の大通りへ出る", 3},        {"", "大通りを西へ", 10},
            {"", "西の下町の通りへ", 11},
        };
        return way;
    }
    // From the title to the first page in the inn, with no random meeting.
    void StartANewGame() {
        RunMainLoop();
        ClickAndReveal(500, 510);  // ∇最初から始める
        for (int page = 0; page < 10 && screen.tit == kPrologue; ++page) ClickAndReveal(10, 10);
        ASSERT_EQ(game.pr, 0);
        game.EnemySeal = 1;
        ReadToTheLastPage();
        ASSERT_TRUE(Choose("進む"));
        ASSERT_EQ(game.pr, 1);
    }
    // Takes the steps; true when gold was earned on the way.
    bool Walk(const std::vector<Step>& steps) {
        const int startingGold = Gold();
        bool paid = false;
        for (const Step& s : steps) {
            if (*s.pointer != '\0') {
                EXPECT_NE(PageText().find(s.pointer), std::string::npos) << game.pr << " names no " << s.pointer;
            }
            EXPECT_TRUE(Choose(s.label)) << game.pr << " offers no " << s.label;
            EXPECT_EQ(game.pr, s.arrive) << "after " << s.label;
            if (game.pr != s.arrive) return paid;
            paid = paid || Gold() > startingGold;
        }
        return paid;
    }
    void ReadToTheLastPage() {
        for (int turn = 0; turn < 20 && game.PageState != -1; ++turn) {
            ClickAndReveal(700, 200);
            DismissPause();
        }
        ASSERT_EQ(game.PageState, -1) << "paragraph " << game.pr;
    }
    // A story message under the page (a gift, a payment) waits for a click.
    void DismissPause() {
        for (int i = 0; i < 3 && screen.tit == kTitle && screen.ScreenStep == kStepMessagePause; ++i)
            ClickAndReveal(700, 200);
    }
    // The text of the whole current record and its choice labels, UTF-8.
    std::string PageText() const {
        const int rec = content.gopr[game.pr];
        std::string text;
        for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
            text += Cp932ToUtf8(content.ParaLineText[slot]);
        for (int c = 1; c <= 8; ++c) text += Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]);
        return text;
    }
    // Clicks the story choice whose label holds `label`; false when the page
    // offers none.
    bool Choose(const std::string& label) {
        const int rec = content.gopr[game.pr];
        for (int c = 1; c <= game.ChoiceMenu[ChoiceCount]; ++c) {
            if (content.ChoiceTarget[c][rec] <= 0) continue;
            if (Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]).find(label) == std::string::npos) continue;
            ClickAndReveal(c <= 5 ? 100 : 600, 290 + 20 * ((c - 1) % 5));
            DismissPause();
            ReadToTheLastPage();
            return true;
        }
        return false;
    }
    int Gold() const {
        int gold = 0;
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][1] == kGoldCoins) gold += game.Inventory[kInvCount][r][1];
        return gold;
    }
};

TEST_F(FirstDayScenario, TheBoardAndTheTaskLeadToGoldAndACompanionOnTheFirstDay) {
    // The walk is about what the pages say: no random meeting on the way.
    StartANewGame();
    if (HasFatalFailure()) return;
    const int firstDay = game.GameClock[kClockDay];

    // Each step: the page that names where to go, and the choice taken there.
    std::vector<Step> steps = {
        {"掲示板", "外へ出る", 2},  // the landlady: the notice board on the main street's north corner
        {"", "北の大通りへ出る", 3},
        {"", "大通りを東へ", 9},
        {"", "北の角へ", 17},
        {"井戸守りバルト", "西の噴水広場へ", 6},  // the board: the well keeper at the west well
        {"", "寺院への参道へ", 18},
        {"", "西の旧市街へ", 19},
        {"", "西の井戸の広場へ", 21},
        {"", "井戸守りの小屋へ", 39},
        {"婆さん", "小屋を出る", 21},  // Bart: the old woman of the narrow south street
        {"", "東の旧市街へ", 19},
        {"", "南の下町の通りへ", 11},
        {"", "南の細い通りへ", 33},
        {"", "老婆の家の戸口をのぞく", 276},  // her box in the east well, the widow, the girl
        {"夕方六時から夜半まで墓地", "橋のたもとの道具小屋へ行く", 279},  // and where and when a companion is found
        {"", "倉庫街を抜けて坑口の広場へ行く", 288},
        {"", "裏通りへ行く", 293},
        {"", "墓地への坂道へ出る", 20},
        {"", "東の堀端の道へ", 37},
        {"", "東の城門へ", 7},
        {"", "噴水広場へ戻る", 6},
        {"", "南の大通りへ", 3},
        {"", "大通りを東へ", 9},
        {"", "南の市場通りへ", 4},
        {"", "市場通りを東へ", 13},
        {"", "南の職人街へ", 15},  // the old woman: the east well behind the craftsmen's street
        {"井戸のある空き地", "井戸のある空き地へ", 40},
        {"縄梯子", "縄梯子で井戸を降りる", 112},
        {"窪み", "東の窪みを調べる", 113},  // her box: the gold is the reward
        {"泥", "窪みの奥の泥を探る", 114},  // the widow's mirror
    };
    steps.insert(steps.end(), OutOfTheEastWell().begin(), OutOfTheEastWell().end());
    steps.insert(steps.end(),
                 {
                     {"", "南の細い通りへ", 33},
                     {"喪中", "喪中の家の戸口に立つ", 46},  // the widow knows her husband's mirror
                     {"手鏡", "手鏡を渡す", 47},
                     {"", "通りへ出る", 48},  // her daughter follows
                     {"", "娘についていく", 88},
                     {"夕方六時から夜中まで", "通りへ戻る", 33},  // the daughter: the big man in the cemetery at dusk
                     {"", "北の西の通りへ", 11},
                     {"", "北の旧市街へ", 19},
                     {"", "北の坂を上る", 20},
                     {"", "墓地の門をくぐる", 49},  // at dusk the big man fights the dead
                     {"", "駆け寄って男の背を守る", 63},
                 });
    EXPECT_TRUE(Walk(steps)) << "no gold earned on the way";
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(game.StoryFlag[9], 1);
    EXPECT_EQ(game.GameClock[kClockDay], firstDay) << "the companion joined after the first day";
}

// The other order a new player takes: the jailer's key at the tavern first
// (from then on the narrow south street is the page with the empty house's
// stairs), the well keeper at the east well, the box in the well before the
// old woman was ever met. Her page, the widow and her daughter still lead to
// the cemetery at dusk, and the companion joins on the first day.
TEST_F(FirstDayScenario, TheJailersKeyAndTheBoxTakenFirstStillLeadToTheCompanion) {
    StartANewGame();
    if (HasFatalFailure()) return;
    const int firstDay = game.GameClock[kClockDay];
    std::vector<Step> steps = {
        {"", "外へ出る", 2},
        {"", "酒場の入口へ回る", 213},
        {"", "酒場の奥の席へ", 149},  // the jail key, and the empty house's floor
        {"喪中の家の隣の空き家", "勝手口から北の石段の下へ出る", 146},
        {"", "東の宿の裏の小路へ出る", 2},
        {"", "東の市場通りへ行く", 4},
        {"", "市場通りを東へ", 13},
        {"", "南の職人街へ", 15},
        {"井戸のある空き地", "井戸のある空き地へ", 40},
        {"", "バルト老人に声をかける", 44},
        {"南の細い通りの婆さん", "話を終える", 40},  // the well keeper: the old woman
        {"縄梯子", "縄梯子で井戸を降りる", 112},
        {"低い穴", "東の窪みを調べる", 113},
        {"南の細い通りの婆", "窪みの奥の泥を探る", 114},  // the box names its owner
    };
    steps.insert(steps.end(), OutOfTheEastWell().begin(), OutOfTheEastWell().end());
    steps.insert(steps.end(), {
                                  {"", "南の細い通りへ", 147},  // the street, with the stairs in the empty house
                                  {"老婆の家", "老婆の家の前へ", 36},
                                  {"夕方六時から夜半まで墓地", "通りへ戻る",
                                   147},  // the old woman: the mirror, the girl, the big man
                                  {"喪中の家", "喪中の家の戸口へ", 46},
                                  {"手鏡", "手鏡を渡す", 47},
                                  {"", "通りへ出る", 48},  // her daughter follows, key or no key
                                  {"", "娘についていく", 88},
                                  {"夕方六時から夜中まで", "通りへ戻る", 147},
                                  {"", "北の西の通りへ", 11},
                                  {"", "北の旧市街へ", 19},
                                  {"", "北の坂を上る", 20},
                                  {"", "墓地の門をくぐる", 49},
                                  {"", "駆け寄って男の背を守る", 63},
                              });
    EXPECT_TRUE(Walk(steps)) << "no gold earned on the way";
    EXPECT_EQ(game.StoryFlag[25], 1) << "the jail key was not taken first";
    EXPECT_EQ(game.PartySize, 2);
    EXPECT_EQ(game.StoryFlag[9], 1);
    EXPECT_EQ(game.GameClock[kClockDay], firstDay) << "the companion joined after the first day";
}

// The order newplayer takes on the first evening: the old woman and the
// lantern, then the cemetery at dusk before the east well. The dead are said
// to walk there from six to midnight, but the big man is met only once the
// widow's daughter has given the mirror back (22's body): at seven in the
// evening before that the cemetery's own page is shown, and it names the
// daughter as where the rumour comes from, not a time to come back at. The
// way it points to, the well's mirror and the widow's door, brings the big
// man at the same hour of another evening.
TEST_F(FirstDayScenario, TheCemeteryAtDuskBeforeTheWidowsGiftPointsToTheDaughter) {
    StartANewGame();
    if (HasFatalFailure()) return;
    auto evening = [] {
        game.GameClock[kClockHour] = 19;
        game.GameClock[kClockMinute] = 0;
    };
    Walk({
        {"", "外へ出る", 2},
        {"", "北の大通りへ出る", 3},
        {"", "大通りを西へ", 10},
        {"", "西の下町の通りへ", 11},
        {"", "南の細い通りへ", 33},
        {"", "老婆の家の戸口をのぞく", 276},
        {"", "橋のたもとの道具小屋へ行く", 279},
        {"", "下町の南の細い通りへ", 33},
        {"", "北の西の通りへ", 11},
        {"", "北の旧市街へ", 19},
        {"", "北の坂を上る", 20},
    });
    if (HasFailure()) return;
    evening();
    std::vector<Step> steps = {
        {"", "墓地の門をくぐる", 22},  // no big man yet: the cemetery's page
        {"喪中の家の娘", "墓地を出て坂を下る", 20},
        {"", "坂を下る", 19},
        {"", "南の下町の通りへ", 11},
        {"", "大通りへ戻る", 10},
        {"", "大通りを東へ", 3},
        {"", "大通りを東へ", 9},
        {"", "南の市場通りへ", 4},
        {"", "市場通りを東へ", 13},
        {"", "南の職人街へ", 15},
        {"", "井戸のある空き地へ", 40},
        {"", "縄梯子で井戸を降りる", 112},
        {"", "東の窪みを調べる", 113},
        {"", "窪みの奥の泥を探る", 114},
    };
    steps.insert(steps.end(), OutOfTheEastWell().begin(), OutOfTheEastWell().end());
    steps.insert(steps.end(), {
                                  {"", "南の細い通りへ", 33},
                                  {"", "喪中の家の戸口に立つ", 46},
                                  {"", "手鏡を渡す", 47},
                                  {"", "通りへ出る", 48},
                                  {"", "娘についていく", 88},
                                  {"", "通りへ戻る", 33},
                                  {"", "北の西の通りへ", 11},
                                  {"", "北の旧市街へ", 19},
                                  {"", "北の坂を上る", 20},
                              });
    Walk(steps);
    if (HasFailure()) return;
    evening();
    EXPECT_TRUE(Choose("墓地の門をくぐる"));
    EXPECT_EQ(game.pr, 49) << "the big man is not met once the daughter has spoken";
}

}  // namespace
