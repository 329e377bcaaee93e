#include "tools/routes/route_play.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "app/shell.h"
#include "battle/battle_records.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/item_hooks.h"
#include "party/panels.h"
#include "party/record.h"
#include "party/spells.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "story/events/services.h"
#include "story/paragraph_battle_hooks.h"
#include "story/world_clock.h"
#include "tools/play/game_driver.h"
#include "ui/screen_ids.h"

namespace route {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

int Fighters() { return game.PartySize < 4 ? game.PartySize : 4; }

bool RestOffered() { return game.ChoiceMenu[RestChoice] >= 1 && game.ChoiceMenu[RestChoice] <= 9; }

int ClockMinutes(const ClockValue& date, int h, int m) { return (DayOfYear(date) * 24 + h) * 60 + m; }

int MinutesOfHour(int hour, bool deadline) {
    if (deadline) return ClockMinutes(game.Deadline, hour, 0);
    const int today = ClockMinutes(game.GameClock, hour, 0);
    return game.GameClock[kClockHour] >= hour ? today + 24 * 60 : today;
}

int MinutesNow() { return ClockMinutes(game.GameClock, game.GameClock[kClockHour], game.GameClock[kClockMinute]); }

int FreeRows(int m) {
    int free = 0;
    for (int r = 0; r < kBagRows; ++r) free += game.Inventory[kInvItem][r][m] == 0 ? 1 : 0;
    return free;
}

namespace {

// What stops a step: `why` said in `error`, and false.
bool Fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// Where the screens take their clicks.
constexpr int kAnywhereX = 600, kAnywhereY = 600;
constexpr int kNormalBlowX = 250, kNormalBlowY = 350;  // the command menu's ordinary blow
constexpr int kFleeX = 250, kFleeY = 370;              // and its flight
constexpr int kLootLeaveX = 10, kLootLeaveY = 290;     // the loot screen's way out
constexpr int kRestLeaveX = 200, kRestLeaveY = 550;    // the rest screen's way back to the story
constexpr int kExecuteX = 100, kExecuteY = 630;        // "⇒実行" of the save and load pages
// The item popup's entries, below the panel's top: "使う" and "装備する".
constexpr int kUseEntry = 250, kWearEntry = 270;
// The rest screen's rows: rest 3, 6 or 12 ten-minute steps; sleep; the save slots.
constexpr int kRestRowY = 230;
constexpr int RestTicksX(int ticks) { return ticks == 3 ? 180 : ticks == 6 ? 240 : 300; }
constexpr int kSleepX = 200, kSleepY = 250;
constexpr int SaveSlotY(int slot) { return 270 + 20 * slot; }

// The choice slots of the story page: 1..5 down the left, 6..9 down the right.
int ChoiceX(int slot) { return slot <= 5 ? 100 : 580; }
int ChoiceY(int slot) { return 290 + 20 * ((slot - 1) % 5); }

// Guards against a screen that never lets go.
constexpr int kMostClicksPerStep = 4000;
constexpr int kShopWayOut = 53;  // every shop's shared way out, to the shop's entry

bool IsNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What follows the first `count` words of `line`, trimmed.
std::string AfterWords(const std::string& line, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < count; ++k) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    return Trim(line.substr(pos));
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

// The words of a step's line after its paragraph and verb.
struct Operands {
    const std::vector<std::string>& words;
    std::size_t first;        // the first word after the verb
    const std::string& body;  // the whole line, for a label

    bool Number(std::size_t k, int& out) const {
        if (first + k >= words.size() || !IsNumber(words[first + k])) return false;
        out = std::stoi(words[first + k]);
        return true;
    }
    bool Word(std::size_t k, const char* word) const { return first + k < words.size() && words[first + k] == word; }
    // What follows the k-th word after the verb (the label of a choice).
    std::string After(std::size_t k) const { return AfterWords(body, first + k); }
};

// An hour of the clock, "deadline H" for the day of the pending appointment.
bool ReadHour(const Operands& o, Step& s) {
    const std::size_t k = o.Word(0, "deadline") ? 1 : 0;
    s.expect = static_cast<int>(k);
    return o.Number(k, s.value) && s.value >= 0 && s.value <= 23;
}
std::string WriteHour(const Step& s) { return (s.expect == 1 ? "deadline " : "") + std::to_string(s.value); }

// Where a verb stands: on a named paragraph, or anywhere (no paragraph).
enum class Place { kOnParagraph, kAnywhere };

// One verb of the route files and drafts: its word, its step, where it
// stands, how its operands are read (false: not a step) and written back.
struct Verb {
    const char* word;
    StepKind kind;
    Place place;
    bool (*read)(const Operands& o, Step& s);
    std::string (*write)(const Step& s);
};

bool Nothing(const Operands&, Step&) { return true; }
bool OneNumber(const Operands& o, Step& s) { return o.Number(0, s.value); }
bool TwoNumbers(const Operands& o, Step& s) { return o.Number(0, s.value) && o.Number(1, s.expect); }
std::string WriteNothing(const Step&) { return ""; }
std::string WriteNumber(const Step& s) { return std::to_string(s.value); }
std::string WriteNumbers(const Step& s) { return std::to_string(s.value) + " " + std::to_string(s.expect); }
// A choice's paragraph or slot, then the rest of the line: its label.
std::string WriteChoice(const Step& s) { return std::to_string(s.value) + (s.label.empty() ? "" : " " + s.label); }

constexpr Verb kVerbs[] = {
    {"->", StepKind::kChoice, Place::kOnParagraph,
     [](const Operands& o, Step& s) {
         s.label = o.After(1);
         return o.Number(0, s.value);
     },
     WriteChoice},
    {"choose", StepKind::kChoiceSlot, Place::kOnParagraph,
     [](const Operands& o, Step& s) {
         s.label = o.After(1);
         return o.Number(0, s.value) && s.value >= 1 && s.value <= 8;
     },
     WriteChoice},
    {"seed", StepKind::kSeed, Place::kAnywhere, OneNumber, WriteNumber},
    {"calm", StepKind::kCalm, Place::kAnywhere, Nothing, WriteNothing},
    {"new", StepKind::kNewGame, Place::kAnywhere, Nothing, WriteNothing},
    {"use", StepKind::kUse, Place::kOnParagraph, OneNumber, WriteNumber},
    {"equip", StepKind::kEquip, Place::kOnParagraph, OneNumber, WriteNumber},
    {"rest", StepKind::kRest, Place::kOnParagraph,
     [](const Operands& o, Step& s) { return o.Number(0, s.value) && (s.value == 3 || s.value == 6 || s.value == 12); },
     WriteNumber},
    // rest below P: from now on the party rests where it may only while below
    // P per cent of its hit points (a player who walks on hurt).
    {"rest", StepKind::kRestBelow, Place::kAnywhere,
     [](const Operands& o, Step& s) {
         return o.Word(0, "below") && o.Number(1, s.value) && s.value >= 0 && s.value <= 100 &&
                o.first + 2 == o.words.size();
     },
     [](const Step& s) { return "below " + std::to_string(s.value); }},
    {"sleep", StepKind::kSleep, Place::kOnParagraph, Nothing, WriteNothing},
    {"pick", StepKind::kPickUp, Place::kOnParagraph, Nothing, WriteNothing},
    {"pool", StepKind::kPool, Place::kOnParagraph, Nothing, WriteNothing},
    {"flag", StepKind::kFlag, Place::kAnywhere,
     [](const Operands& o, Step& s) { return o.Number(0, s.value) && o.Word(1, "=") && o.Number(2, s.expect); },
     [](const Step& s) { return std::to_string(s.value) + " = " + std::to_string(s.expect); }},
    {"party", StepKind::kParty, Place::kAnywhere, OneNumber, WriteNumber},
    {"won", StepKind::kWon, Place::kAnywhere, OneNumber, WriteNumber},
    {"save", StepKind::kSave, Place::kAnywhere, Nothing, WriteNothing},
    {"real", StepKind::kReal, Place::kAnywhere, Nothing, WriteNothing},
    {"wait", StepKind::kWait, Place::kOnParagraph, ReadHour, WriteHour},
    {"buy", StepKind::kBuy, Place::kOnParagraph,
     [](const Operands& o, Step& s) {
         if (o.Word(0, "food") || o.Word(0, "best")) {
             s.value = o.Word(0, "food") ? kCheapestFood : kBestGear;
             return o.first + 1 == o.words.size();
         }
         return o.Number(0, s.value) && s.value >= 1 && s.value <= 7;
     },
     [](const Step& s) {
         return s.value == kCheapestFood ? std::string("food")
                : s.value == kBestGear   ? std::string("best")
                                         : std::to_string(s.value);
     }},
    {"sell", StepKind::kSell, Place::kOnParagraph, Nothing, WriteNothing},
    {"earn", StepKind::kEarn, Place::kOnParagraph, TwoNumbers, WriteNumbers},
    {"train", StepKind::kTrain, Place::kOnParagraph, TwoNumbers, WriteNumbers},
    {"end", StepKind::kEnd, Place::kAnywhere, OneNumber, WriteNumber},
    {"go", StepKind::kGo, Place::kAnywhere, OneNumber, WriteNumber},
    {"until", StepKind::kUntil, Place::kAnywhere, ReadHour, WriteHour},
    {"larder", StepKind::kLarder, Place::kAnywhere,
     [](const Operands& o, Step& s) {
         s.expect = o.Word(0, "end") ? 1 : 0;
         return o.first + static_cast<std::size_t>(s.expect) == o.words.size();
     },
     [](const Step& s) { return std::string(s.expect == 1 ? "end" : ""); }},
    {"avoid", StepKind::kAvoid, Place::kAnywhere,
     [](const Operands& o, Step& s) {
         for (int p = 0; o.Number(s.paragraphs.size(), p);) s.paragraphs.push_back(p);
         return !s.paragraphs.empty() && o.first + s.paragraphs.size() == o.words.size();
     },
     [](const Step& s) {
         std::string out;
         for (const int p : s.paragraphs) out += (out.empty() ? "" : " ") + std::to_string(p);
         return out;
     }},
};

}  // namespace

bool ParseRoute(std::string_view text, std::vector<Step>& steps, std::string* error) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const auto hash = raw.find('#');
        const std::string body = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (body.empty()) continue;
        std::istringstream words(body);
        const std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        Step s;
        s.line = line;
        std::size_t i = 0;
        if (IsNumber(w[0])) {
            s.at = std::stoi(w[0]);
            i = 1;
        }
        if (i >= w.size()) return Fail(error, At(line) + "a paragraph without a step");
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs)
            if (w[i] == v.word && (v.place == Place::kOnParagraph) == (s.at >= 0)) verb = &v;
        if (verb != nullptr) s.kind = verb->kind;
        if (verb == nullptr || !verb->read(Operands{w, i + 1, body}, s))
            return Fail(error, At(line) + "not a step: " + body);
        steps.push_back(s);
    }
    return true;
}

