/*
 * Walks the saved values in a fixed order and hands each to a visitor by reference, so the visitor
 * decides whether it is filled, read or gathered. VisitSaveRecord leads the walk and leaves the
 * repeated shapes to MemberBlock and OneValueLine. CopySavedValues runs the walk once for each
 * side and pairs the gathered addresses by position, and ResetSavedValues uses that copy to put
 * start values into the live game. Up to the extension registers, the order of calls is the
 * record's layout, so moving one changes what an existing record means.
 */
#include "save/record_fields.h"

#include <memory>
#include <vector>

#include "content/content.h"

namespace {

constexpr FieldRange kAny{};
// Both ends are allowed, so kEmptyRow itself passes the reader's check.
constexpr FieldRange kRow{0, kEmptyRow};
constexpr FieldRange kFlag{0, 1};
constexpr FieldRange kCount{0, 32767};

// With `summed` false the reader leaves the number out of the checksum and collects it for the
// extension block's separate check.
void OneValueLine(RecordVisitor& v, std::int16_t& value, bool summed, FieldRange range = kAny) {
    v.BeginLine(' ');
    v.Value(value, summed, range);
    v.EndLine();
}

void MemberBlock(RecordVisitor& v, const SaveTargets& t, int m) {
    GameState& g = *t.game;
    v.BeginLine(' ');
    // The reader cuts the names file by these lengths in the order visited, so member and spell
    // names must keep their places in the walk.
    v.NameLength(g.MemberNameLen[m], g.CombatantName[m], kMemberNameCapacity);
    v.EndLine();

    v.BeginLine(' ');
    for (std::int16_t* value : {&g.CombatantHP[m], &g.CombatantMP[m], &g.CombatantStr[m], &g.CombatantBaseStr[m],
                                &g.CombatantAgi[m], &g.CombatantBaseAgi[m], &g.CombatantMaxHP[m], &g.CombatantMaxMP[m]})
        v.Value(*value, true, kAny);
    for (int e = 1; e <= 5; ++e) v.Value(g.EquipRow[e][m], true, kRow);
    v.Value((*t.MemberTactic)[m], true, {0, 6});
    v.EndLine();

    v.BeginLine(' ');
    v.Value(g.EquipRow[kEquipAccessory][m], true, kRow);
    for (std::int16_t* value :
         {&g.CombatantInt[m], &g.CombatantBaseInt[m], &g.MemberCharm[m], &g.MemberBaseCharm[m], &g.CombatantFatigue[m],
          &g.MemberSpareValue[m], &g.MemberLevel[m], &g.MemberExp[m], &g.CombatantHunger[m]})
        v.Value(*value, true, kAny);
    v.EndLine();

    for (int column = 1; column <= 40; ++column) OneValueLine(v, g.MemberSheet[column][m], true);
    for (int field = 1; field <= 5; ++field) OneValueLine(v, g.BattleMod[field][m], true);

    for (int e = 0; e < kSpellEntries; ++e) {
        v.BeginLine(' ');
        // The name tables are flat with 20 places a slot: slot 2, entry 3 is at 43.
        v.NameLength(g.SpellNameLen[m * 20 + e], g.SpellName[m * 20 + e], kSpellNameCapacity);
        v.EndLine();
        OneValueLine(v, g.SpellBook[kSpellMode][e][m], true, {0, 2});
        OneValueLine(v, g.SpellBook[kSpellRune][e][m], true, {0, 21});
        OneValueLine(v, g.SpellBook[kSpellLevel][e][m], true, {0, 4});
    }

    for (int row = 0; row < kBagRows; ++row) {
        v.BeginLine(' ');
        v.Value(g.Inventory[kInvItem][row][m], true, {0, 400});
        v.Value(g.Inventory[kInvCount][row][m], true, kCount);
        v.Value(g.Inventory[kInvDurability][row][m], true, kAny);
        v.Value(g.Inventory[kInvUnidentified][row][m], true, kFlag);
        v.Value(g.Inventory[kInvCursed][row][m], true, kFlag);
        v.Value(g.Inventory[kInvWornSlot][row][m], true, {0, 6});
        v.EndLine();
    }
}

// Gathers where every saved value lives, in list order.
class PlaceCollector : public RecordVisitor {
public:
    // These are addresses inside the visited targets, so the targets must outlive the collector.
    std::vector<std::int16_t*> numbers;
    std::vector<std::string*> names;

    void Value(std::int16_t& value, bool, FieldRange) override { numbers.push_back(&value); }
    void NameLength(std::int16_t& length, std::string& name, int) override {
        numbers.push_back(&length);
        names.push_back(&name);
    }
    // Item and count are gathered apart, not as item x 100 + count, so a count of 150 is copied
    // whole.
    void Floor(std::int16_t& item, std::int16_t& count, int) override {
        numbers.push_back(&item);
        numbers.push_back(&count);
    }
    void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) override {
        numbers.insert(numbers.end(), seen.begin(), seen.end());
    }
    void MarkedValue(std::int16_t& value) override { numbers.push_back(&value); }
    void Extension(const char*, std::int16_t& value, FieldRange) override { numbers.push_back(&value); }
};

}  // namespace

