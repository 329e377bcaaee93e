// The save record: its layout, a round trip of a fully filled game, a kept
// fixture, and records that must be refused with nothing of them kept.
#include "party/record.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "common/text.h"
#include "content/counts.h"
#include "party/items.h"
#include "save/record_reader.h"
#include "save/record_text.h"
#include "save/record_writer.h"
#include "save_fixture.h"

namespace save_test {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

// The first n lines of a record.
std::string FirstLines(const std::string& bytes, int n) {
    const std::vector<std::string> lines = Lines(bytes);
    return Joined(std::vector<std::string>(lines.begin(), lines.begin() + n));
}

TEST_F(SaveTest, RecordLaysOutEveryLineInItsPlace) {
    game.PartySize = 3;
    game.GameClock[kClockMinute] = 30;
    game.CombatantName[2] = "Rastin";
    game.CombatantHP[2] = -2;
    game.MemberSheet[40][10] = 77;
    game.SpellName[10 * 20 + 17] = "ab";
    game.SpellBook[kSpellLevel][17][10] = 4;
    game.Inventory[kInvWornSlot][17][10] = 6;
    game.StoryFlag[250] = 5;
    game.StoryFlag[251] = 9;  // not saved
    content.ShopStock[3][8][80] = 1234;
    game.FloorItem[1][1] = 17;
    game.FloorItem[2][1] = 5;
    game.FloorItem[1][2000] = 360;  // kept in the extension block
    game.FloorItem[2][2000] = 1;
    for (int k : {1, 3, 6}) game.HitEffectSeen[k][4][150] = 1;
    game.ServiceShop = 12;
    const SaveRecordBytes bytes = ComposeSaveRecord(LiveSaveTargets());
    const std::vector<std::string> lines = Lines(bytes.record);
    ASSERT_GE(lines.size(), 4325u);

    // The third value marks the checked block; the value it stood for is in the block.
    EXPECT_EQ(lines[0], "1\t3\t21\t10\t25\t14\t30\t0\t0\t0\t0");
    EXPECT_EQ(lines[1], "2");                     // display speed
    EXPECT_EQ(lines[6], "4");                     // slot 1's name length: "vize"
    const int slot2 = 7 + 138;                    // first line of slot 2's block (1-based)
    EXPECT_EQ(lines[slot2 - 1], "6");             // "Rastin"
    EXPECT_EQ(lines[slot2].substr(0, 3), "-2 ");  // hit points first
    EXPECT_EQ(std::count(lines[slot2].begin(), lines[slot2].end(), ' '), 13);
    EXPECT_EQ(std::count(lines[slot2 + 1].begin(), lines[slot2 + 1].end(), ' '), 9);
    const int slot10 = 7 + 5 * 138;
    EXPECT_EQ(lines[slot10 - 1 + 42], "77");              // sheet column 40
    EXPECT_EQ(lines[slot10 - 1 + 48 + 17 * 4], "2");      // spell 17's name length
    EXPECT_EQ(lines[slot10 - 1 + 48 + 17 * 4 + 3], "4");  // its level
    EXPECT_EQ(lines[slot10 - 1 + 137], "0 0 0 0 0 6");    // bag row 17
    EXPECT_EQ(lines[1084 - 1], "5");                      // flag 250
    EXPECT_EQ(lines[1724 - 1], "1234");                   // shop 80, slot 8
    EXPECT_EQ(lines[1725 - 1], "1705");                   // floor of record 1
    EXPECT_EQ(lines[3724 - 1], "0");                      // record 2000: not representable
    EXPECT_EQ(lines[4324 - 1], "37");                     // type 150, location 4: effects 1, 3, 6
    EXPECT_EQ(bytes.names.substr(0, 4), "vize");
    EXPECT_NE(bytes.names.find("Rastinab"), std::string::npos);

    // The checksum: every summed value, wrapped to 16 bits.
    EXPECT_EQ(lines[4325 - 1], std::to_string(static_cast<std::int16_t>(std::stoi(lines[4325 - 1]))));
    // After it the extension block, which a reader of the plain format ignores.
    EXPECT_EQ(lines[4325], "#extension 3");
    const std::string block = Joined(std::vector<std::string>(lines.begin() + 4325, lines.end()));
    EXPECT_NE(block.find("ServiceShop 12\r\n"), std::string::npos);
    EXPECT_NE(block.find("FloorItem 2000 360 1\r\n"), std::string::npos);
    EXPECT_NE(block.find("SavedFieldTwenty 20\r\n"), std::string::npos);
    EXPECT_NE(block.find("RecordSum " + lines[4324] + "\r\n"), std::string::npos);
    // The lines outside the checksum: five settings and 6 x 19 name lengths.
    EXPECT_NE(block.find("UnsummedLines 119 "), std::string::npos);
    EXPECT_EQ(game.MemberNameLen[2], 6);
    EXPECT_EQ(game.SpellNameLen[10 * 20 + 17], 2);
}

TEST_F(SaveTest, FilledGameComesBackFieldForField) {
    FillGame(7);
    game.StoryFlag[300] = 9;  // kept through the load: not in the record
    game.CombatantCond[1][1] = 3;
    game.CombatantName[7] = "monster";
    ASSERT_TRUE(SaveInto(2));
    const SavedValues saved = LiveValues();

    FillGame(99);
    game.ParaEventsDone = 0;
    const RecordCheck check = LoadFrom(2);
    ASSERT_TRUE(check.Accepted()) << check.detail;
    EXPECT_TRUE(LiveValues() == saved);
    EXPECT_EQ(game.StoryFlag[300], 9);
    EXPECT_EQ(game.CombatantCond[1][1], 3);
    EXPECT_EQ(game.CombatantName[7], "monster");
    EXPECT_EQ(game.RestScreenNotice, 0);
    EXPECT_EQ(screen.tit, 5);
    EXPECT_EQ(game.MapResetPending, 1);
    EXPECT_EQ(game.prpage, 0);
    EXPECT_EQ(game.ParaEventsDone, 1);  // the paragraph is shown as saved
}

// A member wearing a piece in an equipment slot: the accessory alone, then
// one piece in every slot (weapon to accessory), each the catalogue's first
// item of its slot, saved and loaded back worn where it was.
TEST_F(SaveTest, AGameWithItsEquipmentWornLoadsBackWornInEverySlot) {
    const auto firstOfSlot = [](int slot) {
        for (int item = 1; item < 400; ++item)
            if (content.ItemEquipSlot[item] == slot && !content.ItemText[item * 2].empty()) return item;
        return 0;
    };
    for (const std::vector<int>& slots :
         {std::vector<int>{kEquipAccessory},
          std::vector<int>{kEquipWeapon, kEquipHelmet, kEquipShield, kEquipArmour, kEquipShoes, kEquipAccessory}}) {
        SCOPED_TRACE(slots.size());
        for (int r = 0; r < kBagRows; ++r)
            for (int f = kInvItem; f <= kInvWornSlot; ++f) game.Inventory[f][r][1] = 0;
        for (int e = 1; e <= 6; ++e) game.EquipRow[e][1] = kEmptyRow;
        int row = 0;
        for (const int slot : slots) {
            const int item = firstOfSlot(slot);
            ASSERT_NE(item, 0) << slot;
            game.Inventory[kInvItem][row][1] = static_cast<std::int16_t>(item);
            game.Inventory[kInvCount][row][1] = 1;
            game.Inventory[kInvDurability][row][1] = 50;
            game.Inventory[kInvWornSlot][row][1] = static_cast<std::int16_t>(slot);
            game.EquipRow[slot][1] = static_cast<std::int16_t>(row);
            ++row;
        }
        ASSERT_TRUE(SaveInto(1));
        const SavedValues saved = LiveValues();
        for (int r = 0; r < row; ++r) game.Inventory[kInvWornSlot][r][1] = 0;
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_TRUE(LiveValues() == saved);
        for (int r = 0; r < row; ++r) {
            EXPECT_EQ(game.Inventory[kInvWornSlot][r][1], slots[static_cast<std::size_t>(r)]) << r;
            EXPECT_EQ(game.EquipRow[slots[static_cast<std::size_t>(r)]][1], r);
        }
    }
}

// A floor entry the plain layout holds (item x 100 + count, a count below
// 100, within 16 bits) is written there; any other goes to the extension
// block. Both come back exactly, on either side of each edge.
TEST_F(SaveTest, FloorEntriesOnEitherSideOfThePlainLayoutsEdgesComeBackExactly) {
    struct Case {
        int item, count;
    };
    const Case cases[] = {{17, 0}, {17, 99}, {17, 100}, {17, 250}, {327, 67}, {327, 68}, {328, 0}, {400, 1}};
    FillGame(5);
    for (int r = 1; r <= kSavedFloors; ++r) game.FloorItem[1][r] = game.FloorItem[2][r] = 0;
    int record = 1;
    for (const Case& c : cases) {
        game.FloorItem[1][record] = static_cast<std::int16_t>(c.item);
        game.FloorItem[2][record] = static_cast<std::int16_t>(c.count);
        ++record;
    }
    ASSERT_TRUE(SaveInto(1));
    FillGame(6);
    const RecordCheck check = LoadFrom(1);
    ASSERT_TRUE(check.Accepted()) << check.detail;
    record = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(game.FloorItem[1][record], c.item) << c.item << " x " << c.count;
        EXPECT_EQ(game.FloorItem[2][record], c.count) << c.item << " x " << c.count;
        ++record;
    }
}

