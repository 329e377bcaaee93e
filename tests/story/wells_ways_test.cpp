// The two old wells: the west well's dry passages and the east well's bottom,
// joined by a low hole. The header names the side of the wells the party
// stands in, so a page that only one side leads into bears that side's name:
// the sluice gate, opened from the west side's stone wall, is no place of the
// east well. The wells' pages are the records of the areas whose name begins
// with 「古井戸」; the ways are the records' choices, the bodies' redirects and
// the items' and counters' story uses, read from the game's own tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "party/item_hooks.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "tests/story/story_ways.h"

namespace {

using story_ways::HasRecord;

int AreaOf(int n) { return content.ParaAttr[kAttrArea][content.gopr[n]]; }

bool InTheWells(int n) {
    static const std::string prefix = Utf8ToCp932("古井戸");
    return HasRecord(n) && std::string(content.AreaName[AreaOf(n)]).rfind(prefix, 0) == 0;
}

TEST(WellsWays, APageOnlyOneSideOfTheWellsLeadsIntoBearsThatSidesName) {
    LoadGameContent();
    std::set<int> areas;
    int pages = 0;
    for (const auto& [to, from] : story_ways::WaysIn()) {
        if (!InTheWells(to)) continue;
        areas.insert(AreaOf(to));
        std::set<int> sides;
        for (int f : from)
            if (f != to && InTheWells(f)) sides.insert(AreaOf(f));
        if (sides.size() != 1) continue;
        ++pages;
        const int side = *sides.begin();
        EXPECT_EQ(AreaOf(to), side) << to << " is reached only from " << Cp932ToUtf8(content.AreaName[side])
                                    << " but is headed " << Cp932ToUtf8(content.AreaName[AreaOf(to)]);
    }
    EXPECT_EQ(areas.size(), 2u);  // the west side and the east well
    EXPECT_GT(pages, 0);
}

}  // namespace
