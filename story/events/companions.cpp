// The companions: who joins the party, who leaves it and who waits behind in
// the parking slot 10, and the guests who travel along in slot 5.
//
// Every body first checks that the party has the size the story expects
// there (PartySizeForCompanions); with any other size it changes nothing of
// the party and only says so in the log. A flag that records the joining
// itself (Rastin met, Simon joined) follows it; the story's other flags and
// redirects do not depend on the check.
#include <span>

#include "common/state.h"
#include "common/text.h"
#include "party/members.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

using Row = const EventBody&;
using Dc = platform::Surface&;

constexpr int kHero = 1;
constexpr int kSecond = 2;
constexpr int kThird = 3;
constexpr int kFourth = 4;
constexpr int kGuest = 5;

// --- Joining with the default companion ---------------------------------------

// Rastin joins: args[0] the flag that records his first joining (0 none).
// Never while he waits in the parking slot (he comes back from there at the
// supper, 134) and never once he has left for good (257, flag 116).
void RastinJoins(Row row, Dc) {
    if (!PartySizeForCompanions(kHero)) return;
    if (CompanionIsParked() || FlagIs(116, 1)) return;
    game.PartySize = kSecond;
    if (row.args[0] != 0) SetFlag(row.args[0], 1);
    SetUpSecondMember();
}

// --- Leaving for a while and coming back ----------------------------------------

// Rastin guards the ring: he gives it back, then waits in the parking slot.
void RastinParks(Row, Dc dc) {
    if (!PartySizeForCompanions(kSecond)) return;
    screen.SelectedMember = kSecond;
    TakeItem(dc, 14, 1, 1);
    ParkCompanion(dc, kSecond);
    CompanionLeaves(kHero, kSecond);
}

// Rastin comes back at the supper after the tournament, unless the guard's
// call reached him while he was away (257, flag 116): then he is gone.
void RastinReturns(Row, Dc dc) {
    if (!CompanionIsParked() || FlagIs(116, 1) || !PartySizeForCompanions(kHero)) return;
    CompanionJoins(kSecond, SetUpSecondMember);
    BringBackCompanion(dc, kSecond);
}

// The king keeps the fourth companion as his guest.
void FourthStaysInCastle(Row, Dc dc) {
    if (!FlagIs(79, 1) || !FlagIs(80, 0)) return;
    SetFlag(80, 1);
    RedirectTo(1028);
    if (!PartySizeForCompanions(kFourth)) return;
    game.PartySize = kThird;
    ParkCompanion(dc, kFourth);
}

// The fourth companion rejoins on the castle's fourth floor.
void FourthReturns(Row, Dc dc) {
    if (!CompanionIsParked() || !PartySizeForCompanions(kThird)) return;
    CompanionJoins(kFourth, SetUpFourthMember);
    BringBackCompanion(dc, kFourth);
}

// --- Lost for good --------------------------------------------------------------

// Rastin leaves, and every other companion with him; he does not come back.
void EveryoneLeaves(Row, Dc) {
    SetFlag(116, 1);
    if (PartySizeBelow(kSecond)) {
        PartySizeForCompanions(kSecond);
        return;
    }
    CompanionLeaves(kHero, kSecond);
}

// The fourth companion is seized in Reme or stays in the clock tower.
void FourthLeaves(Row, Dc) {
    if (!PartySizeForCompanions(kFourth)) return;
    CompanionLeaves(kThird, kFourth);
}

// Freya's men seize the party's girl in Reme: she is gone until the ending.
void FourthSeized(Row row, Dc dc) {
    if (!PartySizeIs(kFourth)) {
        FourthLeaves(row, dc);  // says why nothing changes
        return;
    }
    SetFlag(107, 1);
    FourthLeaves(row, dc);
}

// --- Companions with values of their own ----------------------------------------

struct Values {
    int maxHp, hp, maxMp, mp, str, agi, intel, charm, fatigue, spare;
};