bool ReadFileText(const std::string& path, std::string& text, std::string* error) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    if (!in) return Fail(error, path + ": cannot be read");
    text = all.str();
    return true;
}

bool ReadRouteFile(const std::string& path, std::vector<Step>& steps, std::string* error,
                   std::vector<std::string>* lines) {
    std::string text;
    if (!ReadFileText(path, text, error)) return false;
    if (!ParseRoute(text, steps, error)) return Fail(error, path + ": " + *error);
    if (lines != nullptr) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines->push_back(line);
    }
    return true;
}

std::string FormatStep(const Step& s) {
    for (const Verb& v : kVerbs) {
        if (v.kind != s.kind) continue;
        const std::string operands = v.write(s);
        return (v.place == Place::kOnParagraph ? std::to_string(s.at) + " " : "") + v.word +
               (operands.empty() ? "" : " " + operands);
    }
    return "";
}

namespace {

// The first row of member m's bag whose item passes `test`, with a count; -1 if none.
template <class Test>
int FirstRowWhere(int m, Test test) {
    for (int r = 0; r < kBagRows; ++r)
        if (test(game.Inventory[kInvItem][r][m]) && game.Inventory[kInvCount][r][m] > 0) return r;
    return -1;
}

// The first row of member m's bag that holds `item`, with a count; -1 if none.
int CarriedRow(int m, int item) {
    return FirstRowWhere(m, [item](int held) { return held == item; });
}

// The first bag row, in the bags of members 1..last, for which holds(m, r):
// (member, row), or (0, -1) for none.
template <class Holds>
std::pair<int, int> FirstInBags(int last, Holds holds) {
    for (int m = 1; m <= last; ++m)
        for (int r = 0; r < kBagRows; ++r)
            if (holds(m, r)) return {m, r};
    return {0, -1};
}

// What the party has seen the battle log say: the monster types that a
// member's weapon did not hurt ("...の身体を突き抜けてしまいダメージを与えられない！"),
// as (monster type, weapon item).
std::set<std::pair<int, int>>& Unharmed() {
    static std::set<std::pair<int, int>> seen;
    return seen;
}

// The spell-book entry of member m whose rune is `rune` (single target with
// `aimed`), that his magic points pay for; -1 if none.
int SpellEntry(int m, int rune, int mode) {
    for (int e = 0; e < kSpellEntries; ++e)
        if (game.SpellBook[kSpellMode][e][m] == mode && game.SpellBook[kSpellRune][e][m] == rune &&
            SpellCost(m, e) <= game.CombatantMP[m])
            return e;
    return -1;
}

// A member who can act this turn: alive, awake, not turned to stone.
bool CanAct(int m) {
    return battle::Alive(m) && game.CombatantCond[kCondSleep][m] == 0 && game.CombatantCond[kCondStone][m] == 0;
}

// Whether the foe's box names a thing without a body: a ghost, an
// apparition, a ball of lightning (its name's epithet under the name).
bool LooksBodiless(int s) {
    static const std::string kWords[] = {Utf8ToCp932("亡霊"), Utf8ToCp932("幻影"), Utf8ToCp932("雷球")};
    const std::string& shown = battle::MonsterTextOf(game.CombatantMonsterType[s], battle::kMonTextDescription);
    for (const std::string& word : kWords)
        if (shown.find(word) != std::string::npos) return true;
    return false;
}

// The strongest weapon figure among the standing fighters.
int BestWeaponFigure() {
    int best = 0;
    for (int m = 1; m <= Fighters(); ++m)
        if (battle::Alive(m)) best = std::max<int>(best, content.ItemPower[WornItem(m, kEquipWeapon)]);
    return best;
}

// Whether the party's blows are known not to hurt the foe in slot s: every
// standing fighter's weapon has passed through its kind before, or every one
// of its hit locations shows armour at least as strong as the party's best
// weapon.
bool BlowsCannotHurt(int s) {
    const int type = game.CombatantMonsterType[s];
    if (LooksBodiless(s)) return true;
    bool any = false, all = true;
    for (int m = 1; m <= Fighters(); ++m) {
        if (!battle::Alive(m)) continue;
        any = true;
        all = all && Unharmed().count({type, WornItem(m, kEquipWeapon)}) != 0;
    }
    if (any && all) return true;
    const int best = BestWeaponFigure();
    for (int loc = 1; loc <= 4; ++loc)
        if (content.ItemPower[WornItem(s, loc + 1)] < best || best == 0) return false;
    return true;
}

bool& SkySeen() {
    static bool seen = false;
    return seen;
}
}  // namespace

