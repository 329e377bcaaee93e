// Rules of the monster catalogue and its hit locations.
#include <algorithm>
#include <tuple>

#include "content/counts.h"
#include "party/record.h"
#include "story/events/families.h"
#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

// Types run from 0 to kTypes - 1. Checks of ranges and rules walk them all, while counts stop at
// kGiven, so a type added at the end has to obey the rules but does not change the figures.
constexpr int kTypes = fixed_content::kMonsterTypes;
// The counting figures (how many types have a property, which ones, the
// distributions and the median) are the given catalogue's: types from
// kGiven on are held by the ranges and rules alone.
constexpr int kGiven = fixed_content::kGivenMonsterTypes;

// A table's values of the first `types` types, by type.
template <class Table>
std::map<int, int> PerType(const Table& table, int types = kTypes) {
    // Keyed by type, so the result can go to the range checks as it is or through Counts, which
    // turns it into how often each value occurs.
    std::map<int, int> values;
    for (int m = 0; m < types; ++m) values[m] = table[m];
    return values;
}
// MonsterStat is indexed by column first and type second, so one column can be passed on as a
// table by type.
std::map<int, int> StatColumn(int c, int types = kTypes) { return PerType(content.MonsterStat[c], types); }

// Takes a plain function pointer, so a test passed as a lambda cannot capture anything; the tests
// below read the global content instead.
std::set<int> GivenTypesWhere(bool (*test)(int)) {
    std::set<int> types;
    for (int m = 0; m < kGiven; ++m)
        if (test(m)) types.insert(m);
    return types;
}

}  // namespace

CONTENTCHECK_RULE(monsters_names_and_texts) {
    const std::vector<std::string>& names = fixed_content::MonsterNames();
    // Each type owns ten text slots from m * 10 on, with the name in slot 0. Both sides go through
    // the same conversion from the game's encoding, so they are compared in the same form.
    for (int m = 0; m < kGiven; ++m)
        report.Check("name of type " + std::to_string(m), Utf8(Utf8ToCp932(names[m])),
                     Utf8(content.MonsterText[m * 10]));
    // Looks behind the last type for leftovers: a single nonzero value or nonempty text among the
    // tables read here puts the number on the list. A new type therefore needs kTypes raised, or
    // it is reported as stray.
    std::vector<int> stray;
    for (int m = kTypes; m <= 150; ++m) {
        bool any = content.MonsterHP[m] != 0 || content.MonsterGroupMax[m] != 0;
        for (int k = 0; k <= 9; ++k) any = any || !content.MonsterText[m * 10 + k].empty();
        for (int c = 0; c <= 40; ++c) any = any || content.MonsterStat[c][m] != 0;
        if (any) stray.push_back(m);
    }
    report.Check("types " + std::to_string(kTypes) + "..150 holding anything", "{}", Join(stray));

    std::map<std::string, int> counters;
    std::vector<int> longDescription, missingText, wording;
    for (int m = 0; m < kTypes; ++m) {
        // Slot 2 holds the counter word. Only the given types are counted, because the expected
        // figures add up to those 70.
        if (m < kGiven) ++counters[Cp932ToUtf8(content.MonsterText[m * 10 + 2])];
        const std::string& d = content.MonsterText[m * 10 + 1];
        // The limit is in bytes, so in CP932 it allows 12 full-width characters.
        if (d.empty() || Bytes(d) > 24) longDescription.push_back(m);
        if (content.MonsterText[m * 10 + 5].empty() || content.MonsterText[m * 10 + 6].empty())
            missingText.push_back(m);
        // Slots 3 and 4 must be both filled or both empty. A type with just one of them is neither
        // worded nor unworded, and so is listed whichever side of 11..15 it stands on.
        const bool worded = !content.MonsterText[m * 10 + 3].empty() && !content.MonsterText[m * 10 + 4].empty();
        const bool unworded = content.MonsterText[m * 10 + 3].empty() && content.MonsterText[m * 10 + 4].empty();
        if ((m >= 11 && m <= 15) ? !worded : !unworded) wording.push_back(m);
    }
    std::string have;
    // The known words are printed in a fixed order, and one that does not occur shows as 0. Each
    // is then erased, so what remains in the map is unexpected.
    for (const char* word : {"匹", "人", "体", "羽", "振"}) {
        have += std::string(have.empty() ? "" : " ") + word + ":" + std::to_string(counters[word]);
        counters.erase(word);
    }
    // Any other counter word is appended, which makes the text differ from the target and names
    // the word.
    for (const auto& [word, n] : counters) have += " " + word + ":" + std::to_string(n);
    report.Check("counter words", "匹:32 人:18 体:17 羽:2 振:1", have);
    report.Check("types whose description is empty or longer than 24 bytes", "{}", Join(longDescription));
    report.Check("types without attack phrase or spoken line", "{}", Join(missingText));
    report.Check("types whose weapon and armour wording is not filled exactly for 11..15", "{}", Join(wording));
}

