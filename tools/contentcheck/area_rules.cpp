// Rules of the areas, their encounter lists and the monster list pages.
#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

CONTENTCHECK_RULE(areas_table) {
    struct AreaRow {
        const char* name;
        std::vector<int> types;
        int most;
    };
    const std::vector<int> well = {38, 1, 2, 17, 18};
    const std::vector<int> tower = {50, 51, 52, 53, 54};
    const std::vector<AreaRow> areas = {{"現実と空想の狭間", well, 1},
                                        {"古井戸の中・西", well, 1},
                                        {"古井戸の中・東", {2, 17, 18, 38, 20}, 2},
                                        {"墓地地下１階", {3, 5, 6, 8, 19}, 3},
                                        {"墓地地下２階", {19, 20, 21, 22, 23}, 3},
                                        {"廃坑地下１階", {8, 21, 23, 25, 34}, 3},
                                        {"廃坑地下２階", {8, 23, 25, 34, 27}, 3},
                                        {"廃坑地下３階・東", {23, 8, 26, 27, 62}, 4},
                                        {"廃坑地下３階・地底湖", {28, 29, 30, 31, 32}, 4},
                                        {"廃坑地下４階", {62, 34, 35, 36, 64}, 4},
                                        {"廃坑地下３階・西", {62, 27, 35, 36, 64}, 4},
                                        {"ラファイエット城下", well, 1},
                                        {"ラファイエット・地下牢", well, 1},
                                        {"レームの街", well, 1},
                                        {"ラファイエット平原", {40, 41, 42, 43, 44}, 4},
                                        {"アルゴス高原", well, 4},
                                        {"マトーヤ島", well, 4},
                                        {"ショール海岸", well, 4},
                                        {"アララト山", well, 4},
                                        {"メルキト荒野", well, 4},
                                        {"レダメナン砂漠", well, 4},
                                        {"オールドランプ近郊", well, 4},
                                        {"ヴェドリーナ半島", well, 4},
                                        {"ハイラル湖畔", well, 4},
                                        {"モンスターファーム", well, 4},
                                        {"地下水路", {45, 46, 47, 48, 49}, 3},
                                        {"時計塔１階", tower, 3},
                                        {"時計塔２階", tower, 3},
                                        {"時計塔３階", tower, 4},
                                        {"時計塔４階", tower, 4},
                                        {"時計塔５階", tower, 4},
                                        {"時計塔屋上", tower, 4},
                                        {"王立劇場", tower, 1},
                                        {"王立劇場・地下１階", tower, 1},
                                        {"王立劇場・地下２階", tower, 1},
                                        {"王立劇場・地下３階", tower, 1},
                                        {"ラファイエット城・１階", tower, 1},
                                        {"ラファイエット城・２階", tower, 1},
                                        {"ラファイエット城・３階", tower, 1},
                                        {"ラファイエット城・４階", tower, 1},
                                        {"ラファイエット城・塔", tower, 1},
                                        {"独立都市ダレス", tower, 1},
                                        {"ダレス・地下", tower, 1},
                                        {"商業都市メルキト", tower, 1},
                                        {"港湾都市セレター", tower, 1}};
    for (int a = 0; a <= 150; ++a) {
        const std::string at = "area " + std::to_string(a);
        std::vector<int> have;
        for (int c = 1; c <= 6; ++c) have.push_back(content.AreaEncounter[c][a]);
        if (a <= 44) {
            std::vector<int> want = areas[static_cast<std::size_t>(a)].types;
            want.push_back(areas[static_cast<std::size_t>(a)].most);
            report.Check(at + " name", Utf8(Utf8ToCp932(areas[static_cast<std::size_t>(a)].name)),
                         Utf8(content.AreaName[a]));
            report.Check(at + " types and most", Join(want), Join(have));
        } else if (!content.AreaName[a].empty() || have != std::vector<int>(6, 0)) {
            report.Require(at + " (no such area) is empty", false, "empty",
                           Utf8(content.AreaName[a]) + " " + Join(have));
        }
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
    for (int m = 0; m < fixed_content::kMonsterTypes; ++m) {
        const int n = appearances.count(m) ? appearances[m] : 0;
        (n > 0 ? seen : unseen) += 1;
        largest = std::max(largest, n);
    }
    const std::string types = "monsters 0.." + std::to_string(fixed_content::kMonsterTypes - 1);
    report.Check(types + " that appear in areas 1..40", 42, seen);
    report.Check(types + " that do not", 28, unseen);
    report.Check("largest number of appearances", 15, largest);
    report.Check("appearances of monster 0", 0, appearances.count(0) ? appearances[0] : 0);
}