std::pair<int, int> FirstRowHolding(int item, int last) {
    return FirstInBags(last, [item](int m, int r) { return game.Inventory[kInvItem][r][m] == item; });
}

void ForgetWhatWasSeen() {
    Unharmed().clear();
    SkySeen() = false;
}

void NoteTheSky(const platform::Surface& frame) {
    // The picture's upper part, below the status line and above the nearest
    // band of land (drawn from row 221 down), sampled every 8 pixels across
    // and 4 down.
    int samples = 0, sky = 0, moon = 0;
    for (int y = 24; y < 220; y += 4)
        for (int x = 0; x < platform::kWindowWidth; x += 8) {
            const std::uint32_t p = frame.PixelAt(x, y);
            const int r = static_cast<int>(p >> 16 & 0xff), g = static_cast<int>(p >> 8 & 0xff),
                      b = static_cast<int>(p & 0xff);
            ++samples;
            if (r == 0 && g == 0 && b > 0) ++sky;       // the blue of the sky
            else if (r == g && r > 0 && b < r) ++moon;  // the moon's yellow face
        }
    SkySeen() = sky * 2 >= samples || moon >= 8;
}

bool SkyWasShown() { return SkySeen(); }
void RememberSky(bool shown) { SkySeen() = shown; }

int WeakestFoe() {
    // The foes the blows can hurt first; the others only when none of those stands.
    for (const bool hurtable_only : {true, false}) {
        int best = 0;
        for (int k = 1; k <= game.MonsterCount && k <= battle::kMostMonsters; ++k) {
            const int s = game.PartySize + k;
            if (!battle::Alive(s) || (hurtable_only && BlowsCannotHurt(s))) continue;
            if (best == 0 || game.CombatantHP[s] < game.CombatantHP[game.PartySize + best]) best = k;
        }
        if (best != 0) return best;
    }
    return 0;
}

void NoteWhatTheLogSays() {
    // (a long line goes on in the next log line; the phrase it looks for always ends within the first)
    static const std::string kPassesThrough = Utf8ToCp932("の身体を突き抜けて");
    static const std::string kSays = Utf8ToCp932("は、");
    static const std::string kStrikes = Utf8ToCp932("を攻撃した");
    for (int line = 0; line <= decltype(screen.LogLine)::Bound(); ++line) {
        const std::string& text = screen.LogLine[line];
        if (text.find(kPassesThrough) == std::string::npos) continue;
        for (int m = 1; m <= Fighters(); ++m) {
            const std::string who = game.CombatantName[m] + kSays;
            if (!text.starts_with(who)) continue;
            const std::string rest = text.substr(who.size());
            for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s)
                if (rest.starts_with(game.CombatantName[s] + kStrikes))
                    Unharmed().insert({game.CombatantMonsterType[s], WornItem(m, kEquipWeapon)});
        }
    }
}

bool OddsAreBad() {
    long long party_hp = 0, party_str = 0, foe_hp = 0, foe_str = 0;
    for (int m = 1; m <= Fighters(); ++m)
        if (battle::Alive(m)) {
            party_hp += game.CombatantHP[m];
            party_str += game.CombatantStr[m];
        }
    for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s)
        if (battle::Alive(s)) {
            // A foe the party's blows are known not to hurt is never beaten by blows.
            if (BlowsCannotHurt(s)) return true;
            foe_hp += game.CombatantHP[s];
            foe_str += game.CombatantStr[s] + game.BattleMod[kModStrength][s];
        }
    return party_hp * party_str * 2 < foe_hp * foe_str;
}

bool FlightPossible() {
    long long party = 0, monsters = 0;
    for (int s = 1; s <= game.PartySize; ++s) {
        if (battle::Alive(s)) party += game.CombatantAgi[s] + game.BattleMod[kModAgility][s];
        else party = party * 6 / 10;
    }
    for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s)
        if (battle::Alive(s)) monsters += game.CombatantAgi[s] + game.BattleMod[kModAgility][s];
    return party + 2 >= monsters;
}

int OpenLocation(int k) {
    const int slot = game.PartySize + k;
    const int type = game.CombatantMonsterType[slot];
    int best = 0, best_armour = 0;
    for (int loc = 1; loc <= 4; ++loc) {
        const int armour = content.ItemPower[WornItem(slot, loc + 1)];
        const bool vital = game.HitEffectSeen[battle::kEffectVitalSpot][loc][type] == 1;
        const bool best_vital = best > 0 && game.HitEffectSeen[battle::kEffectVitalSpot][best][type] == 1;
        if (best == 0 || armour < best_armour || (armour == best_armour && vital && !best_vital)) {
            best = loc;
            best_armour = armour;
        }
    }
    return best;
}

int SalveRow(int m) { return CarriedRow(m, battle::kHealingPotion); }

namespace {

// Member m's spell this turn, if one helps: life for the most hurt member
// below half his hit points, a cure for a poisoned, silenced or stone-marked
// member, waking for a sleeper; in a fixed battle or against foes that look
// stronger than the party, fire or lightning at the weakest foe, while the
// magic for one healing stays. The order's command stays 0 otherwise.
Order SpellOrder(int m, bool fixed) {
    Order o;
    if (game.CombatantCond[kCondSilence][m] != 0) return o;
    auto cast = [&](int entry, int member) {
        o.command = battle::kCmdSpell;
        o.row = entry;
        o.member = member;
    };
    int hurt = 0;
    for (int t = 1; t <= Fighters(); ++t)
        if (battle::Alive(t) && game.CombatantHP[t] * 2 < game.CombatantMaxHP[t] &&
            (hurt == 0 ||
             game.CombatantHP[t] * game.CombatantMaxHP[hurt] < game.CombatantHP[hurt] * game.CombatantMaxHP[t]))
            hurt = t;
    const int life = SpellEntry(m, battle::kRuneLife, 1);
    if (hurt != 0 && life >= 0) {
        cast(life, hurt);
        return o;
    }
    for (const auto& [rune, conditions] :
         {std::pair{battle::kRuneCure, std::vector<int>{kCondPoison, kCondSilence, kCondStone}},
          std::pair{battle::kRuneWake, std::vector<int>{kCondSleep}}}) {
        const int entry = SpellEntry(m, rune, 1);
        if (entry < 0) continue;
        for (int t = 1; t <= Fighters(); ++t)
            for (const int c : conditions)
                if (battle::Alive(t) && game.CombatantCond[c][t] != 0) {
                    cast(entry, t);
                    return o;
                }
    }
    long long party = 0, foes = 0;
    for (int t = 1; t <= Fighters(); ++t)
        if (battle::Alive(t)) party += static_cast<long long>(game.CombatantHP[t]) * game.CombatantStr[t];
    for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s)
        if (battle::Alive(s)) foes += static_cast<long long>(game.CombatantHP[s]) * game.CombatantStr[s];
    if (!fixed && foes <= party) return o;
    const int target = WeakestFoe();
    if (target == 0) return o;
    // A kind that blows passed through has no body for the spells to burn either.
    const int type = game.CombatantMonsterType[game.PartySize + target];
    if (LooksBodiless(game.PartySize + target)) return o;
    for (const auto& [seen, weapon] : Unharmed())
        if (seen == type) return o;
    // The magic for one healing is kept.
    int reserve = 0;
    for (int e = 0; e < kSpellEntries; ++e)
        if (game.SpellBook[kSpellMode][e][m] != 0 && game.SpellBook[kSpellRune][e][m] == battle::kRuneLife)
            reserve = std::max<int>(reserve, SpellCost(m, e));
    for (const int rune : {battle::kRuneThunder, battle::kRuneFire}) {
        if (rune == battle::kRuneFire && !SkyWasShown()) continue;  // under a roof it burns the party first
        const int entry = SpellEntry(m, rune, 1);
        if (entry < 0 || game.CombatantMP[m] - SpellCost(m, entry) < reserve) continue;
        cast(entry, m);
        o.target = target;
        return o;
    }
    return o;
}

}  // namespace