// A name longer than its place in the record is cut to the place, never
// inside a two-byte character, and the record still loads; a name that fits
// comes back whole.
TEST_F(SaveTest, ANameLongerThanItsPlaceIsCutAtACharacterAndTheSaveLoads) {
    const std::string wide = SJIS("剣");  // one two-byte character
    struct Case {
        const char* what;
        std::string* name;
        int capacity;
        std::string written;
        std::string loaded;
    };
    const auto repeat = [](const std::string& piece, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += piece;
        return s;
    };
    const Case cases[] = {
        {"a member's name of two-byte characters past its place", &game.CombatantName[1], kMemberNameCapacity,
         repeat(wide, kMemberNameCapacity), repeat(wide, kMemberNameCapacity / 2)},
        {"a member's name that fills its place", &game.CombatantName[1], kMemberNameCapacity,
         repeat("a", kMemberNameCapacity), repeat("a", kMemberNameCapacity)},
        {"a spell's name past its place", &game.SpellName[1 * 20 + 0], kSpellNameCapacity,
         repeat(wide, kSpellNameCapacity), repeat(wide, kSpellNameCapacity / 2)},
        {"a spell's name one byte past its place", &game.SpellName[1 * 20 + 0], kSpellNameCapacity,
         repeat("b", kSpellNameCapacity + 1), repeat("b", kSpellNameCapacity)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *c.name = c.written;
        ASSERT_TRUE(SaveInto(1));
        *c.name = "";
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(*c.name, c.loaded);
    }
}

// A small game state independent of the content.
void BuildFixtureGame() {
    ResetGameState();
    for (std::size_t i = 0; i < content.ShopStock.Size(); ++i) content.ShopStock.Flat(static_cast<long long>(i)) = 0;
    for (int slot = 0; slot <= 19; ++slot) game.MemberTactic[slot] = 0;
    for (int shop = 1; shop <= 80; ++shop) content.ShopStock[3][1][shop] = static_cast<std::int16_t>(10 * shop);
    game.MemberTactic[2] = 1;
    game.pr = 1;
    game.PartySize = 2;
    screen.SavedFieldTwenty = 20;
    game.GameClock[kClockMonth] = 11;
    game.GameClock[kClockDay] = 3;
    game.GameClock[kClockHour] = 9;
    game.GameClock[kClockMinute] = 30;
    screen.DisplaySpeed = 2;
    screen.AutoIllustration = 1;
    screen.DebugMode = 2;
    game.CombatantName[1] = SJIS("ヴィゼ");
    game.CombatantHP[1] = 31;
    game.CombatantMaxHP[1] = 32767;
    game.CombatantMP[1] = -32768;
    for (int e = 1; e <= 6; ++e) game.EquipRow[e][1] = 20;
    game.SpellName[1 * 20 + 0] = SJIS("火球");
    game.SpellBook[kSpellMode][0][1] = 1;
    game.SpellBook[kSpellRune][0][1] = 1;
    game.SpellBook[kSpellLevel][0][1] = 2;
    game.Inventory[kInvItem][0][1] = kGoldCoins;
    game.Inventory[kInvCount][0][1] = 150;
    game.StoryFlag[1] = 1;
    game.FloorItem[1][3] = 17;
    game.FloorItem[2][3] = 5;
    game.FloorItem[1][4] = 365;
    game.FloorItem[2][4] = 2;
    game.HitEffectSeen[1][1][1] = 1;
    game.HitEffectSeen[6][1][1] = 1;
    game.ServiceInn = 2;
}

// The kept game saved byte for byte as kept.
TEST_F(SaveTest, RecordMatchesTheKeptFixture) {
    BuildFixtureGame();
    ASSERT_TRUE(SaveInto(1));

    const std::string dir = SAVE_TEST_DATA_DIR;
    if (std::getenv("SAVE_FIXTURE_UPDATE")) {
        std::ofstream(dir + "/fixture_fully_checked_save1.dat", std::ios::binary) << ReadBytes("save1.dat");
    }
    EXPECT_EQ(ReadBytes("save1.dat"), ReadBytes(dir + "/fixture_fully_checked_save1.dat"));
    EXPECT_EQ(ReadBytes("pnamesave1.dat"), ReadBytes(dir + "/fixture_pnamesave1.dat"));
}

// The same game as saved by the earlier forms of the record still loads
// whole: before the checked block existed (its block unmarked and
// unchecked), and with the checked block before it covered the lines
// outside the checksum.
TEST_F(SaveTest, TheRecordsKeptFromEarlierFormsLoad) {
    BuildFixtureGame();
    ComposeSaveRecord(LiveSaveTargets());  // the name lengths, as a save sets them
    const SavedValues kept = LiveValues();
    const std::string dir = SAVE_TEST_DATA_DIR;
    struct Case {
        const char* file;
        const char* start;  // line 1's first three values
        const char* head;   // the block's head line
    };
    const Case cases[] = {
        {"fixture_save1.dat", "1\t2\t20\t", "#extension 1"},
        {"fixture_checked_save1.dat", "1\t2\t21\t", "#extension 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string record = ReadBytes(dir + "/" + c.file);
        ASSERT_EQ(record.substr(0, 7), c.start);
        ASSERT_NE(record.find(std::string("\r\n") + c.head + "\r\n"), std::string::npos);
        WriteBytes("save1.dat", record);
        WriteBytes("pnamesave1.dat", ReadBytes(dir + "/fixture_pnamesave1.dat"));

        FillGame(5);
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(check.names, NamesFit::kMatches);
        EXPECT_TRUE(LiveValues() == kept);
        EXPECT_EQ(game.CombatantName[1], SJIS("ヴィゼ"));
        EXPECT_EQ(game.FloorItem[1][4], 365);
        EXPECT_EQ(game.ServiceInn, 2);
    }
}

// --- Refused records -----------------------------------------------------

// One value of a record line changed (position 0 first), with the checksum
// line changed by the same amount, as a forger would.
std::string Forged(const std::string& record, int line, const std::string& text, int position = 0) {
    std::vector<std::string> lines = Lines(record);
    std::string& l = lines[static_cast<std::size_t>(line - 1)];
    std::size_t start = 0;
    for (int i = 0; i < position; ++i) start = l.find_first_of("\t ", start) + 1;
    const std::size_t end = std::min(l.find_first_of("\t ", start), l.size());
    const int delta = std::stoi(text) - std::stoi(l.substr(start, end - start));
    l.replace(start, end - start, text);
    lines[4324] = std::to_string(static_cast<std::int16_t>(std::stoi(lines[4324]) + delta));
    return Joined(lines);
}

std::string WithLine(const std::string& record, int line, const std::string& text) {
    std::vector<std::string> lines = Lines(record);
    lines[static_cast<std::size_t>(line - 1)] = text;
    return Joined(lines);
}

struct HostileCase {
    const char* what;
    RecordVerdict verdict;
    // Damages the record and names files of slot 1 (as written by a save).
    std::function<void(std::string& record, std::string& names, bool& namesKept)> damage;
};

const int kSlot1Block = 7;
const int kSlot2Block = 7 + 138;

const HostileCase kHostile[] = {
    {"empty record", RecordVerdict::kTruncated, [](std::string& r, std::string&, bool&) { r.clear(); }},
    {"cut in line 1", RecordVerdict::kTruncated, [](std::string& r, std::string&, bool&) { r.resize(3); }},
    {"cut after the settings", RecordVerdict::kTruncated,
     [](std::string& r, std::string&, bool&) { r = FirstLines(r, 6); }},
    {"cut in a member block", RecordVerdict::kTruncated,
     [](std::string& r, std::string&, bool&) { r = FirstLines(r, 300); }},
    {"checksum line missing", RecordVerdict::kTruncated,
     [](std::string& r, std::string&, bool&) { r = FirstLines(r, 4324); }},
    {"a flipped digit", RecordVerdict::kChecksumDiffers,
     [](std::string& r, std::string&, bool&) {
         const std::string line = Lines(r)[900];
         r = WithLine(r, 901, line == "1" ? "2" : "1");
     }},
    {"checksum one off", RecordVerdict::kChecksumDiffers,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 4325, std::to_string(std::stoi(Lines(r)[4324]) + 1)); }},
    {"overlong field", RecordVerdict::kBadField,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 900, "00000000000000000000000000000000000000001"); }},
    {"a letter in a field", RecordVerdict::kBadField,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 900, "1x"); }},
    {"value past 16 bits", RecordVerdict::kBadField,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 900, "70000"); }},
    {"value one past the top of 16 bits", RecordVerdict::kBadField,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 900, "32768"); }},
    {"value one past the bottom of 16 bits", RecordVerdict::kBadField,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, 900, "-32769"); }},
    {"party of six", RecordVerdict::kOutOfRange, [](std::string& r, std::string&, bool&) { r = Forged(r, 1, "6", 1); }},
    {"paragraph without a record", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) {
         int p = 9999;
         while (content.gopr[p] != 0) --p;
         r = Forged(r, 1, std::to_string(p));
     }},
    {"month 13", RecordVerdict::kOutOfRange, [](std::string& r, std::string&, bool&) { r = Forged(r, 1, "13", 3); }},
    {"month 0", RecordVerdict::kOutOfRange, [](std::string& r, std::string&, bool&) { r = Forged(r, 1, "0", 3); }},
    {"worn row 21", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot2Block + 1, "21", 8); }},
    {"tactic 7", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot1Block + 1, "7", 13); }},
    {"item 401", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot1Block + 120, "401", 0); }},
    {"spell target mode 3", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot1Block + 49, "3"); }},
    {"a rune past the last", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot1Block + 50, std::to_string(kLastRune + 1)); }},
    {"spell level 5", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, kSlot1Block + 51, "5"); }},
    {"floor item 401 by a negative value", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, 1725, "-5"); }},
    {"hit effects 64", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, 3725, "64"); }},
    {"negative price", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = Forged(r, 1085, "-1"); }},
    {"name length past its buffer", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, kSlot1Block, "120"); }},
    {"negative spell name length", RecordVerdict::kOutOfRange,
     [](std::string& r, std::string&, bool&) { r = WithLine(r, kSlot1Block + 48, "-1"); }},
    {"extension damaged", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r.replace(r.find("ServiceShop "), 12, "ServiceShoq "); }},
    {"a register named twice in the block", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) {
         const std::size_t at = r.find("ServiceShop ");
         r.insert(at, r.substr(at, r.find('\n', at) + 1 - at));
     }},
    {"extension register out of range", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r.replace(r.find("ServiceShop "), 12, "ServiceShop -"); }},
    {"one byte of the block's head line", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r[r.find("#extension 3") + 11] = '1'; }},
    {"block's head line turned to the form that left lines unchecked", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r[r.find("#extension 3") + 11] = '2'; }},
    {"block's head line gone", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r.erase(r.find("#extension 3"), 14); }},
    {"cut right after the checksum line", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r = FirstLines(r, 4325); }},
    {"cut inside the block", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r.resize(r.find("#end ")); }},
    {"block of another record", RecordVerdict::kBadExtension,
     [](std::string& r, std::string&, bool&) { r = Forged(r, 835, Lines(r)[834] == "1" ? "2" : "1"); }},
    {"huge record", RecordVerdict::kUnreadable,
     [](std::string& r, std::string&, bool&) { r += std::string(300000, '0'); }},
};

