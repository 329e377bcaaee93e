// Rules of the areas, their encounter lists and the monster list pages.
#include <cstdio>

#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

CONTENTCHECK_RULE(areas_table) {
    // The given rows are held by their fingerprint; the areas past them are empty.
    const auto hex = [](unsigned v) {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", v);
        return std::string(text);
    };
    report.Check("areas 0.." + std::to_string(fixed_content::kLastArea) +
                     ": names, encounter lists and most monsters, by their fingerprint "
                     "(content/data/areas.txt is a given table: restore its rows)",
                 hex(fixed_content::kAreaTableFingerprint), hex(fixed_content::AreaTableFingerprint()));
    for (int a = fixed_content::kLastArea + 1; a <= 150; ++a) {
        std::vector<int> have;
        for (int c = 1; c <= 6; ++c) have.push_back(content.AreaEncounter[c][a]);
        if (!content.AreaName[a].empty() || have != std::vector<int>(6, 0))
            report.Require("area " + std::to_string(a) + " (no such area) is empty", false, "empty",
                           Utf8(content.AreaName[a]) + " " + Join(have));
    }
}

CONTENTCHECK_RULE(areas_encounters_can_always_be_drawn) {
    // A random encounter draws up to column 6 groups, each of a type not yet
    // taken, from columns 1..5 (a 0 column is never taken): the list needs
    // at least as many distinct non-zero types as the most monsters.
    std::vector<int> shortLists, notFive, unknown, badMost;
    for (int a = 0; a <= 150; ++a) {
        const int most = content.AreaEncounter[6][a];
        std::set<int> distinct;
        bool allFive = true;
        for (int c = 1; c <= 5; ++c) {
            const int t = content.AreaEncounter[c][a];
            if (t == 0) {
                allFive = false;
                continue;
            }
            if (!distinct.insert(t).second) allFive = false;
            if (!MonsterExists(t) || content.MonsterGroupMax[t] < 1) unknown.push_back(a);
        }
        if (a <= 44 && !allFive) notFive.push_back(a);
        if (static_cast<int>(distinct.size()) < most) shortLists.push_back(a);
        if ((a <= 44 && (most < 1 || most > 4)) || (a > 44 && most != 0)) badMost.push_back(a);
    }
    report.Check("areas 0..44 without five different non-zero types", "{}", Join(notFive));
    report.Check("areas with fewer distinct types than their most monsters", "{}", Join(shortLists));
    report.Check("areas listing a type that is no monster (or has no group size)", "{}", Join(unknown));
    report.Check("areas with most monsters outside 1..4", "{}", Join(badMost));
}

CONTENTCHECK_RULE(areas_debug_monster_list_counts) {
    // The monster list page counts each monster's appearances in the lists
    // of areas 1 to 40.
    std::map<int, int> appearances;
    for (int a = 1; a <= 40; ++a)
        for (int c = 1; c <= 5; ++c) ++appearances[content.AreaEncounter[c][a]];
    int seen = 0, unseen = 0, largest = 0;
    for (int m = 0; m < fixed_content::kGivenMonsterTypes; ++m) {
        const int n = appearances.count(m) ? appearances[m] : 0;
        (n > 0 ? seen : unseen) += 1;
        largest = std::max(largest, n);
    }
    const std::string types = "monsters 0.." + std::to_string(fixed_content::kGivenMonsterTypes - 1);
    report.Check(types + " that appear in areas 1..40", 42, seen);
    report.Check(types + " that do not", 28, unseen);
    report.Check("largest number of appearances", 15, largest);
    report.Check("appearances of monster 0", 0, appearances.count(0) ? appearances[0] : 0);
}