Order DecideOrder(int m, bool fixed) {
    NoteWhatTheLogSays();
    Order o;
    if (m == 1 && !fixed && FlightPossible() && (OddsAreBad() || Player::HealthPercent() < kFleeBelow)) {
        o.command = battle::kCmdFlee;
        return o;
    }
    if (game.CombatantHP[m] * 3 < game.CombatantMaxHP[m] && SalveRow(m) >= 0) {
        o.command = battle::kCmdItem;
        o.row = SalveRow(m);
        return o;
    }
    if (CanAct(m)) {
        o = SpellOrder(m, fixed);
        if (o.command != 0) return o;
    }
    o.command = battle::kCmdNormalBlow;
    o.target = WeakestFoe();
    if (o.target > 0) o.location = OpenLocation(o.target);
    return o;
}

void EnterOrder(int m, const Order& o) {
    auto& rec = game.ActionRecord;
    rec[battle::kActCommand][m] = static_cast<std::int16_t>(o.command);
    if (o.command == battle::kCmdItem) {
        rec[battle::kActRow][m] = static_cast<std::int16_t>(o.row);
        rec[battle::kActItemUse][m] = battle::kUseItem;
        rec[battle::kActChosenItem][m] = game.Inventory[kInvItem][o.row][m];
    }
    if (o.command == battle::kCmdSpell) {
        rec[battle::kActRow][m] = static_cast<std::int16_t>(o.row);
        rec[battle::kActSpellTarget][m] = static_cast<std::int16_t>(o.member);
    }
    if (o.target > 0) game.ChosenTarget[m] = static_cast<std::int16_t>(10 + o.target);
    if (o.location > 0) game.HitLocChoice[m] = static_cast<std::int16_t>(o.location);
}

void Player::MakePartyWhole() { play::MakePartyWhole(); }

void Player::BeCalm() {
    calm_ = true;
    play::BeCalm();
}

bool Player::Start(std::string* error) {
    purseGathered_ = false;
    ForgetWhatWasSeen();
    play::Options options;
    options.calm = calm_;
    options.observer = StoryReadObserver;  // a tool's observer stays through a start again (a load)
    return game_.Start(options, error);
}

void Player::Stop() { game_.Stop(); }

bool Player::Click(int x, int y) {
    game_.ClickAndSettle(x, y);
    return !QuitPosted();
}

bool Player::AtRest() const { return screen.tit == kParagraph && game.PageState == -1 && game.boss == 0; }

int Player::ChoiceSlot(int target) {
    const int rec = content.gopr[game.pr];
    if (rec == 0 && game.pr != 0) return 0;  // paragraph 0 is record 0
    for (int c = 1; c <= 8; ++c)
        if (content.ChoiceTarget[c][rec] == target && c <= game.ChoiceMenu[ChoiceCount]) return c;
    return 0;
}

std::string Player::ChoiceLabel(int target) {
    const int slot = ChoiceSlot(target);
    if (slot == 0) return "";
    return Cp932ToUtf8(content.ChoiceLabel[content.gopr[game.pr] * 8 + slot - 1]);
}

// Plays on until the story page stands with its choices and nothing pending:
// the pages are turned, message pauses ended and battles fought.
bool Player::Settle(std::string* error) {
    for (int clicks = 0; clicks < kMostClicksPerStep; ++clicks) {
        if (QuitPosted()) return Fail(error, "the game has ended");
        switch (screen.tit) {
            case kParagraph:
                if (AtRest()) return true;
                Click(kAnywhereX, kAnywhereY);  // the next page
                break;
            case kGameOver: return Fail(error, "the party was defeated at paragraph " + std::to_string(game.pr));
            case kBattleHelp:
            case kBattleCommandMenu:
            case kBattleAction:
            case kBattleTurnEnd:
            case kVictory:
            case kLoot:
                if (!FightOn(error)) return false;
                break;
            default: Click(kAnywhereX, kAnywhereY); break;  // a message pause, a result screen
        }
    }
    return Fail(error, Say("the game did not come back to the story page at paragraph ", game.pr, " (screen ",
                           screen.tit, ")"));
}

int PartyHitPoints() {
    int hp = 0;
    for (int m = 1; m <= Fighters(); ++m) hp += std::max<int>(0, game.CombatantHP[m]);
    return hp;
}

int Player::HealthPercent() {
    int hp = 0, most = 0;
    for (int m = 1; m <= game.PartySize && m <= 4; ++m) {
        hp += game.CombatantHP[m];
        most += game.CombatantMaxHP[m];
    }
    return most > 0 ? hp * 100 / most : 0;
}

// One battle to its end by the policy: every member gives the ordinary blow;
// in a random battle, once the party is down to kFleeBelow percent of its
// hit points, it tries to flee instead.
bool Player::FightOn(std::string* error) {
    const bool fixed = game.boss == 1;
    const int paragraph = game.pr;
    bool victory = false, looted = false;
    purseGathered_ = false;
    if (!skyKnown_) NoteTheSky(game_.Window().Image());  // the page the battle began on
    if (observer_) observer_(fixed);
    for (int clicks = 0; clicks < kMostClicksPerStep; ++clicks) {
        switch (screen.tit) {
            case kParagraph:
                // A fixed battle the story goes on from is won, with the
                // victory's screen or without (a foe that ran from it).
                if (!victory) endHp_ = PartyHitPoints();
                if (fixed) won_.push_back(paragraph);
                else if (victory) ++randomWon_;
                return true;
            case kGameOver:
                endHp_ = 0;
                return Fail(error, Say("the party was defeated at paragraph ", paragraph,
                                       fixed ? " (the fixed battle" : " (a random battle", " with ", game.MonsterCount,
                                       " of monster type ", game.EncounterType, ")"));
            case kBattleCommandMenu: {
                if (real_) {
                    GiveOrder();
                    break;
                }
                // A member who cannot flee (the menu stays on him) strikes instead.
                const int asked = game.WorkArg;
                if (!fixed && HealthPercent() < kFleeBelow) {
                    Click(kFleeX, kFleeY);
                    if (screen.tit != kBattleCommandMenu || game.WorkArg != asked) break;
                }
                Click(kNormalBlowX, kNormalBlowY);
                break;
            }
            case kVictory:
            case kLoot:
                if (!victory) endHp_ = PartyHitPoints();
                victory = true;
                if (screen.tit == kVictory) {
                    Click(kAnywhereX, kAnywhereY);
                    break;
                }
                if (real_ && !std::exchange(looted, true)) TakeLoot();
                Click(kLootLeaveX, kLootLeaveY);
                break;
            default: Click(kAnywhereX, kAnywhereY); break;
        }
        if (QuitPosted()) return Fail(error, "the game ended in a battle at paragraph " + std::to_string(paragraph));
    }
    return Fail(error, Say("the battle at paragraph ", paragraph, " did not end (screen ", screen.tit, ", step ",
                           screen.ScreenStep, ", hit points ", HealthPercent(), "%)"));
}

Player::Outcome Player::FightShownBattle(bool skyShown, std::string* error) {
    RememberSky(skyShown);
    skyKnown_ = true;
    const std::size_t won = won_.size();
    const int randomWon = randomWon_;
    const bool ended = FightOn(error);
    skyKnown_ = false;
    if (!ended) {
        endHp_ = 0;
        return Outcome::kDied;
    }
    return won_.size() > won || randomWon_ > randomWon ? Outcome::kWon : Outcome::kFled;
}