CONTENTCHECK_RULE(monsters_base_values) {
    // Reads as value:types, so 34 types have a maximum of 1; the four counts add up to the 70
    // given types.
    report.Check("group maximum", "1:34 2:13 3:3 4:20", Distribution(Counts(PerType(content.MonsterGroupMax, kGiven))));
    // Covers every type, so a new one must stay between the given extremes.
    const std::map<int, int> hp = PerType(content.MonsterHP);
    report.Check("hit points smallest", 3, Smallest(hp));
    report.Check("hit points largest", 464, Largest(hp));
    std::vector<int> sorted;
    for (int m = 0; m < kGiven; ++m) sorted.push_back(content.MonsterHP[m]);
    std::sort(sorted.begin(), sorted.end());
    // With an even number of types the median lies between the two middle values. Their sum is
    // compared instead of their half, which keeps it whole: a sum of 40 means a median of 20.
    report.Check("hit points median of the given types (twice)", 40, sorted[kGiven / 2 - 1] + sorted[kGiven / 2]);
    // The braces form a single list, so all four tuples must have the same type; a table of a
    // different type cannot simply join the loop.
    for (const auto& [what, table, smallest, largest] :
         {std::tuple{"strength", &content.MonsterStrength, 3, 34},
          std::tuple{"agility", &content.MonsterAgility, 1, 31}, std::tuple{"experience", &content.MonsterExp, 2, 144},
          std::tuple{"gold", &content.MonsterGold, 0, 66}}) {
        const std::map<int, int> values = PerType(*table);
        report.Check(std::string(what) + " smallest", smallest, Smallest(values));
        report.Check(std::string(what) + " largest", largest, Largest(values));
    }
    // The index operator yields 0 when no type has the value, so a missing entry shows as a
    // difference and not as an error.
    report.Check("types without gold", 49, Counts(PerType(content.MonsterGold, kGiven))[0]);
    // Unlike the distributions above, this map goes to Distribution without Counts, so its text
    // reads type:points. 60:265 is type 60 with 265 points, and types without magic are left out.
    std::map<int, int> magic;
    for (int m = 0; m < kGiven; ++m)
        if (content.MonsterMagic[m] != 0) magic[m] = content.MonsterMagic[m];
    report.Check("magic points", "22:10 56:65 60:265 61:65 62:65 63:65 64:65 65:65 66:65 67:65", Distribution(magic));
}

CONTENTCHECK_RULE(monsters_attributes) {
    // The ranges and value sets in this rule hold for all types, while the counted figures between
    // them cover the given types only.
    CheckRange(report, "column 1 (weight)", StatColumn(1), 2, 14);
    CheckRange(report, "column 2 (size)", StatColumn(2), 1, 10);
    CheckRange(report, "column 3 (intelligence)", StatColumn(3), 1, 36);
    CheckValueSet(report, "column 4", StatColumn(4), {5, 8, 9});
    CheckValueSet(report, "column 5 (floats)", StatColumn(5), {0, 1});
    report.Check("floating types", 12, Counts(StatColumn(5, kGiven))[1]);
    CheckValueSet(report, "column 6", StatColumn(6), {0, 1, 2, 5});
    CheckValueSet(report, "column 7 (eyes)", StatColumn(7), {0, 1});
    report.Check("types without eyes", 37, Counts(StatColumn(7, kGiven))[0]);
    // Any value other than 1 counts as having no body, so a stray value would show up here as an
    // extra type.
    report.Check("types without body", "{7 34 51}",
                 Join(GivenTypesWhere([](int m) { return content.MonsterStat[kMonBody][m] != 1; })));
    report.Check("types with loot chance 0 (others 5)", "{10 11 12 13 14}",
                 Join(GivenTypesWhere([](int m) { return content.MonsterStat[kMonDropValue][m] == 0; })));
    // Together with the list above this fixes the column for the given types: 0 for the five
    // listed, 5 for the others.
    CheckValueSet(report, "column 9 (loot chance)", StatColumn(9), {0, 5});
    // The target lists the values in the order of the label: size 6, eyes 1, body 1, floats 0.
    report.Check("type 0: size, eyes, body, floats", "6 1 1 0",
                 std::to_string(content.MonsterStat[kMonSize][0]) + " " +
                     std::to_string(content.MonsterStat[kMonEyes][0]) + " " +
                     std::to_string(content.MonsterStat[kMonBody][0]) + " " +
                     std::to_string(content.MonsterStat[kMonFloats][0]));
}