// A refused record changes nothing of the game in play; from the title,
// where nothing is in play, a new game takes its place. Nothing of the record
// is kept either way.
TEST_F(SaveTest, HostileRecordsAreRefusedWithNothingKept) {
    const SavedValues fresh = NewGameValues();

    FillGame(3);
    ASSERT_TRUE(SaveInto(1));
    const std::string record = ReadBytes("save1.dat");
    const std::string names = ReadBytes("pnamesave1.dat");
    ASSERT_TRUE(LoadFrom(1).Accepted());

    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.what);
        std::string r = record, n = names;
        bool namesKept = true;
        c.damage(r, n, namesKept);
        WriteBytes("save1.dat", r);
        std::filesystem::remove("pnamesave1.dat");
        if (namesKept) WriteBytes("pnamesave1.dat", n);

        FillGame(11);
        game.ParaEventsDone = 1;
        screen.DebugMode = 1;
        game.EnemySeal = 1;
        game.MapResetPending = 0;
        game.prpage = 2;
        const SavedValues inPlay = LiveValues();
        screen.tit = kLoad;
        RecordCheck check = LoadFrom(1);
        EXPECT_EQ(check.verdict, c.verdict) << check.detail;
        EXPECT_TRUE(LiveValues() == inPlay);
        EXPECT_EQ(game.RestScreenNotice, kNoticeDamagedRecord);
        EXPECT_EQ(screen.tit, kRest);
        EXPECT_EQ(game.ParaEventsDone, 1);
        EXPECT_EQ(game.EnemySeal, 1);
        EXPECT_EQ(game.MapResetPending, 0);
        EXPECT_EQ(game.prpage, 2);

        check = LoadFrom(1, LoadOrigin::kTitle);
        EXPECT_EQ(check.verdict, c.verdict) << check.detail;
        EXPECT_TRUE(LiveValues() == fresh);
        EXPECT_EQ(game.RestScreenNotice, kNoticeDamagedRecord);
        EXPECT_EQ(game.pr, 0);  // the opening paragraph of every new game
        EXPECT_EQ(screen.tit, kRest);
        EXPECT_EQ(screen.DebugMode, 0);
        EXPECT_EQ(game.EnemySeal, 0);
    }
}