// One member's command under the real policy, given through the menu's
// clicks: the flight cell, a salve from the bag, a spell from the spell list
// and its target, or the weakest foe's row and the ordinary blow. An order the
// menu does not take falls back to the blow.
void Player::GiveOrder() {
    const int asked = game.WorkArg >= 1 && game.WorkArg <= 5 ? game.WorkArg : 1;
    const bool fixed = game.boss == 1;
    const Order o = DecideOrder(asked, fixed);
    if (o.target > 0) Click(10, 80 * (o.target - 1) + 40);
    if (o.command == battle::kCmdFlee) {
        Click(kFleeX, kFleeY);
    } else if (o.command == battle::kCmdItem) {
        Click(600, 416 + 20 * o.row);
        if (screen.tit == kBattleItemPopup) Click(700, screen.PanelOffsetY + kUseEntry);
    } else if (o.command == battle::kCmdSpell) {
        Click(100, 416 + 20 * o.row);  // the spell list's entry
        if (screen.tit == kBattleSpellPopup) {
            // "∇<member>に唱える" for a spell aimed at a member, "∇唱える" otherwise.
            const int row = SpellAimedAtMember(asked, o.row) ? o.member - 1 : 0;
            Click(700, screen.PanelOffsetY + 250 + 20 * row);
        }
    }
    if (o.command != battle::kCmdNormalBlow && (screen.tit != kBattleCommandMenu || game.WorkArg != asked)) return;
    if (screen.tit == kBattleSpellPopup) Click(kAnywhereX, kAnywhereY);  // a spell the menu did not take
    // The location's cell in the target's own band (a click there also keeps the target).
    if (o.target > 0 && o.location > 0) Click(60 + 80 * o.location, 58 + 80 * (o.target - 1) + 10);
    Click(kNormalBlowX, kNormalBlowY);
}

namespace {
// What the bag shows as food ("腹+N").
bool IsFood(int item) { return IsItemNumber(item) && content.ItemStat[kItemFood][item] > 0; }

// The first row of member m's bag that holds food; -1 if none.
int FoodRow(int m) { return FirstRowWhere(m, IsFood); }
}  // namespace

void Player::OpenBagRow(int m, int row) {
    const int top = screen.PanelOffsetY + kPanelTop;
    Click(100, top + kMemberRowHeight * (m - 1) + 10);
    if (screen.InfoTab != kTabInventory) Click(TabFootLeft(kTabInventory) + 10, top - 10);
    Click(600, top + 10 + kInfoRowHeight * row);
}

bool Player::RowEntry(int m, int row, int entry, std::string* error) {
    OpenBagRow(m, row);
    if (screen.tit == kItemPopup) Click(700, screen.PanelOffsetY + entry);
    return Settle(error);
}

bool Player::ItemEntry(int item, int entry, std::string* error) {
    const auto [member, row] = FirstRowHolding(item, game.PartySize);
    if (member == 0) return Fail(error, "nobody carries item " + std::to_string(item));
    OpenBagRow(member, row);
    if (screen.tit != kItemPopup)
        return Fail(error, "the bag row of item " + std::to_string(item) + " did not open its popup");
    Click(700, screen.PanelOffsetY + entry);
    return Settle(error);
}

bool Player::HandRowTo(int giver, int row, int to) {
    OpenBagRow(giver, row);
    if (screen.tit != kItemPopup) return false;
    Click(900, screen.PanelOffsetY + 230 + 20 * to);  // to member `to`
    return true;
}

namespace {

// The power a piece for member m's `slot` must beat: the piece worn there,
// -1 for none or a broken weapon; none when the piece worn is cursed (it stays).
std::optional<int> PowerToBeat(int m, int slot) {
    const int worn = WornRow(m, slot);
    const int item = worn == kEmptyRow ? 0 : game.Inventory[kInvItem][worn][m];
    if (item == 0) return -1;
    if (game.Inventory[kInvCursed][worn][m] != 0) return std::nullopt;
    if (slot == kEquipWeapon && game.Inventory[kInvDurability][worn][m] <= 0) return -1;
    return content.ItemPower[item];
}

// What member m may still carry under his load limit (the bag shows both;
// past it he loses agility).
int SpareLoad(int m) { return game.MemberLoadLimit[m] - game.MemberLoad[m]; }

// Whether member g's bag row `r` holds a known piece for `slot`, not a broken weapon.
bool PieceFor(int slot, int g, int r) {
    const int item = game.Inventory[kInvItem][r][g];
    return item != 0 && content.ItemEquipSlot[item] == slot && game.Inventory[kInvUnidentified][r][g] == 0 &&
           !(slot == kEquipWeapon && game.Inventory[kInvDurability][r][g] <= 0);
}

// The best piece for member m's `slot` that beats the one he wears: the
// largest figure the bag shows, among the pieces he knows (never one still
// unidentified, which may be cursed) and, for a weapon, not broken; in his
// own bag (`own`), or else worn by nobody in a companion's bag, not one the
// story keeps, and within the receiver's load limit. (member, row), or
// (0, -1) for none.
std::pair<int, int> BetterPiece(int m, int slot, bool own) {
    const std::optional<int> beat = PowerToBeat(m, slot);
    int best = beat.value_or(0);
    std::pair<int, int> found{0, -1};
    for (int g = 1; g <= Fighters() && beat; ++g) {
        if ((g == m) != own) continue;  // his own bag, or only the others'
        for (int r = 0; r < kBagRows; ++r) {
            const int item = game.Inventory[kInvItem][r][g];
            if (!PieceFor(slot, g, r) || content.ItemPower[item] <= best) continue;
            if (own ? r == WornRow(m, slot)
                    : game.Inventory[kInvWornSlot][r][g] != 0 || content.ItemStat[kItemKeeping][item] == 2 ||
                          content.ItemWeight[item] > SpareLoad(m))
                continue;
            best = content.ItemPower[item];
            found = {g, r};
        }
    }
    return found;
}

}  // namespace

bool Player::WearRow(int m, int row, int slot, std::string* error) {
    if (!RowEntry(m, row, kWearEntry, error)) return false;
    if (WornRow(m, slot) == row) ++done_.putOn;
    return true;
}

bool Player::TakeAndWear(int m, int giver, int row, int slot, std::string* error) {
    if (FreeRows(m) == 0) return true;
    const int item = game.Inventory[kInvItem][row][giver];
    if (!HandRowTo(giver, row, m)) return Settle(error);
    if (!Settle(error)) return false;
    int given = -1;
    for (int r = 0; r < kBagRows; ++r)
        if (game.Inventory[kInvItem][r][m] == item && game.Inventory[kInvWornSlot][r][m] == 0) given = r;
    return given < 0 || WearRow(m, given, slot, error);
}

// Each fighter wears the best piece he carries for every place (the weapon,
// the helmet, the shield, the armour, the shoes); then a better piece that
// another member carries unworn is handed over and worn (see BetterPiece). A
// weapon or helmet that a sleep ambush took off is worn again the same way.
bool Player::WearBest(std::string* error) {
    for (const bool own : {true, false})
        for (int m = 1; m <= Fighters(); ++m)
            for (int slot = kEquipWeapon; slot <= kEquipShoes; ++slot) {
                if (!AtRest()) return true;
                const auto [giver, row] = BetterPiece(m, slot, own);
                if (giver != 0 && !(own ? WearRow(m, row, slot, error) : TakeAndWear(m, giver, row, slot, error)))
                    return false;
            }
    return true;
}