CONTENTCHECK_RULE(monsters_spells) {
    // Holds casters only, that is types with a threshold above 0. The loop below uses membership
    // in this map as its test for a caster.
    std::map<int, int> casting;
    for (int m = 0; m < kTypes; ++m)
        if (content.MonsterStat[kMonCasting][m] > 0) casting[m] = content.MonsterStat[kMonCasting][m];
    report.Check("casting types", 26,
                 static_cast<long long>(std::count_if(casting.begin(), casting.end(),
                                                      [](const auto& caster) { return caster.first < kGiven; })));
    CheckRange(report, "casting threshold of casters", casting, 3, 10);
    // Starts at 0 because this column includes the types that do not cast; the check before it
    // asks at least 3 of those that do.
    CheckRange(report, "column 13 (casting threshold)", StatColumn(13), 0, 10);
    std::vector<int> badSpell, unaffordable, zeroLevelTheft, levelZero;
    for (int m = 0; m < kTypes; ++m) {
        // A type has two spells of three neighbouring columns each: rune, mode and level in 14 to
        // 16 and again in 17 to 19.
        for (int first : {14, 17}) {
            const int rune = content.MonsterStat[first][m];
            const int mode = content.MonsterStat[first + 1][m];
            const int level = content.MonsterStat[first + 2][m];
            // Three zeros mean an unused spell, which is fine for a type that does not cast. A
            // caster must fill both spells, so one empty spell is enough to list it.
            if (rune == 0 && mode == 0 && level == 0) {
                if (casting.count(m)) badSpell.push_back(m);  // a caster with an empty spell
                continue;
            }
            // The range is tested before the text, so a wrong rune number is never used as an
            // index here.
            const bool runeOk = rune >= 1 && rune <= kLastRune && !content.RuneText[60 + rune].empty();
            if (!runeOk || mode < 1 || mode > 2 || level < 0 || level > 4) badSpell.push_back(m);
            // Level 0 is accepted for rune 18 alone. Those cases are collected separately, and
            // only among the given types, since their number is compared with a fixed figure.
            if (level == 0 && rune != 18) levelZero.push_back(m);
            if (level == 0 && rune == 18 && m < kGiven) zeroLevelTheft.push_back(m);
            // Rune and mode serve as indexes into RuneInfo below, so the cost is worked out only
            // when both are in range.
            if (casting.count(m) && runeOk && mode >= 1 && mode <= 2) {
                // Each spell is weighed alone against the full magic points, not the two together.
                // A spell of level 0 costs nothing and always passes.
                const int cost = content.RuneInfo[mode][1] * content.RuneInfo[rune][2] * level;
                if (cost > content.MonsterMagic[m]) unaffordable.push_back(m);
            }
        }
    }
    report.Check("types with a spell outside rune 1.." + std::to_string(kLastRune) +
                     ", mode 1..2, level 0..4 (or a caster without a spell)",
                 "{}", Join(badSpell));
    report.Check("casters that cannot pay for one of their spells", "{}", Join(unaffordable));
    report.Check("theft abilities of level 0", 1, static_cast<long long>(zeroLevelTheft.size()));
    report.Check("other spells of level 0", "{}", Join(levelZero));
    // A first spell with threshold 0 keeps these types out of the casting map, so their cost is
    // not checked, but the loop above still holds their spells to the ranges.
    report.Check("types 0 and 1 hold spells but never cast", "1 1 0 0",
                 std::to_string(content.MonsterStat[kMonFirstSpell][0] != 0) + " " +
                     std::to_string(content.MonsterStat[kMonFirstSpell][1] != 0) + " " +
                     std::to_string(content.MonsterStat[kMonCasting][0]) + " " +
                     std::to_string(content.MonsterStat[kMonCasting][1]));
}

