// The heading of the status line names the place the party is in: the pages
// every shop and every inn shares name the shop's or the inn's town, and
// Dalles' outer gate names Dalles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/surface.h"
#include "story/events/services.h"
#include "story/world_status_line.h"
#include "tests/story/story_ways.h"
#include "tests/support/headless_game.h"
#include "ui/resources.h"

namespace {

class HeadingScenario : public HeadlessGameTest {
protected:
    // The area named between 【 and 】 on the status line of paragraph pr.
    std::string Heading(int pr) {
        platform::Surface dc{1024, 768};
        platform::Recording rec;
        dc.SetRecording(&rec);
        dc.SelectFont(FontBody);
        game.pr = static_cast<std::int16_t>(pr);
        DrawStatusLine(dc);
        const std::string line = rec.texts.empty() ? std::string() : Cp932ToUtf8(rec.texts.front().bytes);
        const auto open = line.find("【");
        const auto close = line.find("】");
        return open == std::string::npos || close == std::string::npos
                   ? line
                   : line.substr(open + std::string("【").size(), close - open - std::string("【").size());
    }
    static std::string AreaOf(int pr) {
        return Cp932ToUtf8(content.AreaName[content.ParaAttr[kAttrArea][content.gopr[pr]]]);
    }
};

TEST_F(HeadingScenario, SharedShopPagesNameTheShopsTown) {
    for (int shop = 1; shop < 80; ++shop) {
        const int entry = ShopEntryParagraph(shop);
        if (entry == 0 || !IsStockedShop(shop)) continue;
        game.ServiceShop = static_cast<std::int16_t>(shop);
        for (int page : {50, 51, 52, 53, 55, 60})
            EXPECT_EQ(Heading(page), AreaOf(entry)) << "shop " << shop << ", page " << page;
    }
    // Merkit's weapon shop repairs at the shared counter.
    game.ServiceShop = 10;
    EXPECT_EQ(Heading(281), "商業都市メルキト");
    EXPECT_EQ(Heading(282), "商業都市メルキト");
    // A register naming no shop keeps the page's own heading.
    game.ServiceShop = 0;
    EXPECT_EQ(Heading(50), AreaOf(50));
}

TEST_F(HeadingScenario, SharedInnPagesNameTheInnsTown) {
    struct Case {
        int inn;
        const char* area;
    };
    for (const Case& c : {Case{1, "ラファイエット城下"}, Case{2, "レームの街"}, Case{4, "独立都市ダレス"},
                          Case{5, "商業都市メルキト"}}) {
        game.ServiceInn = static_cast<std::int16_t>(c.inn);
        for (int page : {361, 362, 363, 365}) EXPECT_EQ(Heading(page), c.area) << "inn " << c.inn << " page " << page;
        EXPECT_EQ(AreaOf(InnLobbyParagraph(c.inn)), c.area);
    }
}

TEST_F(HeadingScenario, DallesOuterGateNamesDallesAndOtherPagesTheirOwnArea) {
    EXPECT_EQ(Heading(693), "独立都市ダレス");
    for (int page : {1, 21, 600, 1600, 2032}) EXPECT_EQ(Heading(page), AreaOf(page)) << page;
}

// The page a heading names is where the party came from: a way (a choice, a
// body's redirect, an item's or a counter's story use) leads from it into a
// page it is named for. Tried on every page, with the register of every
// stocked shop and every inn: a heading naming the page next door would
// still name the same town while that page lies in it, and name another the
// day it moves.
TEST_F(HeadingScenario, EveryPageNamedInAHeadingLeadsIntoAPageItIsNamedFor) {
    // The page a heading names and the pages it is named for, with the first
    // registers that name it so.
    std::map<std::pair<int, std::set<int>>, std::string> named;
    const auto read = [&](const std::string& registers) {
        std::map<int, std::set<int>> namedFor;
        for (int p = 1; p < 10000; ++p)
            if (story_ways::HasRecord(p) && HeadingParagraph(p) != p) namedFor[HeadingParagraph(p)].insert(p);
        for (const auto& [heading, pages] : namedFor) named.try_emplace({heading, pages}, registers);
    };
    read("no shop, no inn");
    for (int shop = 1; shop < 100; ++shop) {
        if (!IsStockedShop(shop) || ShopEntryParagraph(shop) == 0) continue;
        game.ServiceShop = static_cast<std::int16_t>(shop);
        read("shop " + std::to_string(shop));
    }
    game.ServiceShop = 0;
    for (int inn = 1; inn <= 5; ++inn) {
        game.ServiceInn = static_cast<std::int16_t>(inn);
        read("inn " + std::to_string(inn));
    }

    const auto ways = story_ways::WaysOut();
    for (const auto& [key, registers] : named) {
        const auto& [heading, pages] = key;
        const auto out = ways.find(heading);
        const bool leadsIn = out != ways.end() &&
                             std::any_of(pages.begin(), pages.end(), [&](int p) { return out->second.contains(p); });
        EXPECT_TRUE(leadsIn) << registers << ": " << heading << " is named in the heading of "
                             << testing::PrintToString(pages) << " but leads into none of them";
    }
    EXPECT_GT(named.size(), 10u);
}

}  // namespace