// --- Lines outside the checksum ---------------------------------------------

// The lines of a record that the checksum leaves out: the settings on lines
// 2 to 6, and in each member block the member's name length and the name
// length of each spell-book entry, which cut the names file.
struct OutsideLine {
    int line;
    std::string what;
};

std::vector<OutsideLine> LinesOutsideTheChecksum() {
    std::vector<OutsideLine> lines = {
        {2, "display speed"}, {3, "automatic pictures"}, {4, "automatic help"}, {5, "debug mode"}, {6, "music number"}};
    for (std::size_t b = 0; b < kSavedSlots.size(); ++b) {
        const int block = kSlot1Block + 138 * static_cast<int>(b);
        const std::string slot = "slot " + std::to_string(kSavedSlots[b]);
        lines.push_back({block, slot + ", name length"});
        for (int e = 0; e < kSpellEntries; ++e)
            lines.push_back({block + 48 + 4 * e, slot + ", spell " + std::to_string(e) + ", name length"});
    }
    return lines;
}

// The record as the game wrote it while its checked block left the lines
// outside the checksum unchecked.
std::string EarlierCheckedForm(const std::string& record) {
    std::vector<std::string> lines = Lines(record);
    std::vector<std::string> block;
    for (std::size_t i = 4325; i < lines.size() && lines[i].rfind("#end ", 0) != 0; ++i)
        if (lines[i].rfind("UnsummedLines ", 0) != 0) block.push_back(lines[i]);
    block.front() = "#extension 2";
    const std::string body = Joined(block);
    return Joined(std::vector<std::string>(lines.begin(), lines.begin() + 4325)) + body + "#end " +
           std::to_string(save_text::Hash32(body)) + "\r\n";
}

class OutsideLinesTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        FillGame(3);
        // Settings as a player leaves them (the filled ones may stand at the
        // ends of the 16-bit range, where a changed digit leaves it).
        screen.DisplaySpeed = 3;
        screen.AutoIllustration = 1;
        screen.AutoHelp = 0;
        screen.DebugMode = 2;
        screen.MusicNumber = 100;
        ASSERT_TRUE(SaveInto(1));
        record_ = ReadBytes("save1.dat");
        names_ = ReadBytes("pnamesave1.dat");
        saved_ = LiveValues();
    }
    std::string record_, names_;
    SavedValues saved_;
};

// Each line outside the checksum with its last digit changed to its
// neighbour (another value in range, which the checksum cannot see): the
// earlier form of the record took it for sound and loaded another game; now
// it is refused as damaged, and the game in play stays as it was.
TEST_F(OutsideLinesTest, EachLineOutsideTheChecksumChangedIsRefused) {
    const std::vector<OutsideLine> outside = LinesOutsideTheChecksum();
    ASSERT_NE(record_.find("\r\nUnsummedLines " + std::to_string(outside.size()) + " "), std::string::npos);
    for (const OutsideLine& o : outside) {
        SCOPED_TRACE(o.what);
        std::vector<std::string> lines = Lines(record_);
        std::string& line = lines[static_cast<std::size_t>(o.line - 1)];
        line.back() = static_cast<char>(line.back() ^ 1);
        const std::string damaged = Joined(lines);

        WriteBytes("save1.dat", EarlierCheckedForm(damaged));
        FillGame(11);
        const RecordCheck earlier = LoadFrom(1);
        ASSERT_TRUE(earlier.Accepted()) << earlier.detail;
        EXPECT_FALSE(LiveValues() == saved_);

        WriteBytes("save1.dat", damaged);
        FillGame(11);
        game.RestScreenNotice = 0;
        const SavedValues inPlay = LiveValues();
        const RecordCheck check = LoadFrom(1);
        EXPECT_EQ(check.verdict, RecordVerdict::kChecksumDiffers) << check.detail;
        EXPECT_EQ(game.RestScreenNotice, kNoticeDamagedRecord);
        EXPECT_TRUE(LiveValues() == inPlay);
        EXPECT_EQ(screen.tit, kRest);
    }
    // The record as written loads as saved.
    WriteBytes("save1.dat", record_);
    FillGame(11);
    ASSERT_TRUE(LoadFrom(1).Accepted());
    EXPECT_TRUE(LiveValues() == saved_);
}

