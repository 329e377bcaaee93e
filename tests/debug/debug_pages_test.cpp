// The debug pages on the game's own content: the flag check, the level
// table, the monster lists, the item table and the paragraph manager, with
// their header clicks and their out-of-range rows.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "content/counts.h"
#include "debug/item_table.h"
#include "debug/monster_lists.h"
#include "debug/paragraph_manager.h"
#include "debug_fixture.h"

namespace debug_test {
namespace {

using DebugPageTest = DebugTest;

TEST_F(DebugPageTest, FlagCheckFlipsTheFlagUnderTheClickAndReturns) {
    struct Case {
        int x, y;
        int flag;  // 0: none flips
        int tit;
    } cases[] = {
        {20, 60, 1, kFlagCheck},  {89, 79, 1, kFlagCheck}, {90, 60, 36, kFlagCheck}, {999, 759, 490, kFlagCheck},
        {19, 70, 0, kFlagCheck},  {25, 59, 0, kFlagCheck}, {25, 760, 0, kFlagCheck}, {1000, 70, 0, kFlagCheck},
        {500, 30, 0, kFlagCheck}, {29, 19, 0, kDebugMenu}, {30, 10, 0, kFlagCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        SetUp();
        screen.tit = kFlagCheck;
        Click(c.x, c.y);
        for (int n = 1; n <= 500; ++n) EXPECT_EQ(game.StoryFlag[n], n == c.flag ? 1 : 0) << n;
        EXPECT_EQ(screen.tit, c.tit);
        EXPECT_EQ(screen.RepaintWanted == 1, c.flag != 0 || c.tit != kFlagCheck);
    }
    // A stage value flips to 0, then to 1.
    screen.tit = kFlagCheck;
    game.StoryFlag[36] = 3;
    Click(95, 65);
    EXPECT_EQ(game.StoryFlag[36], 0);
    Click(95, 65);
    EXPECT_EQ(game.StoryFlag[36], 1);
}

TEST_F(DebugPageTest, FlagCheckDrawsEveryFlagWithItsValue) {
    screen.tit = kFlagCheck;
    game.StoryFlag[7] = 2;
    game.StoryFlag[490] = -4;
    Paint();
    EXPECT_EQ(TextAt(460, 20), "flag check");
    EXPECT_EQ(TextAt(0, 0), "戻る");
    EXPECT_EQ(TextAt(20, 180), "  7)");
    EXPECT_EQ(TextAt(60, 180), "2");
    EXPECT_EQ(TextAt(20, 740), " 35)");
    EXPECT_EQ(TextAt(930, 740), "490)");
    EXPECT_EQ(TextAt(970, 740), "-4");
    // The back box and the title box, filled red.
    const auto red =
        std::count_if(frame_->rec.shapes.begin(), frame_->rec.shapes.end(), [](const platform::RecordedShape& s) {
            return s.kind == platform::RecordedShape::kRectangle && s.brush == platform::Rgb(255, 0, 0);
        });
    EXPECT_EQ(red, 2);
}

TEST_F(DebugPageTest, LevelTableShowsExperienceAndLimitsAndAnyClickLeaves) {
    screen.tit = kLevelTable;
    game.GrowthRate[1][2] = 170;
    game.GrowthRate[2][2] = 7;
    game.GrowthRate[3][2] = 100;
    game.CombatantName[3] = "";
    Paint();
    EXPECT_EQ(TextAt(0, 0), "lv max");
    const struct { int level, experience; } experience[] = {{1, 24}, {2, 40}, {3, 61}, {4, 87}, {12, 507}, {32, 3559}};
    for (const auto& e : experience) {
        EXPECT_EQ(TextAt(0, 20 * e.level + 20), "Lv " + std::to_string(e.level));
        EXPECT_EQ(TextAt(60, 20 * e.level + 20), std::to_string(e.experience)) << e.level;
    }
    // Slot 2's block stands at x 340: rate 170 under "体", 7 under "魔", 100 under "腕".
    const struct {
        int x, level;
        const char* limit;
    } limits[] = {{340, 1, "8"},  {340, 14, "30"}, {340, 32, "61"}, {380, 14, "7"},
                  {380, 15, "8"}, {380, 29, "9"},  {420, 3, "10"},  {420, 32, "39"}};
    for (const auto& l : limits) EXPECT_EQ(TextAt(l.x, 20 * l.level + 20), l.limit) << l.x << " " << l.level;
    EXPECT_EQ(TextAt(340, 20), "体");
    EXPECT_EQ(TextAt(940, 20), "敏");
    EXPECT_EQ(TextAt(120, 0), "vize");
    EXPECT_EQ(TextAt(560, 60), "9");  // a slot without a name still has its columns (rate 100, level 2)

    Click(5, 700);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

// The header row of the monster lists and the paragraph manager.
TEST_F(DebugPageTest, ListHeadersTurnPagesSwitchViewsAndReturn) {
    for (int page : {kMonsterList, kMonsterListByArea, kParagraphManager}) {
        SCOPED_TRACE(page);
        const int views = page == kParagraphManager ? 4 : 3;
        SetUp();
        screen.tit = static_cast<std::int16_t>(page);
        Click(180, 10);  // "Δ" on page 0
        EXPECT_EQ(screen.RepaintWanted, 0);
        for (int p = 1; p <= 12; ++p) Click(220, 10);
        EXPECT_EQ(game.DebugListPage, 10);
        EXPECT_EQ(screen.RepaintWanted, 0);  // "▼" on page 10
        Click(180, 10);
        EXPECT_EQ(game.DebugListPage, 9);
        Click(200, 10);  // on the border
        EXPECT_EQ(screen.RepaintWanted, 0);
        for (int v = 1; v <= views; ++v) {
            Click(250, 5);
            EXPECT_EQ(game.ListView, v % views);
        }
        Click(250, 20);  // below the header
        EXPECT_EQ(screen.RepaintWanted, 0);
        Click(340, 10);
        EXPECT_EQ(screen.tit, kDebugMenu);
        EXPECT_EQ(game.DebugListPage, 9);
    }
}

TEST_F(DebugPageTest, MonsterListColoursNamesByTheirAppearances) {
    // Types met in the areas' encounter lists, and types past the table never.
    int seen = 0, largest = 0;
    for (int m = 0; decltype(content.MonsterHP)::InRange(0, m); ++m) {
        const int count = MonsterAppearanceCount(m);
        if (content.MonsterText[m * 10].empty()) {
            EXPECT_EQ(count, 0) << m;
        }
        seen += count > 0;
        largest = std::max(largest, count);
    }
    EXPECT_GT(seen, 1);
    EXPECT_GT(largest, 1);
    EXPECT_EQ(MonsterAppearanceCount(0), 0);

    screen.tit = kMonsterList;
    game.ListView = 2;
    Paint();
    EXPECT_EQ(TextAt(0, 0), "モンスター一覧(0)");
    EXPECT_EQ(TextAt(180, 20), "登場回数");
    EXPECT_EQ(Drawn(0, 40)->color, platform::Rgb(255, 55, 55));    // monster 0: never met
    EXPECT_EQ(Drawn(0, 60)->color, platform::Rgb(155, 255, 255));  // monster 1
    EXPECT_EQ(TextAt(180, 60), std::to_string(MonsterAppearanceCount(1)));
    EXPECT_EQ(TextAt(340, 60), std::to_string(content.MonsterExp[1]));
}

TEST_F(DebugPageTest, MonsterListRowsPastTheTablesAreEmpty) {
    // The first number past the last monster type: a row of the table's size
    // with no content (36 monsters a page, rows 20 pixels apart from y 40).
    const int type = kLastMonster + 1;
    const int y = 40 + 20 * (type % 36);
    screen.tit = kMonsterList;
    game.DebugListPage = static_cast<std::int16_t>(type / 36);
    Paint();
    EXPECT_EQ(TextAt(0, y), "");
    EXPECT_EQ(Drawn(0, y)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(TextAt(180, y), "0");
    EXPECT_EQ(TextAt(600, y), "－");    // no casting: every spell cell a dash
    EXPECT_EQ(Drawn(800, y), nullptr);  // no weapon

    for (int page = 4; page <= 10; ++page) {
        SCOPED_TRACE(page);
        game.DebugListPage = static_cast<std::int16_t>(page);
        for (int view = 0; view <= 2; ++view) {
            game.ListView = static_cast<std::int16_t>(view);
            Paint();                                   // reads nothing past the monster tables (bounds-checked)
            const int firstEmpty = page == 4 ? 7 : 0;  // monster 151 is row 7 of page 4
            for (int row = firstEmpty; row < 36; ++row) EXPECT_EQ(Drawn(0, 40 + 20 * row), nullptr) << row;
            if (page == 4) {
                EXPECT_NE(Drawn(0, 40 + 20 * 6), nullptr);
            }
        }
    }
}

TEST_F(DebugPageTest, MonsterCellsSkipSpellsAndItemsOutOfRange) {
    // A monster of no content made to cast, with a rune and items past the tables.
    const int m = 100;
    content.MonsterStat[kMonCasting][m] = 5;
    content.MonsterStat[14][m] = 3;
    content.MonsterStat[17][m] = 40;
    content.MonsterStat[20][m] = 100;
    content.MonsterStat[21][m] = 999;
    content.MonsterStat[25][m] = -3;
    screen.tit = kMonsterList;
    game.DebugListPage = 2;  // monsters 72 to 107
    const int y = 40 + 20 * (m - 72);
    Paint();
    EXPECT_EQ(TextAt(600, y), Cp932ToUtf8(content.RuneText[150 + 3]));
    EXPECT_EQ(TextAt(690, y), "");  // no rune 40
    EXPECT_EQ(TextAt(800, y), Cp932ToUtf8(content.ItemText[200]) + "+" + std::to_string(content.ItemPower[100]));
    game.ListView = 1;
    Paint();
    EXPECT_EQ(Drawn(180, y), nullptr);  // item 999 is past the item tables
    EXPECT_EQ(TextAt(840, y), "");      // belongings -3: an empty name
    for (int c : {14, 17, 20, 21, 25, int{kMonCasting}}) content.MonsterStat[c][m] = 0;
}

TEST_F(DebugPageTest, AreaListShowsSixAreasAPageWithTheirFiveMonsters) {
    screen.tit = kMonsterListByArea;
    game.DebugListPage = 7;  // areas 42 to 47: 45 up have no content
    game.ListView = 2;
    Paint();
    EXPECT_EQ(TextAt(0, 20), Cp932ToUtf8(content.AreaName[42]));
    EXPECT_EQ(Drawn(0, 20)->color, platform::Rgb(55, 255, 255));
    EXPECT_EQ(TextAt(180, 20), "番号");
    EXPECT_EQ(Drawn(180, 20)->color, platform::Rgb(255, 155, 155));
    EXPECT_EQ(TextAt(180, 40), std::to_string(content.AreaEncounter[1][42]));
    EXPECT_EQ(TextAt(0, 20 + 120 * 3), "");           // area 45: no name
    EXPECT_EQ(TextAt(180, 20 + 120 * 3 + 100), "0");  // and monster 0 five times
    EXPECT_EQ(TextAt(180, 20 + 120 * 5), "番号");

    game.DebugListPage = 10;  // areas 60 to 65, still within the area tables
    Paint();
    EXPECT_EQ(TextAt(180, 20 + 120 * 5 + 20), "0");
}

// Page p shows list positions 36p to 36p + N in every category: a category
// of fewer than 36 rows a page leaves positions N + 1 to 35 on no page. The
// power order sorts positions 0 to N (page 0) only.
TEST_F(DebugPageTest, ItemTablePagesBy36AndSortsTheFirstPageOnly) {
    const struct { int first, rows; } categories[] = {{100, 34}, {300, 30}, {330, 30}, {200, 34}, {360, 30}, {1, 36}};
    screen.tit = kItemTable;
    for (int v = 0; v < 6; ++v) {
        for (int page : {0, 1, 2, 10}) {
            SCOPED_TRACE(std::to_string(v) + " page " + std::to_string(page));
            game.ListView = static_cast<std::int16_t>(v);
            game.ListOption[2] = 0;
            game.DebugListPage = static_cast<std::int16_t>(page);
            Paint();
            const int n = categories[v].rows - 1;
            for (int r = 0; r <= n; ++r) {
                const int position = 36 * page + r;
                const int item =
                    position <= 2 * n && categories[v].first + position <= 400 ? categories[v].first + position : 0;
                EXPECT_EQ(TextAt(0, 40 + 20 * r), Cp932ToUtf8(content.ItemText[2 * item])) << r;
                EXPECT_EQ(TextAt(220, 40 + 20 * r), std::to_string(content.ItemPower[item])) << r;
            }
            EXPECT_EQ(Drawn(0, 40 + 20 * (n + 1)), nullptr);
        }
    }
    // The weapons 134 and 135 (positions 34 and 35) appear on no page:
    // page 1 of the weapons starts at item 136.
    game.ListView = 0;
    game.DebugListPage = 1;
    Paint();
    EXPECT_EQ(TextAt(0, 40), Cp932ToUtf8(content.ItemText[2 * 136]));

    // By power: page 0 ascending (ties in list order), page 1 in list order.
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        game.ListView = static_cast<std::int16_t>(v);
        game.ListOption[2] = 0;
        const std::vector<int> listOrder = ItemTableList();
        game.ListOption[2] = 1;
        const std::vector<int> sorted = ItemTableList();
        const int n = categories[v].rows - 1;
        std::vector<int> firstPage(listOrder.begin(), listOrder.begin() + n + 1);
        std::stable_sort(firstPage.begin(), firstPage.end(),
                         [](int a, int b) { return content.ItemPower[a] < content.ItemPower[b]; });
        EXPECT_TRUE(std::equal(firstPage.begin(), firstPage.end(), sorted.begin()));
        EXPECT_TRUE(std::equal(listOrder.begin() + n + 1, listOrder.end(), sorted.begin() + n + 1));
        game.DebugListPage = 1;
        Paint();
        for (int r = 0; r <= n && 36 + r < static_cast<int>(listOrder.size()); ++r)
            EXPECT_EQ(TextAt(0, 40 + 20 * r), Cp932ToUtf8(content.ItemText[2 * listOrder[36 + r]])) << r;
    }
}

TEST_F(DebugPageTest, ItemTableFiltersWeaponsByTypeInPlace) {
    game.ListView = 0;
    game.ListOption[1] = 1;  // swords
    const std::vector<int> list = ItemTableList();
    ASSERT_EQ(list.size(), 67u);
    for (int i = 0; i < 67; ++i) {
        const int item = 100 + i;
        const bool sword = content.ItemStat[kItemWeaponClass][item] == 1;
        EXPECT_EQ(list[static_cast<std::size_t>(i)], sword ? item : 0) << item;
    }
    game.ListOption[2] = 1;  // and by power: the empty rows of page 0 gather first
    const std::vector<int> sorted = ItemTableList();
    const auto pageEnd = sorted.begin() + 34;
    const auto firstSword = std::find_if(sorted.begin(), pageEnd, [](int i) { return i != 0; });
    EXPECT_TRUE(std::all_of(firstSword, pageEnd, [](int i) { return i != 0; }));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), pageEnd,
                               [](int a, int b) { return content.ItemPower[a] < content.ItemPower[b]; }));
}

TEST_F(DebugPageTest, ItemTableButtonsSetCategoryFilterOrderAndPage) {
    struct Case {
        int x;
        int view, filter, order;
        int tit;
    } cases[] = {
        {340, 0, 0, 0, kItemTable}, {400, 0, 1, 0, kItemTable}, {440, 0, 2, 0, kItemTable}, {480, 0, 3, 0, kItemTable},
        {520, 1, 0, 0, kItemTable}, {560, 2, 0, 0, kItemTable}, {600, 3, 0, 0, kItemTable}, {640, 4, 0, 0, kItemTable},
        {700, 5, 0, 0, kItemTable}, {850, 4, 2, 0, kItemTable}, {900, 4, 2, 1, kItemTable}, {260, 4, 2, 0, kDebugMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        screen.tit = kItemTable;
        game.ListView = 4;
        game.ListOption[1] = 2;
        game.DebugListPage = 1;
        game.LootStep = 0;
        Click(c.x, 10);
        EXPECT_EQ(game.ListView, c.view);
        EXPECT_EQ(game.ListOption[1], c.filter);
        EXPECT_EQ(game.ListOption[2], c.order);
        EXPECT_EQ(game.DebugListPage, 1);  // no button resets the page
        EXPECT_EQ(game.LootStep, 0);       // the loot screen's step is a register of its own
        EXPECT_EQ(screen.tit, c.tit);
        EXPECT_EQ(screen.RepaintWanted, 1);
    }
    for (int x : {160, 200, 240, 300, 310, 380, 720, 760, 960, 1000}) {
        SCOPED_TRACE(x);
        SetUp();
        screen.tit = kItemTable;
        game.DebugListPage = 0;
        Click(x, 10);
        EXPECT_EQ(screen.RepaintWanted, 0);
    }
    screen.tit = kItemTable;
    Click(340, 20);  // below the header row
    EXPECT_EQ(screen.RepaintWanted, 0);
}

TEST_F(DebugPageTest, ParagraphManagerChecksTheStoryAndCountsItsChoices) {
    const PageLengthCheck check = CheckPageLengths();
    EXPECT_EQ(check.records, content.ParaRecordCount);
    const std::string records = "Chkpr=" + std::to_string(content.ParaRecordCount);
    EXPECT_EQ(check.overflowRecord, -1);

    screen.tit = kParagraphManager;
    Paint();
    EXPECT_EQ(TextAt(0, 0), "パラグラフ管理(0)");
    EXPECT_EQ(TextAt(580, 0), records);
    EXPECT_EQ(TextAt(680, 0), "Ok!");
    // Paragraph 1 in the first cell: a record, so light blue with its count.
    EXPECT_EQ(TextAt(0, 20), "1");
    EXPECT_EQ(Drawn(0, 20)->color, platform::Rgb(155, 155, 255));
    const std::vector<int> counts = ChoiceReferenceCounts();
    EXPECT_EQ(TextAt(40, 20), std::to_string(counts[1]));

    // The counts add up to every choice that names a paragraph 1 to 4000.
    long long choices = 0, counted = 0;
    for (int r = 0; r <= 2000; ++r)
        for (int c = 1; c <= 8; ++c) choices += content.ChoiceTarget[c][r] >= 1 && content.ChoiceTarget[c][r] <= 4000;
    for (int p = 1; p <= 4000; ++p) counted += counts[static_cast<std::size_t>(p)];
    EXPECT_EQ(counted, choices);
    EXPECT_GT(counted, content.ParaRecordCount);
    // A record that no choice names shows the count 0; a number without a
    // record shows no count.
    for (int p = 1; p <= 629; ++p) {
        if (content.gopr[p] == 0) {
            EXPECT_EQ(Drawn(60 * ((p - 1) / 37) + 40, 20 + 20 * ((p - 1) % 37)), nullptr) << p;
        } else {
            EXPECT_EQ(TextAt(60 * ((p - 1) / 37) + 40, 20 + 20 * ((p - 1) % 37)),
                      std::to_string(counts[static_cast<std::size_t>(p)]))
                << p;
        }
    }

    // Page 5 on: no records. Red numbers in view 0, record 0 in view 2.
    game.DebugListPage = 5;
    Paint();
    EXPECT_EQ(TextAt(0, 20), "3146");
    EXPECT_EQ(Drawn(0, 20)->color, platform::Rgb(255, 55, 55));
    EXPECT_EQ(Drawn(40, 20), nullptr);
    game.ListView = 2;
    Paint();
    EXPECT_EQ(TextAt(40, 20), "0");
    game.ListView = 3;
    Paint();
    EXPECT_EQ(Drawn(0, 20), nullptr);
    EXPECT_EQ(TextAt(580, 0), records);
    game.DebugListPage = 10;  // up to paragraph 6919
    game.ListView = 1;
    Paint();
    EXPECT_EQ(TextAt(960, 20 + 20 * 36), "6919");
    EXPECT_EQ(TextAt(1000, 20 + 20 * 36), std::to_string(content.ParaAttr[kAttrArea][0]));
}

// The page-length check on a story of its own: page ends, records without
// lines and the last overflow named.
TEST_F(DebugPageTest, PageLengthCheckFindsPagesOfFourteenLines) {
    const ParagraphTables kept = static_cast<const ParagraphTables&>(content);
    // Each record a list of its pages' line counts; an empty line stands
    // between two pages of a record.
    auto build = [](const std::vector<std::vector<int>>& records) {
        ParagraphTables& t = content;
        for (int i = 0; i <= 26000; ++i) t.ParaLineText[i].clear();
        for (int i = 0; i <= 3000; ++i) t.ParaFirstLine[i] = 0;
        int slot = 1;
        for (std::size_t r = 0; r < records.size(); ++r) {
            t.ParaFirstLine[static_cast<int>(r)] = static_cast<std::int16_t>(slot);
            for (std::size_t p = 0; p < records[r].size(); ++p) {
                if (p > 0) ++slot;  // the empty line that ends the page before
                for (int l = 0; l < records[r][p]; ++l) t.ParaLineText[slot++] = "x";
            }
        }
        // The end mark after the last record, as the loading leaves it.
        t.ParaRecordCount = static_cast<std::int16_t>(records.size());
        t.ParaFirstLine[t.ParaRecordCount] = static_cast<std::int16_t>(slot);
    };
    const struct {
        const char* what;
        std::vector<std::vector<int>> records;
        int walked, overflow;
    } cases[] = {
        {"13 lines pass", {{13}, {13}}, 2, -1},
        {"13, an empty line, 13", {{13, 13}}, 1, -1},
        {"14 lines", {{3}, {14}, {2}}, 3, 1},
        {"a record without lines passes with the next", {{5}, {}, {13}}, 3, -1},
        {"the last overflow is named", {{14}, {2}, {20}, {1}}, 4, 2},
        {"a second page of 14", {{4, 14}, {1}}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.records);
        const PageLengthCheck check = CheckPageLengths();
        EXPECT_EQ(check.records, c.walked);
        EXPECT_EQ(check.overflowRecord, c.overflow);
    }
    static_cast<ParagraphTables&>(content) = kept;
}

}  // namespace
}  // namespace debug_test