CONTENTCHECK_RULE(monsters_equipment_and_possessions) {
    std::vector<int> unknown, wrongWeapon;
    int equipped = 0;
    std::map<int, int> possession;
    for (int m = 0; m < kTypes; ++m) {
        bool any = false;
        // Column 25 is tested for an existing item like the others but does not count as worn, so
        // a type with nothing else is not equipped. A type appears once for each unknown item it
        // names.
        for (int c = 20; c <= 25; ++c) {
            const int item = content.MonsterStat[c][m];
            if (item == 0) continue;
            if (!ItemExists(item)) unknown.push_back(m);
            if (c <= 24) any = true;
        }
        const int weapon = content.MonsterStat[kMonFirstItem][m];
        // Slot 1 is what the weapon column accepts; an empty column is allowed.
        if (weapon != 0 && content.ItemEquipSlot[weapon] != 1) wrongWeapon.push_back(m);
        // The rules above apply to every type; from here on only the given types enter the counted
        // figures.
        if (m >= kGiven) continue;
        equipped += any ? 1 : 0;
        if (content.MonsterStat[kMonPossession][m] != 0) possession[m] = content.MonsterStat[kMonPossession][m];
    }
    report.Check("types whose equipment or possession names no existing item", "{}", Join(unknown));
    report.Check("types whose weapon is not a weapon", "{}", Join(wrongWeapon));
    report.Check("types wearing equipment", 24, equipped);
    // Reads as item:types. Types without a possession are not in the map, so no entry for item 0
    // appears.
    report.Check("possessions (item:types)", "18:2 32:1 55:10", Distribution(Counts(possession)));
    CheckValueSet(report, "column 11 (count of the possession)", StatColumn(11), {0, 1, 6});
    CheckValueSet(report, "column 12 (possession threshold)", StatColumn(12), {0, 9});
    std::vector<int> badCount;
    for (int m = 0; m < kTypes; ++m) {
        const int item = content.MonsterStat[kMonPossession][m];
        // The count follows from the item: none gives 0, item 18 gives 6, any other gives 1. A
        // type that has a count but no item is therefore listed too.
        const int want = item == 0 ? 0 : item == 18 ? 6 : 1;
        if (content.MonsterStat[kMonPossessionCount][m] != want) badCount.push_back(m);
    }
    report.Check("types whose possession count is not 6 for item 18, 1 for others, 0 without", "{}", Join(badCount));
    report.Check("types using their possession (threshold 9)", "{6 68}",
                 Join(GivenTypesWhere([](int m) { return content.MonsterStat[kMonPossessionUse][m] == 9; })));
    // Compares the six columns of three types in full. Every number is followed by a blank, so the
    // targets below must end in one as well.
    std::string mummy, turtle, crab;
    for (int c = 20; c <= 25; ++c) {
        mummy += std::to_string(content.MonsterStat[c][22]) + " ";
        turtle += std::to_string(content.MonsterStat[c][35]) + " ";
        crab += std::to_string(content.MonsterStat[c][49]) + " ";
    }
    report.Check("type 22 columns 20..25", "0 219 219 219 219 0 ", mummy);
    report.Check("type 35 columns 20..25", "0 220 220 220 220 0 ", turtle);
    // Differs from type 35 only in column 23, which is empty here.
    report.Check("type 49 columns 20..25", "0 220 220 0 220 0 ", crab);
}