// The shop stock in play sits in `content`, outside GameState, so it needs a pointer of its own.
SaveTargets LiveSaveTargets() { return {&game, &screen, &content.ShopStock, &game.MemberTactic}; }

void VisitSaveRecord(RecordVisitor& v, const SaveTargets& t) {
    GameState& g = *t.game;
    ScreenState& s = *t.screen;

    v.BeginLine('\t');
    // The reader tests the bounds before it looks the number up in content.gopr, so the index is
    // within 1..10000 there.
    v.Value(g.pr, true, {1, 10000, true});
    v.Value(g.PartySize, true, {1, 5});
    v.MarkedValue(s.SavedFieldTwenty);
    v.Value(g.GameClock[kClockMonth], true, {1, 12});
    v.Value(g.GameClock[kClockDay], true, {1, 31});
    v.Value(g.GameClock[kClockHour], true, {0, 23});
    v.Value(g.GameClock[kClockMinute], true, {0, 59});
    // Month and day may be 0 here, so an all-zero deadline is accepted while an all-zero clock is
    // refused.
    v.Value(g.Deadline[kClockMonth], true, {0, 12});
    v.Value(g.Deadline[kClockDay], true, {0, 31});
    v.Value(g.Deadline[kClockHour], true, {0, 23});
    v.Value(g.Deadline[kClockMinute], true, {0, 59});
    v.EndLine();

    // The settings are read as they stand: no table is indexed by them.
    OneValueLine(v, s.DisplaySpeed, false);
    OneValueLine(v, s.AutoIllustration, false);
    OneValueLine(v, s.AutoHelp, false);
    OneValueLine(v, s.DebugMode, false);
    OneValueLine(v, s.MusicNumber, false);

    // Slots 6 to 9 are not in the list, so a commit or reset leaves them as they are.
    for (int m : kSavedSlots) MemberBlock(v, t, m);

    for (int f = 1; f <= kSavedFlags; ++f) OneValueLine(v, g.StoryFlag[f], true);
    // Only plane 3 of the stock table is saved, shop by shop: the first eight lines belong to shop
    // 1.
    for (int shop = 1; shop <= kSavedShops; ++shop)
        for (int slot = 1; slot <= kSavedShopSlots; ++slot)
            OneValueLine(v, (*t.ShopStock)[3][slot][shop], true, kCount);
    for (int r = 1; r <= kSavedFloors; ++r) {
        v.BeginLine(' ');
        // Item 12 with count 34 stands on the line as 1234.
        v.Floor(g.FloorItem[1][r], g.FloorItem[2][r], r);
        v.EndLine();
    }
    for (int type = 1; type <= kSavedMonsterTypes; ++type)
        for (int loc = 1; loc <= kSavedHitLocations; ++loc) {
            std::array<std::int16_t*, kSavedHitEffects> seen{};
            // Effects count from 1 and the array from 0, so effects 1 and 3 alone give bits 0 and
            // 2, the value 5.
            for (int k = 1; k <= kSavedHitEffects; ++k)
                seen[static_cast<std::size_t>(k - 1)] = &g.HitEffectSeen[k][loc][type];
            v.BeginLine(' ');
            v.HitEffects(seen);
            v.EndLine();
        }

    // The reader finds these by key, not by position. A checked block must name every one, so
    // adding or renaming a register makes existing checked blocks fail.
    v.Extension("ServiceShop", g.ServiceShop, {0, 32767});
    v.Extension("ServiceInn", g.ServiceInn, {0, 32767});
    v.Extension("ServiceShopSlot", g.ServiceShopSlot, {0, 32767});
    v.Extension("ServiceAuctionPrice", g.ServiceAuctionPrice, {0, 32767});
    v.Extension("ServiceReturnParagraph", g.ServiceReturnParagraph, {0, 10000});
    // The item on a shop counter: who placed it, from which bag row, which item.
    v.Extension("CounterMember", g.CounterMember, {0, kLastSlot});
    v.Extension("CounterRow", g.CounterRow, {0, kBagRows - 1});
    v.Extension("CounterItem", g.CounterItem, {0, decltype(content.ItemWeight)::Bound()});
}

void CopySavedValues(const SaveTargets& from, const SaveTargets& to) {
    PlaceCollector source, target;
    VisitSaveRecord(source, from);
    VisitSaveRecord(target, to);
    // Pairing by index holds because the walk never branches on a value, so both lists have the
    // same length and order.
    for (std::size_t i = 0; i < source.numbers.size(); ++i) *target.numbers[i] = *source.numbers[i];
    for (std::size_t i = 0; i < source.names.size(); ++i) *target.names[i] = *source.names[i];
}

void ResetSavedValues() {
    auto start = std::make_unique<StagedGame>();
    // The whole table is filled, but the copy below passes on only plane 3.
    for (std::size_t i = 0; i < start->ShopStock.Size(); ++i)
        start->ShopStock.Flat(static_cast<long long>(i)) = content.StartingShopStock.Flat(static_cast<long long>(i));
    start->game.MemberTactic = content.StartingMemberTactic;
    // Copying through the walk, not by whole structs, leaves live state outside the record
    // untouched.
    CopySavedValues(start->Targets(), LiveSaveTargets());
}
