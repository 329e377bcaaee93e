// The how-to-play's words on the map tab and the ways down the town's wells.
// The map tab starts a new map on a page of the new-map kind or a step of
// the new-map step (story/world_route_map.h); any other way draws on the map
// in use. A player told that every way underground starts a new map found
// the wells' passages among the town's streets and could not tell them apart.

#include <gtest/gtest.h>

#include <string>

#include "app/screen_texts.h"
#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "story/world_route_map.h"
#include "tests/story/story_ways.h"

namespace {

constexpr int kInnRoom = 1;  // the first page of a new game, in the castle town

int AreaOf(int paragraph) { return content.ParaAttr[kAttrArea][content.gopr[paragraph]]; }

// The how-to-play's lines that speak of the map.
std::string HelpOnTheMap() {
    std::string words;
    for (int page = 1; page <= 3; ++page)
        for (const ScreenTextLine& line : ScreenTexts.help[page]) {
            const std::string text = Cp932ToUtf8(line.text);
            if (text.find("地図") != std::string::npos) words += text;
        }
    return words;
}

}  // namespace

TEST(MapHelpWords, TheHelpSaysWhetherTheWayDownAWellKeepsTheTownsMap) {
    LoadGameContent();
    LoadScreenTexts();
    const int town = AreaOf(kInnRoom);
    int kept = 0, anew = 0;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (AreaOf(w.from) != town || AreaOf(w.to) == town) return;
        if (Cp932ToUtf8(content.AreaName[AreaOf(w.to)]).find("井戸") == std::string::npos) return;
        const int rec = content.gopr[w.from];
        const bool newMap =
            (content.ChoiceStepX[w.slot][rec] == kNewMapStep && content.ChoiceStepY[w.slot][rec] == kNewMapStep) ||
            content.ParaAttr[kAttrKind][content.gopr[w.to]] == kNewMapKind;
        ++(newMap ? anew : kept);
    });
    ASSERT_GT(kept + anew, 0) << "no way leads down a well from the town";
    // The ways down agree: a well half drawn on the town's map and half on a
    // map of its own is one no help can describe.
    EXPECT_TRUE(kept == 0 || anew == 0) << kept << " ways down a well keep the town's map, " << anew
                                        << " start a new one";
    const std::string help = HelpOnTheMap();
    SCOPED_TRACE("the how-to-play: 「" + help + "」");
    const bool saysKept = help.find("井戸") != std::string::npos && help.find("町の地図に続け") != std::string::npos;
    if (anew == 0) {
        EXPECT_TRUE(saysKept) << kept << " ways down a well draw on the town's map";
    }
    if (kept == 0) {
        EXPECT_FALSE(saysKept) << anew << " ways down a well start a new map";
    }
}