void WriteValues(int slot, const Values& v) {
    SetMemberStat(slot, MemberStat::MaxHitPoints, v.maxHp);
    SetMemberStat(slot, MemberStat::HitPoints, v.hp);
    SetMemberStat(slot, MemberStat::MaxMagicPoints, v.maxMp);
    SetMemberStat(slot, MemberStat::MagicPoints, v.mp);
    SetMemberStat(slot, MemberStat::Strength, v.str);
    SetMemberStat(slot, MemberStat::Agility, v.agi);
    SetMemberStat(slot, MemberStat::Intelligence, v.intel);
    SetMemberStat(slot, MemberStat::Charm, v.charm);
    SetMemberStat(slot, MemberStat::Fatigue, v.fatigue);
    SetMemberStat(slot, MemberStat::SpareValue, v.spare);
}

// Simon as the cell left him, one variant per paragraph; he joins the party
// only at 248.
struct SimonVariant {
    int key;
    Values values;
};
constexpr SimonVariant kSimonVariants[] = {
    {244, {12, 12, 32, 8, 5, 6, 22, 10, 6, 2}},
    {245, {8, 6, 28, 6, 7, 4, 18, 7, 6, 1}},
    {246, {14, 13, 23, 15, 9, 6, 16, 6, 6, 6}},
    {247, {16, 14, 18, 18, 12, 9, 12, 5, 6, 6}},
};

void SimonFreed(Row row, Dc) {
    if (!PartySizeForCompanions(kSecond)) return;
    for (const SimonVariant& variant : kSimonVariants) {
        if (variant.key != row.key) continue;
        SetUpThirdMember();
        WriteValues(kThird, variant.values);
    }
}

struct Spell {
    const char* name;  // UTF-8
    int mode;
    int rune;
};

void WriteSpellBook(int slot, std::span<const Spell> spells) {
    int entry = 0;
    for (const Spell& spell : spells)
        WriteSpellBookEntry(slot, entry++, Utf8ToCp932(spell.name), spell.mode, spell.rune);
}

constexpr Spell kSimonSpells[] = {
    {"ＦＩＲＥＳ", 1, 1}, {"ＴＨＲＥＳ", 1, 13}, {"ＳＰＤＥＳ", 1, 7},
    {"ＳＴＲＥＳ", 1, 6}, {"ＣＵＲＥＳ", 1, 11}, {"ＬＩＴＥＳ", 1, 9},
};

// Simon joins with his spells.
void SimonJoins(Row, Dc) {
    if (!PartySizeForCompanions(kSecond)) return;
    SetFlag(117, 1);
    game.PartySize = kThird;
    WriteSpellBook(kThird, kSimonSpells);
}

// The same nine spells for the fourth place; Dora's names and Elfie's differ
// in three of them.
constexpr Spell kDoraSpells[] = {
    {"ＳＴＲＡＬＬ", 2, 6}, {"ＦＩＲＥＳ", 1, 1},  {"ＳＰＤＡＬＬ", 2, 7},
    {"ＴＨＲＥＳ", 1, 13},  {"ＭＬＴＥＳ", 1, 14}, {"ＣＵＲＥＳ", 1, 11},
    {"ＬＩＦＥＳ", 1, 4},   {"ＬＩＴＥＳ", 1, 9},  {"ＷＡＫＡＬＬ", 2, 12},
};
constexpr Spell kElfieSpells[] = {
    {"ＳＴＲＡＬ", 2, 6},  {"ＦＩＲＥＳ", 1, 1}, {"ＳＰＤＡＬ", 2, 7}, {"ＴＨＲＥＳ", 1, 13}, {"ＭＬＴＥＳ", 1, 14},
    {"ＣＵＲＥＳ", 1, 11}, {"ＬＩＦＥＳ", 1, 4}, {"ＬＩＴＥＳ", 1, 9}, {"ＷＡＫＡＬ", 2, 12},
};