// Between steps, as a patient player: the best gear carried is worn; a
// tired party sleeps where it may; a member below a third of his hit
// points drinks a salve he carries, a hungry member eats what he carries (or is handed a loaf), and
// where the page has a rest entry the party rests while it is hurt.
bool Player::LookAfterParty(std::string* error) {
    if (!WearBest(error) || !SpreadGold(error)) return false;
    for (int m = 1; m <= Fighters(); ++m) {
        if (!AtRest()) return true;
        if (game.CombatantHP[m] > 0 && game.CombatantHP[m] * 3 < game.CombatantMaxHP[m] && SalveRow(m) >= 0 &&
            !RowEntry(m, SalveRow(m), kUseEntry, error))
            return false;
        if (game.CombatantHunger[m] >= kEatBelow) continue;
        // A member without food is handed one by a member who carries some
        // (through the giver's popup and the quantity bar at its least, one piece).
        for (int giver = 1; giver <= Fighters() && FoodRow(m) < 0; ++giver) {
            const int row = giver == m ? -1 : FoodRow(giver);
            if (row < 0) continue;
            if (!HandRowTo(giver, row, m)) return Settle(error);
            if (screen.tit == kQuantitySelector) Click(680, screen.PanelOffsetY + 290);
            if (!Settle(error)) return false;
        }
        if (FoodRow(m) >= 0 && !RowEntry(m, FoodRow(m), kUseEntry, error)) return false;
    }
    auto can_rest = [&] { return AtRest() && RestOffered(); };
    // A tired party heals only in its sleep: it sleeps where it may.
    int most_fatigue = 0;
    for (int m = 1; m <= Fighters(); ++m) most_fatigue = std::max<int>(most_fatigue, game.CombatantFatigue[m]);
    if (most_fatigue >= kSleepFrom && can_rest() && !Sleep(error)) return false;
    for (int rests = 0; rests < 12 && can_rest() && HealthPercent() < restBelow_.value_or(kRestBelowReal); ++rests) {
        const int before = HealthPercent();
        if (!Rest(12, error)) return false;
        if (HealthPercent() <= before) break;  // no longer healing by rest
    }
    return WearBest(error);
}

bool Player::Starving() {
    bool food = false, hungry = false;
    for (int m = 1; m <= Fighters(); ++m) {
        hungry = hungry || game.CombatantHunger[m] < kStarvingBelow;
        food = food || FoodRow(m) >= 0;
    }
    return hungry && !food;
}

bool Player::GoalUnmet(const Step& s) {
    if (s.kind != StepKind::kEarn) return game.MemberLevel[1] < s.expect;
    int gold = 0;
    for (int m = 1; m <= Fighters(); ++m) gold += GoldOf(m);
    return gold < s.expect;
}

// Walks from the step's page to its neighbour and back until the hero has
// reached the level, fighting what the way brings.
bool Player::Train(const Step& s, std::string* error) {
    // A party that is hungry with nothing left to eat goes back to town
    // before the level is reached: the draft's larder, or its next steps,
    // buy its bread.
    const int most = s.kind == StepKind::kEarn ? kMostEarningWalks : kMostTrainingWalks;
    for (int walk = 0; walk < most && GoalUnmet(s); ++walk) {
        if (Starving()) return true;
        for (const int target : {s.value, s.at}) {
            const int slot = ChoiceSlot(target);
            if (slot == 0 || !AtRest())
                return Fail(error, Say("no way from ", game.pr, " to ", target, " in training"));
            if (!Choose(slot, error)) return false;
            ++done_.trainingSteps;
            if (!LookAfterParty(error)) return false;
        }
    }
    // A party that walked its most walks goes on as it is: the
    // draft's next steps show whether it is strong enough.
    return true;
}

// At a shop's list: the good of `slot` bought when the purse holder can pay
// its price (the list again afterwards), and worn when it is a weapon or a
// piece of armour better than the one worn.
bool Player::Buy(int slot, std::string* error) {
    purseGathered_ = false;  // the gathered purse has met its price
    const int shop = CurrentShop();
    if (shop == 0) return Fail(error, "no shop's list at paragraph " + std::to_string(game.pr));
    if (slot == kBestGear) return BuyBestGear(error);
    // The food that fills the most bellies for a coin at the prices the list
    // shows now (every purchase raises its good's price).
    if (slot == kCheapestFood) {
        double best = 0;
        for (int k = 1; k <= 7; ++k) {
            const int good = content.ShopStock[kShopItem][k][shop];
            const int cost = content.ShopStock[kShopPrice][k][shop];
            if (!IsFood(good) || good == battle::kHealingPotion || cost <= 0) continue;  // salves are for wounds
            const double fill =
                static_cast<double>(content.ItemStat[kItemFood][good]) * content.ShopStock[kShopPieces][k][shop] / cost;
            if (fill > best) {
                best = fill;
                slot = k;
            }
        }
        if (slot == kCheapestFood) return true;  // nothing to eat on this list
    }
    const int item = content.ShopStock[kShopItem][slot][shop];
    const int price = content.ShopStock[kShopPrice][slot][shop];
    int most = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
        if (m != kGuestMember) most = std::max(most, GoldOf(m));
    if (item == 0 || most < price) return true;
    const int list = game.pr;
    if (!Choose(slot, error)) return false;
    if (!ChooseWayTo(52, "the good of slot " + std::to_string(slot) + " cannot be bought", error)) return false;
    // Refused (the member at the counter short of coins, or his bag full):
    // the shop's entry and its list again, nothing bought.
    const bool refused = ChoiceSlot(list) == 0 && ChoiceSlot(kShopWayOut) != 0;
    if (refused && !Choose(ChoiceSlot(kShopWayOut), error)) return false;
    if (!ChooseWayTo(list, "no way back to the shop's list", error)) return false;
    if (refused) return true;
    ++done_.bought;
    // Worn if it is the best piece of its place the party carries.
    const int worn = content.ItemEquipSlot[item];
    if (worn >= 1 && worn <= 5) return WearBest(error);
    return true;
}

// At a shop's list, for each fighter in turn: the piece of gear the list
// shows with the largest gain over what he wears in its place (the cheaper
// among equals) that the purse holder can pay with a night's room and a meal
// for every fighter kept back, and that he can carry, bought and worn; none
// where the list has nothing better within the purse.
bool Player::BuyBestGear(std::string* error) {
    const int shop = CurrentShop();
    if (shop == 0) return Fail(error, "no shop's list at paragraph " + std::to_string(game.pr));
    for (int m = 1; m <= Fighters(); ++m) {
        int most = 0;
        for (int g = 1; g <= game.PartySize && g <= kLastSlot; ++g)
            if (g != kGuestMember) most = std::max(most, GoldOf(g));
        most -= kKeptBackAHead * Fighters();
        int best = 0, gain = 0, cost = 0;
        for (int k = 1; k <= 7; ++k) {
            const int item = content.ShopStock[kShopItem][k][shop];
            const int price = content.ShopStock[kShopPrice][k][shop];
            const int place = item > 0 ? content.ItemEquipSlot[item] : 0;
            if (place < kEquipWeapon || place > kEquipShoes || price <= 0 || price > most) continue;
            const std::optional<int> beat = PowerToBeat(m, place);
            if (!beat || content.ItemPower[item] <= *beat || content.ItemWeight[item] > SpareLoad(m)) continue;
            const int more = content.ItemPower[item] - std::max(0, *beat);
            if (more > gain || (more == gain && price < cost)) {
                best = k;
                gain = more;
                cost = price;
            }
        }
        if (best != 0 && !Buy(best, error)) return false;
    }
    return true;
}

