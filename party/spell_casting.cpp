#include "party/spell_casting.h"

#include <iterator>

#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/counts.h"
#include "party/record.h"

namespace {

// The name a line holds: none, the caster's before the text, or the
// target's between its two pieces.
enum class Named { kNobody, kCaster, kTarget };

struct Line {
    Named named = Named::kNobody;
    const char* before = nullptr;  // nullptr: no line
    const char* after = "";
};

struct Announcements {
    Line world;
    Line battle;
};

// The announcement of each rune in the world and in battle.
const Announcements& AnnouncementsOf(int rune) {
    static const Announcements kNone{};
    static const Announcements kTable[] = {
        {},
        // 1 fire
        {{Named::kCaster, "", "の指先から火炎がほとばしる！"}, {Named::kCaster, "", "の指先から火炎がほとばしる！"}},
        // 2 earth
        {{Named::kNobody, "大地が裂け、大きなうねりとなって荒れ狂う！"},
         {Named::kNobody, "大地が裂け、大きなうねりとなって襲いかかる！"}},
        // 3 death
        {{Named::kNobody, "目に見えぬ死の恐怖が辺りを包む！"}, {Named::kNobody, "目に見えぬ死の恐怖が襲い掛かる！"}},
        {},  // 4 life
        {},  // 5 ward
        {},  // 6 might
        {},  // 7 haste
        // 8 purify
        {{Named::kNobody, "聖なる息吹が、彷徨う魂を優しく包み浄化させる！"},
         {Named::kNobody, "聖なる息吹が、彷徨う魂を優しく包み浄化させる！"}},
        // 9 flash
        {{Named::kNobody, "周囲の光が引き寄せられるように凝縮した瞬間、目も眩むばかりの眩い閃光が煌いた！"},
         {Named::kNobody, "周囲の光が引き寄せられるように凝縮した瞬間、目も眩むばかりの眩い閃光が煌いた！"}},
        // 10 storm
        {{Named::kNobody, "劈くばかりの轟音と共に大風が吹き荒れる！"},
         {Named::kNobody, "劈くばかりの轟音と共に大風が吹き荒れ、襲いかかる！"}},
        {},  // 11 cure
        {},  // 12 wake
        // 13 thunder
        {{Named::kNobody, "激しい閃光と共に稲妻がほとばしった！"},
         {Named::kNobody, "激しい閃光と共に稲妻がほとばしった！"}},
        // 14 melt: in battle it names the slot it seeks
        {{Named::kNobody, "鋼鉄をも溶かす灼熱の熱気が、食らうべき獲物を求めほとばしる！"},
         {Named::kTarget, "鋼鉄をも溶かす灼熱の熱気が、食らうべき獲物を求め", "目掛けてほとばしる！"}},
        // 15 silence
        {{Named::kNobody, "静寂を好む精霊達が魔法を封じ込めようとする！"},
         {Named::kNobody, "静寂を好む精霊達が魔物の魔法を封じ込めようとする！"}},
        // 16 sleep: in battle it names the slot it is aimed at
        {{Named::kNobody, "眠りの精が、意識を闇へ引きずり込もうとする！"},
         {Named::kTarget, "眠りの精が", "の意識を闇へ引きずり込もうとする！"}},
        {},  // 17 poison spit
        {},  // 18 theft
        {},  // 19 flight
        {},  // 20 forgetting
        // 21 flame, a monster's breath
        {{}, {Named::kCaster, "", "は燃えるような炎を吐いた！！"}},
    };
    // Sized by its rows, so a rune whose row was forgotten does not compile.
    static_assert(std::size(kTable) == kLastRune + 1,
                  "party/spell_casting.cpp: kTable needs one announcement row per rune 0..kLastRune; add the new "
                  "rune's row");
    return rune >= 1 && rune <= kLastRune ? kTable[rune] : kNone;
}

struct SupportLines {
    const char* one;   // after the slot's name; nullptr: not a support rune
    const char* wake;  // in battle, where it differs from `one`
    const char* all;   // the world's whole-party line, before the amount
    bool amount;       // the amount follows, then `tail`
    const char* tail;
};

const SupportLines& SupportLinesOf(int rune) {
    static const SupportLines kNone{nullptr, nullptr, nullptr, false, ""};
    static const SupportLines kLife{"の体力が", nullptr, "パーティ全員の体力が", true, "回復した。"};
    static const SupportLines kWard{"の防御力が", nullptr, "パーティ全員の防御力が", true, "上昇した。"};
    static const SupportLines kMight{"の腕力が", nullptr, "パーティ全員の腕力が", true, "上昇した。"};
    static const SupportLines kHaste{"の敏捷が", nullptr, "パーティ全員の敏捷が", true, "上昇した。"};
    static const SupportLines kCure{"は正常状態に回復した。", nullptr, "パーティ全員が、正常状態に回復した。", false,
                                    ""};
    // In battle the wake line joins the name and its text directly.
    static const SupportLines kWake{"は眠りから覚めた。", "眠りから覚めた。", "パーティ全員が、眠りから覚めた。", false,
                                    ""};
    switch (rune) {
        case 4: return kLife;
        case 5: return kWard;
        case 6: return kMight;
        case 7: return kHaste;
        case 11: return kCure;
        case 12: return kWake;
        default: return kNone;
    }
}

std::string Tail(const SupportLines& lines, int amount) {
    return lines.amount ? FormatNumber(Wrap16(amount)) + Utf8ToCp932(lines.tail) : std::string();
}

}  // namespace