// Every one-bit change of a line outside the checksum, its line end
// included, is refused or leaves every value of the record as saved.
TEST_F(OutsideLinesTest, NoOneBitChangeOfTheseLinesLoadsAnotherGame) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; (at = record_.find("\r\n", at)) != std::string::npos; at += 2) starts.push_back(at + 2);
    int refused = 0;
    for (const OutsideLine& o : LinesOutsideTheChecksum()) {
        const std::size_t from = starts[static_cast<std::size_t>(o.line - 1)];
        const std::size_t to = starts[static_cast<std::size_t>(o.line)];
        for (std::size_t at = from; at < to; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                std::string damaged = record_;
                damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
                auto staged = std::make_unique<StagedGame>();
                const RecordCheck check = ReadSaveRecord(damaged, &names_, staged->Targets());
                if (!check.Accepted()) {
                    ++refused;
                    continue;
                }
                EXPECT_TRUE(ValuesOf(staged->Targets()) == saved_) << o.what << ", byte " << at << ", bit " << bit;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// The verdict rests on the record: a names file that is missing, short, long
// or not the one saved with it never refuses a sound record. The names then
// fall back: a missing file leaves every name as it was, the others are cut
// by the record's lengths (a short file leaves the later names empty).
TEST_F(SaveTest, ANamesFileThatDoesNotFitNeverRefusesASoundRecord) {
    FillGame(3);
    game.CombatantName[1] = "hero";
    game.CombatantName[2] = "second";
    for (int e = 0; e < kSpellEntries; ++e) game.SpellName[1 * 20 + e] = "";
    ASSERT_TRUE(SaveInto(1));
    const SavedValues saved = LiveValues();
    const std::string names = ReadBytes("pnamesave1.dat");
    ASSERT_EQ(names.substr(0, 10), "herosecond");

    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        NamesFit fit;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"as saved", true, names, NamesFit::kMatches, "hero", "second"},
        {"missing", false, "", NamesFit::kMissing, "in play 1", "in play 2"},
        {"short", true, names.substr(0, 7), NamesFit::kDiffers, "hero", "sec"},
        {"empty", true, "", NamesFit::kDiffers, "", ""},
        {"long", true, names + "tail", NamesFit::kDiffers, "hero", "second"},
        {"one byte changed", true, "Hero" + names.substr(4), NamesFit::kDiffers, "Hero", "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("pnamesave1.dat");
        if (c.present) WriteBytes("pnamesave1.dat", c.bytes);
        FillGame(12);
        game.CombatantName[1] = "in play 1";
        game.CombatantName[2] = "in play 2";
        // Every saved slot's spell names, each entry its own text.
        std::vector<std::string> spellsInPlay;
        for (int m : kSavedSlots)
            for (int e = 0; e < kSpellEntries; ++e) {
                game.SpellName[m * 20 + e] = "spell " + std::to_string(m) + "." + std::to_string(e);
                spellsInPlay.push_back(game.SpellName[m * 20 + e]);
            }
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(check.names, c.fit);
        EXPECT_EQ(game.RestScreenNotice, 0);
        EXPECT_EQ(game.CombatantName[1], c.first);
        EXPECT_EQ(game.CombatantName[2], c.second);
        if (c.fit == NamesFit::kMatches) {
            EXPECT_TRUE(LiveValues() == saved);
        }
        if (c.fit == NamesFit::kMissing) {
            std::vector<std::string> spells;
            for (int m : kSavedSlots)
                for (int e = 0; e < kSpellEntries; ++e) spells.push_back(game.SpellName[m * 20 + e]);
            EXPECT_EQ(spells, spellsInPlay);  // the spell names keep their text as well
        }
        if (std::string(c.what) == "short") {
            EXPECT_EQ(game.CombatantName[3], "");  // the names after the cut are empty
        }
    }
}

// The extension block with one register line replaced and its hash line
// made to match again, so that only the value's range can refuse it.
std::string WithRegister(const std::string& record, const std::string& key, const std::string& value) {
    std::string r = record;
    const std::size_t at = r.find("\r\n" + key + " ");
    const std::size_t from = at + 2 + key.size() + 1;
    r.replace(from, r.find("\r\n", from) - from, value);
    const std::size_t head = r.find("#extension");
    const std::size_t end = r.find("#end ");
    r = r.substr(0, end) + "#end " + std::to_string(save_text::Hash32(std::string_view(r).substr(head, end - head))) +
        "\r\n";
    return r;
}

TEST_F(SaveTest, TheItemOnTheCounterIsSavedAndRangeChecked) {
    FillGame(4);
    game.CounterMember = 2;
    game.CounterRow = 17;
    game.CounterItem = 100;
    ASSERT_TRUE(SaveInto(1));
    const std::string record = ReadBytes("save1.dat");
    EXPECT_NE(record.find("\r\nCounterRow 17\r\n"), std::string::npos);

    FillGame(9);
    ASSERT_TRUE(LoadFrom(1).Accepted());
    EXPECT_EQ(game.CounterMember, 2);
    EXPECT_EQ(game.CounterRow, 17);
    EXPECT_EQ(game.CounterItem, 100);

    struct Case {
        const char* key;
        const char* value;
        bool accepted;
    };
    for (const Case c :
         {Case{"CounterRow", "0", true}, Case{"CounterRow", "18", false}, Case{"CounterRow", "-1", false},
          Case{"CounterMember", "10", true}, Case{"CounterMember", "11", false}, Case{"CounterItem", "400", true},
          Case{"CounterItem", "401", false}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        WriteBytes("save1.dat", WithRegister(record, c.key, c.value));
        FillGame(12);
        const std::int16_t inPlay = game.CounterItem;
        const RecordCheck check = LoadFrom(1);
        EXPECT_EQ(check.Accepted(), c.accepted) << check.detail;
        if (!c.accepted) {
            EXPECT_EQ(check.verdict, RecordVerdict::kBadExtension);
            EXPECT_EQ(game.CounterItem, inPlay);  // nothing of the refused record is kept
        }
    }
}

// What the plain format allows and every writer of it produces stays readable.
// A record as this game wrote it before the checked block: the value of line
// 1 in its place (no mark), and the block unmarked (`withBlock`) or none.
std::string OlderRecord(const std::string& record, bool withBlock) {
    std::vector<std::string> lines = Lines(record);
    std::vector<std::string> block{"#extension 1"};
    std::string carried;
    for (std::size_t i = 4326; i < lines.size() && lines[i].rfind("#end ", 0) != 0; ++i) {
        if (lines[i].rfind("SavedFieldTwenty ", 0) == 0) carried = lines[i].substr(17);
        else if (lines[i].rfind("RecordSum ", 0) != 0 && lines[i].rfind("UnsummedLines ", 0) != 0)
            block.push_back(lines[i]);
    }
    std::string& first = lines[0];
    const std::size_t third = first.find('\t', first.find('\t') + 1) + 1;
    first.replace(third, first.find('\t', third) - third, carried);
    lines[4324] = std::to_string(static_cast<std::int16_t>(std::stoi(lines[4324]) + std::stoi(carried) - 21));
    std::string bytes = Joined(std::vector<std::string>(lines.begin(), lines.begin() + 4325));
    if (!withBlock) return bytes;
    const std::string body = Joined(block);
    return bytes + body + "#end " + std::to_string(save_text::Hash32(body)) + "\r\n";
}

// What the plain format allows and every writer of it produces stays
// readable, and so do the records this game wrote before the checked block.
TEST_F(SaveTest, PlainRecordsWithExchangedSeparatorsOrAStaleTailLoad) {
    FillGame(5);
    ASSERT_TRUE(SaveInto(1));
    const SavedValues saved = LiveValues();
    const std::int16_t carried = screen.SavedFieldTwenty;
    std::string record = ReadBytes("save1.dat");
    const std::size_t ext = record.find("#extension");
    std::string plain = record.substr(0, ext);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string swapped = plain;
    std::replace(swapped.begin(), swapped.begin() + static_cast<long>(swapped.size() / 2), ' ', '\t');
    const Case cases[] = {
        {"whole record", record},
        {"separators exchanged", swapped + record.substr(ext)},
        {"stale tail after the block", record + "123\r\n45 6\r\n"},
        {"written before the checked block", OlderRecord(record, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("save1.dat", c.bytes);
        FillGame(8);
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_TRUE(LiveValues() == saved);
    }

    // Written before the block existed: the registers fall back to 0 and the
    // floor entries the plain layout cannot hold are empty; everything else
    // is as saved, whatever an older record left behind it.
    for (const std::string& older : {OlderRecord(record, false), OlderRecord(record, false) + "9 9\r\n#ext"}) {
        WriteBytes("save1.dat", older);
        FillGame(8);
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(screen.SavedFieldTwenty, carried);
        EXPECT_EQ(game.ServiceShop, 0);
        EXPECT_EQ(game.ServiceReturnParagraph, 0);
        for (int r = 1; r <= kSavedFloors; ++r)
            if (game.FloorItem[2][r] > 99) ADD_FAILURE() << "record " << r;
    }
}

}  // namespace
}  // namespace save_test