// Rests on the shown page until the hour (of the appointment's day with
// `deadline`), the longest rest that does not pass it each time.
bool Player::Wait(int hour, bool deadline, std::string* error) {
    if (!LookAfterParty(error)) return false;  // the party's care first: the hour is kept after it
    const int target = MinutesOfHour(hour, deadline);
    for (int rests = 0; rests < 100; ++rests) {
        const int left = target - MinutesNow();
        if (left <= 0) return true;
        ++done_.waitRests;
        if (!Rest(RestTicksWithin(left), error)) return false;
    }
    return true;
}

namespace {

// The bag rows a member keeps free for what the story hands the party.
constexpr int kRowsKeptFree = 4;

// Whether a dropped item is worth carrying: food and salves (the bag shows
// their figures), and a single piece the dwarf pays at least its weight and
// five coins for (the price his counter names), to be sold.
bool WorthTaking(int item) {
    if (!IsItemNumber(item) || item == kGoldCoins) return false;
    if (content.ItemStat[kItemFood][item] > 0 || content.ItemStat[kItemHealing][item] > 0) return true;
    const int price = content.ItemStat[kItemSalePrice][item];
    return IsSingleItem(item) && MayBeDiscarded(item) && price >= 5 && price >= content.ItemWeight[item];
}

// Whether the party sells the piece in member m's bag row r: a single piece
// the story does not keep, neither food nor a salve, not worn (the best of
// each place is worn already), that the dwarf pays for.
bool Spare(int m, int r) {
    const int item = game.Inventory[kInvItem][r][m];
    if (!IsSingleItem(item) || !MayBeDiscarded(item) || item == kGoldCoins) return false;
    if (content.ItemStat[kItemFood][item] > 0 || content.ItemStat[kItemHealing][item] > 0) return false;
    if (game.Inventory[kInvWornSlot][r][m] != 0) return false;
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (hook.item == item) return false;  // a piece a page may ask for
    return content.ItemStat[kItemSalePrice][item] > 0;
}

}  // namespace

// On the loot screen after a won battle: the drops worth carrying are
// marked and handed to the member with the most room under his load limit
// (the bag shows the load; past the limit a member loses agility), while he
// keeps kRowsKeptFree rows free for the story's gifts; again for the next
// member while drops are left that someone can carry.
void Player::TakeLoot() {
    for (int pass = 0; pass < 4 && screen.tit == kLoot && game.LootStep == 0; ++pass) {
        int receiver = 0;
        for (int m = 1; m <= Fighters(); ++m)
            if (battle::Alive(m) && FreeRows(m) > kRowsKeptFree &&
                (receiver == 0 || SpareLoad(m) > SpareLoad(receiver)))
                receiver = m;
        if (receiver == 0) return;
        int room = FreeRows(receiver) - kRowsKeptFree, load = SpareLoad(receiver), marked = 0;
        const int columns = std::min<int>(game.MonsterCount, battle::kMostMonsters);
        for (int n = 1; n <= columns; ++n)
            for (int k = 1; k <= 6; ++k) {
                const int item = game.LootTable[1][k][n];
                if (item <= 0 || game.LootTable[2][k][n] != 0 || !WorthTaking(item)) continue;
                const int weight = content.ItemWeight[item] * std::max<int>(1, game.LootTable[3][k][n]);
                if (weight > load) continue;
                // Food and salves of a kind already carried stack in its row.
                bool stacks = false;
                for (int r = 0; r < kBagRows; ++r)
                    stacks = stacks || (!IsSingleItem(item) && game.Inventory[kInvItem][r][receiver] == item);
                if (!stacks && room <= 0) continue;
                if (!stacks) --room;
                load -= weight;
                Click(256 * (n - 1) + 10, 120 + 20 * (k - 1) + 10);
                ++marked;
            }
        if (marked == 0) return;
        Click(10, 270);  // "▼選択終了"
        if (screen.tit != kLoot || game.LootStep != 1) return;
        Click(10, 240 + 20 * receiver + 10);  // the receiver's row
        done_.lootTaken += marked;
    }
}

// At the dwarf's shop: every spare piece put on his counter and sold.
bool Player::Sell(std::string* error) {
    const int shop = game.pr;
    for (int guard = 0; guard < 60; ++guard) {
        const auto [member, row] = FirstInBags(Fighters(), Spare);
        if (member == 0) return true;
        if (!ChooseWayTo(270, "no counter to sell at from " + std::to_string(game.pr), error)) return false;
        if (!RowEntry(member, row, kUseEntry, error)) return false;  // onto the counter
        const int sell = ChoiceSlot(272);
        if (game.pr != 271 || sell == 0)
            return Fail(error, "the counter did not take the piece (at " + std::to_string(game.pr) + ")");
        const int before = GoldOf(member);
        if (!Choose(sell, error)) return false;
        done_.goldFromSales += GoldOf(member) - before;
        ++done_.sold;
        if (!ChooseWayTo(shop, "no way back from the counter", error)) return false;
    }
    return true;
}

bool Player::Choose(int slot, std::string* error) {
    SelectPurseHolder();
    Click(ChoiceX(slot), ChoiceY(slot));
    return Settle(error);
}

// The choice to `target`; where the page offers none, `none` says why.
bool Player::ChooseWayTo(int target, const std::string& none, std::string* error) {
    const int slot = ChoiceSlot(target);
    return slot != 0 ? Choose(slot, error) : Fail(error, none);
}

// A player keeps the member who carries the purse selected in the party
// panel, since a fee or a meal is paid by the selected member alone; a gift
// or an item used elsewhere may have selected another.
void Player::SelectPurseHolder() {
    int holder = 0, most = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
        if (GoldOf(m) > most) {
            most = GoldOf(m);
            holder = m;
        }
    if (holder == 0 || holder == screen.SelectedMember || !AtRest()) return;
    Click(100, screen.PanelOffsetY + kPanelTop + kMemberRowHeight * (holder - 1) + 10);
}

// Every companion's gold handed to the hero through the item popup and the
// quantity bar at its most, as a player gathers the purse before a price
// that no one member's share would pay.
bool Player::PoolGold(std::string* error) {
    purseGathered_ = true;
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m) {
        if (m == kGuestMember) continue;  // the guest keeps his own
        for (int r = 0; r < kBagRows; ++r) {
            if (game.Inventory[kInvItem][r][m] != kGoldCoins || game.Inventory[kInvCount][r][m] <= 0) continue;
            if (!HandRowTo(m, r, 1))  // to the hero
                return Fail(error, "member " + std::to_string(m) + "'s gold did not open its popup");
            if (screen.tit != kQuantitySelector)
                return Fail(error, "member " + std::to_string(m) + "'s gold did not open the quantity bar");
            Click(999, screen.PanelOffsetY + 290);  // the whole purse
            if (!Settle(error)) return false;
        }
    }
    return true;
}

// Gold weighs: a member whose bag holds more than his load limit (the bag
// shows both) loses agility, and with it his defence and the party's flight.
// Such a member hands the coins over his limit to the member with the most
// room under his own, through the quantity bar, as long as someone has room.
// A purse gathered for a price stays whole until it buys or the party meets
// monsters.
bool Player::SpreadGold(std::string* error) {
    if (purseGathered_) return true;
    for (int guard = 0; guard < 8 && AtRest(); ++guard) {
        int giver = 0, receiver = 0;
        for (int m = 1; m <= Fighters(); ++m) {
            if (m == kGuestMember) continue;
            if (SpareLoad(m) < 0 && GoldOf(m) > 0 && (giver == 0 || SpareLoad(m) < SpareLoad(giver))) giver = m;
            if (SpareLoad(m) > 0 && (receiver == 0 || SpareLoad(m) > SpareLoad(receiver))) receiver = m;
        }
        if (giver == 0 || receiver == 0) return true;
        const int row = CarriedRow(giver, kGoldCoins);
        if (row < 0) return true;
        const int count = game.Inventory[kInvCount][row][giver];
        const int n = std::min({count, -SpareLoad(giver), SpareLoad(receiver)});
        if (n <= 0) return true;
        if (!HandRowTo(giver, row, receiver)) return Settle(error);
        // The bar gives 1 + count × (x − 680) / 320 coins: at most n here.
        if (screen.tit == kQuantitySelector) Click(680 + (n - 1) * 320 / count, screen.PanelOffsetY + 290);
        const int before = GoldOf(receiver);
        if (!Settle(error)) return false;
        if (GoldOf(receiver) == before) return true;  // his bag took nothing
    }
    return true;
}

