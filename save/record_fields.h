// The save record as one list of fields.
//
// VisitSaveRecord names every saved value where it lives, in the order of the
// record's lines, with the range a value must lie in. The writer walks it to
// write, the reader to fill a staged copy, and the commit and the reset walk
// it to copy values between two places; so the directions cannot drift.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/state.h"
#include "common/table.h"

// Where the saved values live: the game itself or a staged copy of it.
struct SaveTargets {
    GameState* game = nullptr;
    ScreenState* screen = nullptr;
    Int16Table<3, 8, 80>* ShopStock = nullptr;
    Int16Table<19>* MemberTactic = nullptr;
};

// The game being played.
SaveTargets LiveSaveTargets();

// The values a field may hold; a record with any other value is refused.
struct FieldRange {
    int low = -32768;
    int high = 32767;
    bool paragraph = false;  // must also name a paragraph that has a record
};

// The character slots a record holds, in block order.
inline constexpr std::array<int, 6> kSavedSlots{1, 2, 3, 4, 5, 10};
// Capacities of the names (bytes of text).
inline constexpr int kMemberNameCapacity = 119;
inline constexpr int kSpellNameCapacity = 39;
// Story flags, shops, paragraph records and monster types in the record.
inline constexpr int kSavedFlags = 250;
inline constexpr int kSavedShops = 80;
inline constexpr int kSavedShopSlots = 8;
inline constexpr int kSavedFloors = 2000;
inline constexpr int kSavedMonsterTypes = 150;
inline constexpr int kSavedHitLocations = 4;
inline constexpr int kSavedHitEffects = 6;

class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;
    // A line of the record; its values are separated by `separator`.
    virtual void BeginLine(char separator) {}
    virtual void EndLine() {}
    // One value; `summed` when it enters the checksum.
    virtual void Value(std::int16_t& value, bool summed, FieldRange range) = 0;
    // A name's length line; the name's bytes go to the names file.
    virtual void NameLength(std::int16_t& length, std::string& name, int capacity) = 0;
    // The floor value of paragraph record `record`: item x 100 + count (summed).
    virtual void Floor(std::int16_t& item, std::int16_t& count, int record) = 0;
    // The hit-effect value of one monster type and location: effect k in bit k - 1 (summed).
    virtual void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) = 0;
    // The third value of line 1 (summed), which nothing in the game reads: a
    // record written now puts the mark of its checked extension block there
    // and keeps the value itself in the block.
    virtual void MarkedValue(std::int16_t& value) = 0;
    // A register kept in the extension block after the checksum line.
    virtual void Extension(const char* key, std::int16_t& value, FieldRange range) = 0;
};

// Walks every field of the record (all lines before the checksum line, then
// the registers of the extension block).
void VisitSaveRecord(RecordVisitor& visitor, const SaveTargets& targets);

// Copies every saved value from one place to the other (the commit of a
// staged record, and the reset to the start-up values).
void CopySavedValues(const SaveTargets& from, const SaveTargets& to);

// A whole staged copy of what a record holds, zeroed like the game at start-up.
struct StagedGame {
    GameState game;
    ScreenState screen;
    Int16Table<3, 8, 80> ShopStock{"ShopStock"};
    SaveTargets Targets() { return {&game, &screen, &ShopStock, &game.MemberTactic}; }
};

// Returns every saved value to its start-up value: the content's starting
// shop prices and battle orders, 0 or an empty name for everything else.
void ResetSavedValues();