CONTENTCHECK_RULE(monsters_hit_locations) {
    std::map<int, int> factors, attack, agility;
    std::vector<int> unnamed;
    std::set<int> shock1, shock2at2, shock2at3, shockElsewhere;
    for (int m = 0; m < kTypes; ++m)
        for (int l = 1; l <= 4; ++l) {
            // Names a type and location in one number: 41 is type 4, location 1. The names are
            // stored five to a type, while the other tables are indexed by location first and type
            // second.
            const int key = m * 10 + l;
            if (content.HitLocName[m * 5 + l].empty()) unnamed.push_back(key);
            // Four locations for each of the 70 given types make 280 entries, the sum of the
            // counts in the target below.
            if (m < kGiven) factors[key] = content.HitLocDamageMod[l][m];
            // Zeros are left out here and in the next line, so the ranges below judge only
            // locations that do cause a loss.
            if (content.HitLocAttackLoss[l][m] != 0) attack[key] = content.HitLocAttackLoss[l][m];
            if (content.HitLocAgilityLoss[l][m] != 0) agility[key] = content.HitLocAgilityLoss[l][m];
            const int shock = content.HitLocShock[l][m];
            const bool counted = m < kGiven;
            // Valid shocks are 1 on location 1 and 2 on location 2 or 3. Whether the type is
            // counted is asked inside the branches: as part of the conditions it would send the
            // valid shock of a type from kGiven on to the list of other shocks.
            if (shock == 1 && l == 1) {
                if (counted) shock1.insert(m);
            } else if (shock == 2 && (l == 2 || l == 3)) {
                if (counted) (l == 2 ? shock2at2 : shock2at3).insert(m);
            } else if (shock != 0) {
                shockElsewhere.insert(key);
            }
        }
    report.Check("locations without a name (type x 10 + location)", "{}", Join(unnamed));
    report.Check("damage factors", "10:249 12:22 13:3 14:5 20:1", Distribution(Counts(factors)));
    report.Check("types with shock 1 on location 1", 4, static_cast<long long>(shock1.size()));
    report.Check("types with shock 2 on location 2", 10, static_cast<long long>(shock2at2.size()));
    report.Check("types with shock 2 on location 3", 1, static_cast<long long>(shock2at3.size()));
    report.Check("other shocks (type x 10 + location)", "{}", Join(shockElsewhere));
    CheckRange(report, "strength losses", attack, 1, 3);
    CheckRange(report, "agility losses", agility, 1, 4);
    // Type 0, the party's own locations.
    std::string human;
    // For type 0 the name index m * 5 + l is simply l. Each location prints its name, shock,
    // damage factor, strength loss and agility loss, so the head reads 頭部 1 12 0 0.
    for (int l = 1; l <= 4; ++l)
        human += Cp932ToUtf8(content.HitLocName[l]) + " " + std::to_string(content.HitLocShock[l][0]) + " " +
                 std::to_string(content.HitLocDamageMod[l][0]) + " " + std::to_string(content.HitLocAttackLoss[l][0]) +
                 " " + std::to_string(content.HitLocAgilityLoss[l][0]) + "; ";
    report.Check("type 0 locations", "頭部 1 12 0 0; 手 0 10 1 0; 胴体 0 10 0 0; 足 0 10 0 1; ", human);
    // Most types are hit on the human parts; a dragon and a tree name their own.
    auto names = [](int m) {
        // Joins the four names with single blanks, so two types compare equal only if all four
        // names match in the same order.
        std::string s;
        for (int l = 1; l <= 4; ++l) s += (l > 1 ? " " : "") + Cp932ToUtf8(content.HitLocName[m * 5 + l]);
        return s;
    };
    int human4 = 0;
    for (int m = 0; m < kTypes; ++m) human4 += names(m) == "頭部 手 胴体 足" ? 1 : 0;
    // Doubling the count avoids a division: with 70 types 35 is not enough and 36 is.
    report.Require("types hit on 頭部 手 胴体 足 are most of the 70", human4 * 2 > kTypes, "more than 35",
                   std::to_string(human4));
    report.Check("locations of the dragon (type 4)", "頭部 首 胴体 尾", names(4));
    report.Check("locations of the tree (type 41)", "枝 葉 幹 根", names(41));
}

