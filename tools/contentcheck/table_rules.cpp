// Rules of the content store as a whole and of the rule and vocabulary tables.
#include "content/problems.h"
#include "party/record.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

void CheckTexts(Report& report, const std::string& table, const TextTable<10>& t,
                const std::vector<const char*>& want) {
    for (int i = 0; i <= 10; ++i) {
        const std::string target = i < static_cast<int>(want.size()) ? Utf8(Utf8ToCp932(want[i])) : Utf8("");
        report.Check(table + "[" + std::to_string(i) + "]", target, Utf8(t[i]));
    }
}

}  // namespace

CONTENTCHECK_RULE(store_loads_cleanly) {
    const std::vector<std::string>& problems = ContentLoadProblems();
    report.Check("faults found in the built-in data", 0, static_cast<long long>(problems.size()));
    for (const std::string& p : problems) report.Require("data fault", false, "none", p);
}

CONTENTCHECK_RULE(store_unused_cells_are_zero) {
    std::vector<int> items, areas, monsters;
    for (int i = 0; i <= 400; ++i) {
        bool set = content.ItemStat[0][i] != 0;
        for (int c = 16; c <= 20; ++c) set = set || content.ItemStat[c][i] != 0;
        if (set) items.push_back(i);
    }
    for (int a = 0; a <= 150; ++a)
        if (content.AreaEncounter[0][a] != 0) areas.push_back(a);
    for (int m = 0; m <= 150; ++m) {
        bool set = content.MonsterStat[0][m] != 0 || content.MonsterStat[kMonValue10][m] != 0;
        for (int c = 26; c <= 40; ++c) set = set || content.MonsterStat[c][m] != 0;
        for (int k = 7; k <= 9; ++k) set = set || !content.MonsterText[m * 10 + k].empty();
        set = set || !content.HitLocName[m * 5].empty();
        if (set) monsters.push_back(m);
    }
    report.Check("items with ItemStat columns 0 or 16..20 set", "{}", Join(items));
    report.Check("areas with AreaEncounter column 0 set", "{}", Join(areas));
    report.Check("monsters with MonsterStat 0, 10, 26..40, text slots 7..9 or hit-location slot 0 set", "{}",
                 Join(monsters));
}

CONTENTCHECK_RULE(rules_weather_captions_tactics_names) {
    CheckTexts(report, "WeatherName", content.WeatherName, {"", "快晴", "晴れ", "曇り", "小雨", "大雨", "雷雨"});
    CheckTexts(report, "SaveSlotLabel", content.SaveSlotLabel,
               {"", "ＮＯ　ＤＡＴＡ", "ＮＯ　ＤＡＴＡ", "ＮＯ　ＤＡＴＡ"});
    CheckTexts(report, "TacticName", content.TacticName,
               {"", "果敢に行け！", "肉弾攻撃", "魔法で攻撃", "魔法で支援", "命を大事に", "アイテム使おう"});
    CheckTexts(report, "WeaponTypeName", content.WeaponTypeName, {"", "剣", "槍", "斧"});
    CheckTexts(report, "EquipSlotName", content.EquipSlotName, {"", "武器", "兜", "盾", "鎧", "靴", "装飾"});
    const int tactic[6] = {0, 0, 1, 3, 4, 0};
    for (int s = 0; s <= 19; ++s)
        report.Check("MemberTactic[" + std::to_string(s) + "]", s < 6 ? tactic[s] : 0, content.StartingMemberTactic[s]);
}

CONTENTCHECK_RULE(rules_runes) {
    struct RuneRow {
        const char* name;
        const char* code;
        const char* one;
        int cost;
        int aimed;
    };
    static const RuneRow runes[kLastRune + 1] = {{"", "", "", 0, 0},
                                                 {"火炎", "ＦＩＲ", "火", 2, 0},
                                                 {"大地", "ＬＮＤ", "地", 3, 0},
                                                 {"致死", "ＤＴＨ", "死", 8, 0},
                                                 {"生命", "ＬＩＦ", "命", 2, 1},
                                                 {"防護", "ＤＥＦ", "防", 2, 1},
                                                 {"強靱", "ＳＴＲ", "強", 2, 1},
                                                 {"疾風", "ＳＰＤ", "疾", 2, 1},
                                                 {"浄化", "ＣＬＮ", "浄", 3, 0},
                                                 {"閃光", "ＬＩＴ", "光", 1, 0},
                                                 {"暴風", "ＷＮＤ", "風", 2, 0},
                                                 {"治癒", "ＣＵＲ", "治", 2, 1},
                                                 {"覚醒", "ＷＡＫ", "覚", 1, 1},
                                                 {"雷撃", "ＴＨＲ", "雷", 4, 0},
                                                 {"溶解", "ＭＬＴ", "溶", 1, 0},
                                                 {"静寂", "ＳＩＬ", "静", 2, 0},
                                                 {"眠り", "ＳＬＰ", "眠", 2, 0},
                                                 {"毒", "", "毒", 0, 0},
                                                 {"盗む", "", "盗", 0, 0},
                                                 {"逃走", "", "逃", 0, 0},
                                                 {"忘却", "", "", 0, 0},
                                                 {"炎", "", "", 0, 0}};
    const char* words[3] = {"", "個", "全"};
    const char* codes[3] = {"", "ＥＳ", "ＡＬＬ"};
    const int factors[3] = {0, 1, 4};
    for (int slot = 0; slot <= 180; ++slot) {
        const int row = slot / 30;
        const int n = slot % 30;
        std::string want;
        if (row == 1 && n >= 1 && n <= 2) want = words[n];
        if (row == 3 && n >= 1 && n <= 2) want = codes[n];
        if (row == 2 && n >= 1 && n <= kLastRune) want = runes[n].name;
        if (row == 4 && n >= 1 && n <= kLastRune) want = runes[n].code;
        if (row == 5 && n >= 1 && n <= kLastRune) want = runes[n].one;
        report.Check("RuneText[" + std::to_string(slot) + "]", Utf8(Utf8ToCp932(want)), Utf8(content.RuneText[slot]));
    }
    for (int row = 0; row <= 3; ++row)
        for (int n = 0; n <= 25; ++n) {
            int want = 0;
            if (row == 1 && n <= 2) want = factors[n];
            if (row == 2 && n <= kLastRune) want = runes[n].cost;
            if (row == 3 && n <= kLastRune) want = runes[n].aimed;
            report.Check("RuneInfo[" + std::to_string(n) + "][" + std::to_string(row) + "]", want,
                         content.RuneInfo[n][row]);
        }
    report.Check("cost of rune 3 on all at level 4", 128, content.RuneInfo[2][1] * content.RuneInfo[3][2] * 4);
}

CONTENTCHECK_RULE(rules_range_table) {
    const int attack[5][4] = {
        {0, 100, 75, 50}, {0, 100, 85, 75}, {0, 80, 100, 90}, {0, 100, 80, 65}, {100, 100, 90, 80}};
    for (int kind = 0; kind <= 2; ++kind)
        for (int c = 0; c <= 4; ++c)
            for (int d = 0; d <= 3; ++d) {
                int want = 0;
                if (kind == 1) want = (d == 0 && c != 4) ? 0 : 100;
                if (kind == 2) want = attack[c][d];
                report.Check(
                    "RangeModPct[" + std::to_string(d) + "][" + std::to_string(c) + "][" + std::to_string(kind) + "]",
                    want, content.RangeModPct[d][c][kind]);
            }
}