bool Player::Equip(int item, std::string* error) {
    if (!ItemEntry(item, kWearEntry, error)) return false;
    for (int m = 1; m <= game.PartySize; ++m)
        for (int e = 1; e <= 6; ++e)
            if (WornItem(m, e) == item) return true;
    return Fail(error, "item " + std::to_string(item) + " is not worn");
}

bool Player::Rest(int ticks, std::string* error) {
    if (!OpenRestScreen(error)) return false;
    Click(RestTicksX(ticks), kRestRowY);
    return BackToTheStory(error);
}

bool Player::Sleep(std::string* error) {
    if (!OpenRestScreen(error)) return false;
    Click(kSleepX, kSleepY);
    for (int hours = 0; hours < 30 && screen.tit == kSleep; ++hours) Click(kAnywhereX, kAnywhereY);
    return Settle(error);
}

// The rest entry of the shown page opens the rest screen.
bool Player::OpenRestScreen(std::string* error) {
    const int slot = game.ChoiceMenu[RestChoice];
    if (!AtRest() || slot < 1 || slot > 9) return Fail(error, "no rest entry at paragraph " + std::to_string(game.pr));
    Click(ChoiceX(slot), ChoiceY(slot));
    if (screen.tit != kRest) return Fail(error, "the rest entry did not open the rest screen");
    return true;
}

bool Player::SaveInto(int slot, std::string* error) {
    if (!OpenRestScreen(error)) return false;
    Click(200, SaveSlotY(slot) + 5);
    if (screen.tit != kSave) return Fail(error, "the save row did not ask");
    Click(kExecuteX, kExecuteY);
    if (screen.tit != kRest || game.RestScreenNotice == 3) return Fail(error, "the save was not written");
    return true;
}

bool Player::LoadFromTitle(int slot, std::string* error) {
    if (!Start(error)) return false;  // the game ended and started again
    Click(500, 530);                  // the title's "∇記録から始める"
    if (screen.tit != kRecordMenu) return Fail(error, "the title did not show the records");
    Click(500, 500 + 20 * slot + 10);  // the record's row
    if (screen.tit != kRest || game.RestScreenNotice != 0)
        return Fail(error,
                    Say("the record was not loaded (screen ", screen.tit, ", notice ", game.RestScreenNotice, ")"));
    return true;
}

bool Player::BackToTheStory(std::string* error) {
    Click(kRestLeaveX, kRestLeaveY);
    return Settle(error);
}

bool Player::StandsAt(const Step& s, std::string* error) const {
    if (s.at < 0) return true;
    if (!AtRest()) return Fail(error, At(s.line) + "the story page is not shown");
    if (game.pr != s.at) return Fail(error, Say(At(s.line), "the party stands in ", game.pr, ", not ", s.at));
    return true;
}

bool Player::NewGame(std::string* why) {
    Click(500, 510);  // "∇最初から始める"
    for (int page = 0; page < 20 && screen.tit == kPrologue; ++page) Click(10, 10);
    return Settle(why);
}

bool Player::ChooseStep(const Step& s, std::string* why) {
    int slot = s.value;
    if (s.kind == StepKind::kChoice) {
        slot = ChoiceSlot(s.value);
        if (slot == 0) return Fail(why, "no choice from " + std::to_string(s.at) + " to " + std::to_string(s.value));
    } else if (s.kind == StepKind::kChoiceSlot) {
        if (s.value > game.ChoiceMenu[ChoiceCount])
            return Fail(why, "paragraph " + std::to_string(s.at) + " has no choice " + std::to_string(s.value));
    } else {
        slot = game.ChoiceMenu[PickUpChoice];
        if (slot < 1 || slot > 9) return Fail(why, "nothing to pick up");
    }
    return Choose(slot, why);
}

bool Player::Holds(const Step& s, std::string* why) const {
    switch (s.kind) {
        case StepKind::kFlag:
            if (game.StoryFlag[s.value] == s.expect) return true;
            return Fail(why, Say("flag ", s.value, " holds ", game.StoryFlag[s.value], ", not ", s.expect));
        case StepKind::kParty:
            if (game.PartySize == s.value) return true;
            return Fail(why, Say("the party has ", game.PartySize, " members, not ", s.value));
        case StepKind::kWon:
            if (std::find(won_.begin(), won_.end(), s.value) != won_.end()) return true;
            return Fail(why, "the fixed battle of " + std::to_string(s.value) + " was not won");
        default:  // the end
            if (AtRest() && game.pr == s.value) return true;
            return Fail(why, "the route ends on " + std::to_string(game.pr) + ", not " + std::to_string(s.value));
    }
}

bool ChecksOrWaits(StepKind kind) {
    return kind == StepKind::kSave || kind == StepKind::kEnd || kind == StepKind::kFlag || kind == StepKind::kParty ||
           kind == StepKind::kWon || kind == StepKind::kWait;
}

bool Player::Play(const Step& s, std::string* error) {
    if (!StandsAt(s, error)) return false;
    std::string why;
    bool ok = true;
    switch (s.kind) {
        case StepKind::kSeed: SetRandomSeed(static_cast<std::uint32_t>(s.value)); break;
        case StepKind::kCalm: BeCalm(); break;
        case StepKind::kNewGame: ok = NewGame(&why); break;
        case StepKind::kChoice:
        case StepKind::kChoiceSlot:
        case StepKind::kPickUp: ok = ChooseStep(s, &why); break;
        case StepKind::kUse: ok = ItemEntry(s.value, kUseEntry, &why); break;
        case StepKind::kEquip: ok = Equip(s.value, &why); break;
        case StepKind::kRest: ok = Rest(s.value, &why); break;
        case StepKind::kSleep: ok = Sleep(&why); break;
        case StepKind::kPool: ok = PoolGold(&why); break;
        case StepKind::kFlag:
        case StepKind::kParty:
        case StepKind::kWon:
        case StepKind::kEnd: ok = Holds(s, &why); break;
        case StepKind::kSave: break;  // the route test saves and loads here
        case StepKind::kReal: real_ = true; break;
        case StepKind::kRestBelow: restBelow_ = s.value; break;
        case StepKind::kTrain:
        case StepKind::kEarn: ok = Train(s, &why); break;
        case StepKind::kBuy: ok = Buy(s.value, &why); break;
        case StepKind::kWait: ok = Wait(s.value, s.expect == 1, &why); break;
        case StepKind::kSell: ok = Sell(&why); break;
        case StepKind::kGo:
        case StepKind::kUntil:
        case StepKind::kAvoid:
        case StepKind::kLarder:
            why = "a draft's step (" + FormatStep(s) + "): the draft player plays it";
            ok = false;
            break;
    }
    if (ok && real_ && !ChecksOrWaits(s.kind)) ok = LookAfterParty(&why);  // a wait rests as it goes
    if (!ok) *error = At(s.line) + why;
    if (ok && calm_) MakePartyWhole();
    return ok;
}

}  // namespace route