CONTENTCHECK_RULE(monsters_telling_rows) {
    // Joins one type's values from six tables into a single text. Unlike the distributions, which
    // stay the same when two types swap values, such a row shows a value that has moved to another
    // type.
    auto row = [](int m) {
        return std::to_string(content.MonsterGroupMax[m]) + " " + std::to_string(content.MonsterHP[m]) + " " +
               std::to_string(content.MonsterStrength[m]) + " " + std::to_string(content.MonsterAgility[m]) + " " +
               std::to_string(content.MonsterExp[m]) + " " + std::to_string(content.MonsterGold[m]);
    };
    report.Check("type 1 group, hp, strength, agility, exp, gold", "2 6 4 3 4 2", row(1));
    // The target reads weapon 110, armour 201, possession 55 once, threshold 0, size 6. Armour is
    // taken from column 23.
    report.Check("type 1 weapon, armour, possession x count, threshold, size", "110 201 55x1 0 6",
                 std::to_string(content.MonsterStat[kMonFirstItem][1]) + " " +
                     std::to_string(content.MonsterStat[23][1]) + " " +
                     std::to_string(content.MonsterStat[kMonPossession][1]) + "x" +
                     std::to_string(content.MonsterStat[kMonPossessionCount][1]) + " " +
                     std::to_string(content.MonsterStat[kMonPossessionUse][1]) + " " +
                     std::to_string(content.MonsterStat[kMonSize][1]));
    // The first index is the location and the second the type, so [2][1] is the hand of type 1 and
    // [4][1] its legs.
    report.Check("type 1 head shock/factor, hand shock/strength loss, legs agility loss", "1/14 2/2 2",
                 std::to_string(content.HitLocShock[1][1]) + "/" + std::to_string(content.HitLocDamageMod[1][1]) + " " +
                     std::to_string(content.HitLocShock[2][1]) + "/" + std::to_string(content.HitLocAttackLoss[2][1]) +
                     " " + std::to_string(content.HitLocAgilityLoss[4][1]));
    // These are the two given types that use their possession, and both carry item 18, hence the
    // count of 6.
    for (int m : {6, 68})
        report.Check("type " + std::to_string(m) + " possession x count, threshold", "18x6 9",
                     std::to_string(content.MonsterStat[kMonPossession][m]) + "x" +
                         std::to_string(content.MonsterStat[kMonPossessionCount][m]) + " " +
                         std::to_string(content.MonsterStat[kMonPossessionUse][m]));
    // Either of the two spells may hold rune 18; the result prints as 1 or 0.
    const bool steals =
        (content.MonsterStat[kMonFirstSpell][68] == 18) || (content.MonsterStat[kMonSecondSpell][68] == 18);
    report.Check("type 68 casts theft at threshold 5", "1 5",
                 std::to_string(steals) + " " + std::to_string(content.MonsterStat[kMonCasting][68]));
    // The name stands at 52 * 5 + 1 = 261, the first location of type 52.
    report.Check("type 52 location 1", "目玉 20",
                 Cp932ToUtf8(content.HitLocName[52 * 5 + 1]) + " " + std::to_string(content.HitLocDamageMod[1][52]));
    std::string dragon;
    for (int c = 13; c <= 19; ++c) dragon += std::to_string(content.MonsterStat[c][60]) + " ";
    // The 464 is also the largest hit points that the rule of base values allows, and the 265 its
    // entry for type 60.
    report.Check("type 60 hit points, magic points", "464 265",
                 std::to_string(content.MonsterHP[60]) + " " + std::to_string(content.MonsterMagic[60]));
    // Reads as casting threshold 7, then two spells of rune 21: mode 1 at level 4 and mode 2 at
    // level 2. The closing blank belongs to the target because each value is followed by one.
    report.Check("type 60 columns 13..19", "7 21 1 4 21 2 2 ", dragon);
}

CONTENTCHECK_RULE(monsters_of_the_fixed_battles_exist) {
    // The story's fixed battles, as the scripted battles' table arms them.
    std::vector<int> missing;
    // The type is tested for existence first, so its hit points are looked up only for a known
    // type. What goes on the list is the paragraph of the battle, not the type, so the entry can
    // be found in the story.
    for (const ScriptedFight& f : ScriptedFights())
        if (!MonsterExists(f.type) || content.MonsterHP[f.type] < 1 || f.count < 1 || f.count > 4)
            missing.push_back(f.paragraph);
    report.Check("fixed battles (their paragraphs) of a type without name or hit points, or of 0 or more than 4", "{}",
                 Join(missing));
}
