// Rules of the content store as a whole and of the rule and vocabulary tables.
#include <iterator>

#include "content/counts.h"
#include "content/problems.h"
#include "party/record.h"
#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

// Compares all eleven cells, 0 to 10. Cells past the end of `want` must be empty, so a short list
// also proves that nothing follows it; entries of `want` after the eleventh would not be looked
// at.
void CheckTexts(Report& report, const std::string& table, const TextTable<10>& t,
                const std::vector<const char*>& want) {
    for (int i = 0; i <= 10; ++i) {
        // The wanted text passes through CP932 as well, so both sides are compared after the same
        // conversion.
        const std::string target = i < static_cast<int>(want.size()) ? Utf8(Utf8ToCp932(want[i])) : Utf8("");
        report.Check(table + "[" + std::to_string(i) + "]", target, Utf8(t[i]));
    }
}

}  // namespace

// The count gives one check that passes on clean data. Each fault then fails a requirement of its
// own, which puts its text in the report.
CONTENTCHECK_RULE(store_loads_cleanly) {
    const std::vector<std::string>& problems = ContentLoadProblems();
    report.Check("faults found in the built-in data", 0, static_cast<long long>(problems.size()));
    for (const std::string& p : problems) report.Require("data fault", false, "none", p);
}

// Gathers the rows with a value in a cell that must stay zero or empty. A row is listed once
// however many of its cells are set, and row 0 is held to the same rule.
CONTENTCHECK_RULE(store_unused_cells_are_zero) {
    std::vector<int> items, areas, monsters;
    for (int i = 0; i <= 400; ++i) {
        bool set = content.ItemStat[0][i] != 0;
        for (int c = 16; c <= 20; ++c) set = set || content.ItemStat[c][i] != 0;
        if (set) items.push_back(i);
    }
    for (int a = 0; a <= 150; ++a)
        if (content.AreaEncounter[0][a] != 0) areas.push_back(a);
    // Texts lie ten to a monster and hit locations five: for monster 12 the text slots looked at
    // are 127 to 129 and the hit location is 60.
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

// The leading "" in each list stands for index 0, which must be empty; the names count from 1.
CONTENTCHECK_RULE(rules_weather_captions_tactics_names) {
    CheckTexts(report, "WeatherName", content.WeatherName, {"", "快晴", "晴れ", "曇り", "小雨", "大雨", "雷雨"});
    CheckTexts(report, "SaveSlotLabel", content.SaveSlotLabel,
               {"", "ＮＯ　ＤＡＴＡ", "ＮＯ　ＤＡＴＡ", "ＮＯ　ＤＡＴＡ"});
    CheckTexts(report, "TacticName", content.TacticName,
               {"", "果敢に行け！", "肉弾攻撃", "魔法で攻撃", "魔法で支援", "命を大事に", "アイテム使おう"});
    CheckTexts(report, "WeaponTypeName", content.WeaponTypeName, {"", "剣", "槍", "斧"});
    CheckTexts(report, "EquipSlotName", content.EquipSlotName, {"", "武器", "兜", "盾", "鎧", "靴", "装飾"});
    const int tactic[6] = {0, 0, 1, 3, 4, 0};
    // Only the first six members have a value in the array, so the test on s keeps the read inside
    // it and expects 0 for 6 to 19.
    for (int s = 0; s <= 19; ++s)
        report.Check("MemberTactic[" + std::to_string(s) + "]", s < 6 ? tactic[s] : 0, content.StartingMemberTactic[s]);
}

CONTENTCHECK_RULE(rules_runes) {
    const auto& runes = fixed_content::kRunes;
    // Both loops below index kRunes up to kLastRune, so a missing row must stop the build before
    // it can become a read past the end.
    static_assert(std::size(fixed_content::kRunes) == kLastRune + 1,
                  "tools/contentcheck/fixed_content.h: kRunes needs one row per rune 0..kLastRune; add the new "
                  "rune's row");
    const char* words[3] = {"", "個", "全"};
    const char* codes[3] = {"", "ＥＳ", "ＡＬＬ"};
    const int factors[3] = {0, 1, 4};
    // The texts lie in rows of 30: slot 62 is row 2, n 2, the name of rune 2. Whatever no case
    // below claims must be empty, including row 0, n 0 of each row and slot 180, which falls in
    // row 6.
    for (int slot = 0; slot <= 180; ++slot) {
        const int row = slot / 30;
        const int n = slot % 30;
        std::string want;
        if (row == 1 && n >= 1 && n <= 2) want = words[n];
        if (row == 3 && n >= 1 && n <= 2) want = codes[n];
        if (row == 2 && n >= 1 && n <= kLastRune) want = runes[n].name;
        if (row == 4 && n >= 1 && n <= kLastRune) want = runes[n].code;
        if (row == 5 && n >= 1 && n <= kLastRune) want = runes[n].one;
        report.Check("RuneText[" + std::to_string(slot) + "] (content/data/runes.txt)", Utf8(Utf8ToCp932(want)),
                     Utf8(content.RuneText[slot]));
    }
    // Numbers are stored by n first and row second, the reverse of the loops. Here n = 0 is read
    // from kRunes too, unlike in the texts, so its first row must match the numbers stored at
    // index 0.
    for (int row = 0; row <= 3; ++row)
        for (int n = 0; n <= 25; ++n) {
            int want = 0;
            if (row == 1 && n <= 2) want = factors[n];
            if (row == 2 && n <= kLastRune) want = runes[n].cost;
            if (row == 3 && n <= kLastRune) want = runes[n].aimed;
            report.Check("RuneInfo[" + std::to_string(n) + "][" + std::to_string(row) + "] (content/data/runes.txt)",
                         want, content.RuneInfo[n][row]);
        }
    // Ties the two rows together: the factor for all is 4, so 4 x cost x 4 gives 128 only if rune
    // 3 costs 8.
    report.Check("cost of rune 3 on all at level 4", 128, content.RuneInfo[2][1] * content.RuneInfo[3][2] * 4);
}

// Kind 0 must be all zero. Kind 1 is 100 except at d = 0, where only c = 4 has it. Kind 2 follows
// the array, which is indexed [c][d] while the content is [d][c][kind]: attack[2][1], 80, is
// checked against RangeModPct[1][2][2].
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