CastingRoll RollCasting(const CastingRules& rules, int caster, std::int16_t cost, int modifier1, int modifier2) {
    CastingRoll roll;
    if (game.CombatantMP[caster] < cost) return roll;
    roll.enoughMagic = true;
    roll.die = StoreReal(12 * GenerateRandomFraction());
    const std::int16_t modifiers = Wrap16(static_cast<long long>(modifier1) + modifier2);
    if (cost == 0) {
        roll.value = rules.freeSpellOnModifiers ? modifiers : std::int16_t{0};
        roll.shown = roll.value;
    } else {
        const double quotient = static_cast<double>(10 * game.CombatantInt[caster]) / static_cast<double>(cost);
        if (rules.truncateWholeSum) {
            roll.value = StoreReal(modifiers + quotient);
            roll.shown = roll.value;
        } else {
            roll.value = Wrap16(static_cast<long long>(StoreReal(quotient)) + modifiers);
            roll.shown = FloorToInt(quotient + modifiers);
        }
    }
    roll.success = roll.die < roll.value;
    return roll;
}

void RaiseCastingGrowth(const CastingRules& rules, int caster, int level, std::int16_t cost) {
    std::int16_t& intelligence = game.MemberSheet[kSheetGrowthIntelligence][caster];
    std::int16_t& magic = game.MemberSheet[kSheetGrowthMagic][caster];
    intelligence = Clamp16(static_cast<long long>(intelligence) + (rules.intelligenceGrowthByLevel ? level : 1));
    magic = Clamp16(static_cast<long long>(magic) + cost);
}

std::string RuneAnnouncement(int rune, CastingPlace place, const std::string& caster, const std::string& target) {
    const Announcements& both = AnnouncementsOf(rune);
    const Line& line = place == CastingPlace::kBattle ? both.battle : both.world;
    if (!line.before) return {};
    switch (line.named) {
        case Named::kCaster: return caster + Utf8ToCp932(line.before) + Utf8ToCp932(line.after);
        case Named::kTarget: return Utf8ToCp932(line.before) + target + Utf8ToCp932(line.after);
        case Named::kNobody: break;
    }
    return Utf8ToCp932(line.before) + Utf8ToCp932(line.after);
}

std::string SupportRuneLine(int rune, CastingPlace place, const std::string& name, int amount) {
    const SupportLines& lines = SupportLinesOf(rune);
    if (!lines.one) return {};
    const char* text = place == CastingPlace::kBattle && lines.wake ? lines.wake : lines.one;
    return name + Utf8ToCp932(text) + Tail(lines, amount);
}

std::string PartySupportRuneLine(int rune, int amount) {
    const SupportLines& lines = SupportLinesOf(rune);
    if (!lines.all) return {};
    return Utf8ToCp932(lines.all) + Tail(lines, amount);
}
