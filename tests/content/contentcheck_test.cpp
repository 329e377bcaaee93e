// The content checker: its rules pass on the game's content and find a
// difference when the content breaks a target.
#include "tools/contentcheck/contentcheck.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "checker_fixture.h"
#include "content/content.h"

namespace {

class ContentCheck : public CheckerTest {};

TEST_F(ContentCheck, ReportCountsDifferences) {
    contentcheck::Report report;
    report.Check("same", 3, 3);
    report.Check("other", "a", std::string("b"));
    report.Require("condition", false, "met", "not met");
    EXPECT_EQ(report.Differences(), 2);
    EXPECT_EQ(report.Lines()[1].target, "a");
    EXPECT_EQ(report.Lines()[1].current, "b");
}

TEST_F(ContentCheck, ContentRulesAreRegistered) {
    std::set<std::string> names;
    for (const contentcheck::Rule& r : contentcheck::Rules()) {
        names.insert(r.name);
        // A rule that differs names the file that holds it and its figures.
        EXPECT_EQ(r.file.rfind("tools/contentcheck/", 0), 0u) << r.name << ": " << r.file;
    }
    for (const char* rule : {"store_loads_cleanly", "items_columns", "areas_encounters_can_always_be_drawn",
                             "areas_debug_monster_list_counts", "monsters_equipment_and_possessions", "shops_stock"})
        EXPECT_TRUE(names.count(rule)) << rule;
}

// Each rule's differences on the game's own item, area, monster and shop
// tables (the paragraph rules are the story's to pass).
TEST_F(ContentCheck, GameContentHasNoDifference) {
    for (const contentcheck::Rule& r : contentcheck::Rules()) {
        const std::string& n = r.name;
        if (n.rfind("items_", 0) && n.rfind("areas_", 0) && n.rfind("monsters_", 0) && n.rfind("shops_", 0) &&
            n.rfind("rules_", 0))
            continue;
        contentcheck::Report report;
        r.run(report);
        for (const contentcheck::CheckLine& line : report.Lines())
            if (line.differs)
                ADD_FAILURE() << n << ": " << line.what << ": target " << line.target << ", current " << line.current;
    }
}

TEST_F(ContentCheck, FindsBrokenCrossTableLinks) {
    // A monster's equipment that names no item, and an area list that could
    // make an encounter look for a fourth distinct type among three.
    content.MonsterStat[21][5] = 150;
    EXPECT_GT(Differences("monsters_equipment_and_possessions"), 0);
    content.AreaEncounter[4][8] = content.AreaEncounter[1][8];
    content.AreaEncounter[5][8] = content.AreaEncounter[2][8];
    EXPECT_GT(Differences("areas_encounters_can_always_be_drawn"), 0);
}

TEST_F(ContentCheck, FindsBrokenCountsAndTellingRows) {
    content.ItemStat[4][9] = 0;  // a fifth counted item
    EXPECT_GT(Differences("items_columns"), 0);
    content.ItemText[2 * 2 + 1] = "x";  // item 2 has no description
    EXPECT_GT(Differences("items_descriptions"), 0);
    content.MonsterHP[60] = 463;
    EXPECT_GT(Differences("monsters_telling_rows"), 0);
    content.ShopStock[3][1][12] = 11;
    EXPECT_GT(Differences("shops_stock"), 0);
    content.AreaEncounter[1][3] = 20;  // type 3 now appears nowhere
    EXPECT_GT(Differences("areas_debug_monster_list_counts"), 0);
}

// The given area table is held by its fingerprint: any change of a name, a
// type or the most monsters of one of its rows fails the rule, and the line
// names the file to restore; a row past the table fails on its own.
TEST_F(ContentCheck, FindsAChangedAreaRowAndNamesItsFile) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"a type of the first area", [] { content.AreaEncounter[1][0] = 1; }},
        {"the most monsters of the last area", [] { content.AreaEncounter[6][44] = 2; }},
        {"two types swapped", [] { std::swap(content.AreaEncounter[1][5], content.AreaEncounter[2][5]); }},
        {"a name", [] { content.AreaName[14] = content.AreaName[13]; }},
        {"a row past the table", [] { content.AreaEncounter[1][45] = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content = ContentTables();
        LoadGameContent();
        c.change();
        contentcheck::Report report;
        ASSERT_TRUE(contentcheck::RunRule("areas_table", report));
        ASSERT_EQ(report.Differences(), 1);
        for (const contentcheck::CheckLine& line : report.Lines()) {
            if (line.differs && std::string(c.what) != "a row past the table") {
                EXPECT_NE(line.what.find("content/data/areas.txt"), std::string::npos) << line.what;
            }
        }
    }
}

TEST_F(ContentCheck, FindsItemsOutsideTheSetsThePartyRulesRelyOn) {
    struct Cell {
        int column, item, value;
    };
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {"a fifth keepsake", {{6, 41, 2}}, "items_columns"},
        {"a discardable key", {{6, 19, 0}}, "items_columns"},
        {"a strength bonus on an accessory", {{14, 14, 8}}, "items_columns"},
        {"an intelligence bonus on a robe", {{15, 213, 4}}, "items_columns"},
        {"an intelligence bonus taken away", {{15, 368, 0}}, "items_columns"},
        {"food on a weapon", {{9, 101, 5}}, "items_columns"},
        {"fourteen metal items, all weapons", {{3, 203, 0}, {3, 204, 0}, {3, 107, 1}, {3, 128, 1}}, "items_columns"},
        {"a durable shield", {{5, 330, 40}}, "items_weapons"},
    };
    for (const Case& c : cases) {
        content = ContentTables();
        LoadGameContent();
        ASSERT_EQ(Differences(c.rule), 0) << c.what;
        for (const Cell& cell : c.cells)
            content.ItemStat[cell.column][cell.item] = static_cast<std::int16_t>(cell.value);
        EXPECT_GT(Differences(c.rule), 0) << c.what;
    }
}

TEST_F(ContentCheck, PrintsEveryRuleWithTargetsAndTotals) {
    content.MonsterGold[1] = 3;
    std::ostringstream out;
    const int differences = contentcheck::RunRules(out, true);
    EXPECT_GT(differences, 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("[DIFFERS] monsters_telling_rows"), std::string::npos) << text;
    EXPECT_NE(text.find("target 2 6 4 3 4 2, current 2 6 4 3 4 3"), std::string::npos) << text;
    EXPECT_NE(text.find("[ok] shops_stock"), std::string::npos);
}

}  // namespace