// Dora, the clockkeeper's granddaughter, takes the free fourth place.
void DoraJoins(Row, Dc) {
    if (!PartySizeForCompanions(kThird)) return;
    CompanionJoins(kFourth, SetUpFourthMember);
    SetMemberName(kFourth, SJIS("ドーラ"));
    SetMemberStat(kFourth, MemberStat::Level, 15);
    WriteValues(kFourth, {18, 18, 36, 36, 5, 5, 12, 6, 4, 4});
    SetMemberStat(kFourth, MemberStat::Hunger, 800);
    WriteSpellBook(kFourth, kDoraSpells);
}

// Elfie joins in her dressing room while the fourth place is free, before
// the clock tower keeps her (its first visit, flag 71) and unless Freya's men
// have taken the party's girl in Reme (flag 107); otherwise the ladder comes
// up into the troupe's dressing room.
void ElfieJoins(Row, Dc) {
    if (!PartySizeForCompanions(kThird) || FlagIs(71, 1) || FlagIs(107, 1)) {
        RedirectTo(902);
        return;
    }
    CompanionJoins(kFourth, SetUpFourthMember);
    WriteSpellBook(kFourth, kElfieSpells);
}

// --- Guests -----------------------------------------------------------------------

struct Guest {
    const char* name;  // UTF-8
    int level;
    Values values;
    int hunger;
    int weaponRow, armourRow;  // the bag rows worn, 20 for none
};

void GuestJoins(const Guest& g) {
    if (!PartySizeForCompanions(kFourth)) return;
    game.PartySize = kGuest;
    ClearGuestSlot();
    SetMemberName(kGuest, Utf8ToCp932(g.name));
    SetMemberStat(kGuest, MemberStat::Level, g.level);
    WriteValues(kGuest, g.values);
    SetMemberStat(kGuest, MemberStat::Hunger, g.hunger);
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][kGuest] = 20;
    game.EquipRow[kEquipWeapon][kGuest] = static_cast<std::int16_t>(g.weaponRow);
    game.EquipRow[kEquipArmour][kGuest] = static_cast<std::int16_t>(g.armourRow);
}

// Sid joins on Ararat's summit. His stage of the story is set only the first
// time: a later entry must not take the lizardmen's den back to its start.
void SidJoins(Row, Dc) {
    if (FlagIs(181, 0)) SetFlag(181, 1);
    GuestJoins({"シド", 15, {18, 18, 0, 0, 5, 5, 42, 6, 4, 4}, 40, 1, 2});
}

// The children of the lower town travel home with the party.
void ChildrenJoin(Row, Dc) { GuestJoins({"子供達", 1, {3, 3, 0, 0, 1, 1, 2, 26, 4, 2}, 40, 20, 20}); }

// Sid goes home. The lower town's ways lead here again after the children
// have taken the guest's place: they are not the ones who leave.
void SidLeaves(Row, Dc) {
    if (!PartySizeForCompanions(kGuest) || !MemberNameIs(kGuest, SJIS("シド"))) return;
    game.PartySize = kFourth;
}

constexpr EventBody kCompanionBodies[] = {
    {63, RastinJoins, {9}, {}},    {64, RastinJoins, {0}, {}},
    {134, RastinReturns, {}, {}},  {210, RastinParks, {}, {}},
    {244, SimonFreed, {}, {}},     {245, SimonFreed, {}, {}},
    {246, SimonFreed, {}, {}},     {247, SimonFreed, {}, {}},
    {248, SimonJoins, {}, {}},     {257, EveryoneLeaves, {}, {}},
    {687, FourthSeized, {}, {}},   {695, FourthSeized, {}, {}},
    {855, DoraJoins, {}, {}},      {856, FourthLeaves, {}, {}},
    {940, ElfieJoins, {}, {902}},  {1009, FourthStaysInCastle, {}, {1028}},
    {1032, FourthReturns, {}, {}}, {1871, SidLeaves, {}, {}},
    {1882, ChildrenJoin, {}, {}},  {1955, SidJoins, {}, {}},
};

}  // namespace

std::span<const EventBody> CompanionBodies() { return kCompanionBodies; }
