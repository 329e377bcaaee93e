// The balance of the story's fixed battles: each fight fought many times
// with the party the story brings there, and its win rate and turns.
//
//   balance [--seeds N] [--fight PARAGRAPH] [--route FILE]
//   balance --table ROUTE [--seeds N] [--band LOW HIGH] [--deadly PCT] [--try TYPE HP STR AGI]...
//   balance --finish ROUTE [--seeds N]
//
// --table plays a real-mode route (one with a `real` step) once with its own
// seed and keeps the party as it stands when each battle starts: every fixed
// battle met, and, for every area where a random battle was met, the party
// at the first one. Then each fixed battle is fought again from there over
// N seeds, and each area's encounters are drawn by the game's own draw
// (5 x N meetings) and fought; every fight by the route's real policy (the
// foe most likely to fall, a salve below a third, flight from a random fight
// whose odds are bad). One table: fight or area group, party, won, fled,
// died, turns. With --band a fixed battle whose won share lies outside
// LOW..HIGH per cent makes the run fail (exit 3), and so does, with
// --deadly, an area whose meetings kill the party more often than PCT per
// cent. Rows marked DEADLY kill in more than 3 per cent of the meetings.
// --try gives a monster type other values for the table's fights (the
// route is still played with the game's own), to try a tuning before
// writing it into content/data/monsters.txt.
// --finish plays the route from the title over N seeds (the route's seed
// replaced by each) and prints how many reach its end, and where and how
// the others stop.
//
// The fight comes from the paragraph's own body (its monster type and count,
// armed as the story arms it); the party is the one below, an estimate of
// who travels with the hero by then and how far they have grown. Every
// member gives the ordinary blow each turn; a fight not over in 100 turns
// counts as lost. Prints one line per fight and marks those that look
// hopeless (won less than one time in five) or trivial (always won within
// two turns). With --route the party is the one a route file brings: the
// route is played on the headless game and every fight is fought by the
// party as it stands at the route's end (its level, hit points and gear).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/new_game.h"
#include "battle/action_step.h"
#include "battle/battle_records.h"
#include "battle/battle_screens.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/upkeep.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "story/events/families.h"
#include "tools/routes/route_play.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace {

// Who the story brings to a fight: the party's size (the hero first, then
// the companions in the story's order) and the level every member has
// reached, with the weapon and the armour the shops and finds of the areas
// before it offer.
struct Party {
    int key;
    int size;
    int level;
    int weapon;
    int armour;
    int heroWeapon = 0;  // the hero's own weapon, when not `weapon`
};
constexpr Party kParties[] = {
    {135, 2, 3, 103, 201},
    {136, 2, 3, 103, 201},
    {137, 2, 4, 103, 201},
    {138, 2, 4, 103, 201},
    {139, 2, 5, 103, 201},
    {183, 2, 2, 102, 201},
    {240, 3, 6, 103, 203},
    // The drowned ghost has no body: only the priest's dagger (208, on the way
    // to the water keeper's room) strikes it.
    {274, 2, 3, 103, 201, 106},
    {448, 3, 8, 104, 203},
    {493, 3, 9, 104, 203},
    {849, 4, 12, 104, 209},
    {919, 4, 10, 104, 203},
    {920, 4, 10, 104, 203},
    {921, 4, 10, 104, 203},
    {922, 4, 10, 104, 203},
    {923, 4, 10, 104, 203},
    {937, 4, 11, 104, 209},
    {946, 4, 11, 104, 209},
    {990, 4, 12, 104, 209},
    {998, 4, 13, 104, 209},
    {1126, 4, 14, 104, 209},
    {1151, 4, 16, 104, 209},
    {1302, 4, 8, 104, 203},
    {1303, 4, 8, 104, 203},
    {1815, 5, 16, 104, 209},
    {1961, 4, 18, 104, 209},
};

constexpr int kMostTurns = 100;

const Party* PartyFor(int key) {
    for (const Party& p : kParties)
        if (p.key == key) return &p;
    return nullptr;
}

void Equip(int s, int row, int item, int e) {
    game.Inventory[kInvItem][row][s] = static_cast<std::int16_t>(item);
    game.Inventory[kInvCount][row][s] = 1;
    game.Inventory[kInvDurability][row][s] = content.ItemStat[kItemNewDurability][item];
    game.Inventory[kInvWornSlot][row][s] = static_cast<std::int16_t>(e);
    game.EquipRow[e][s] = static_cast<std::int16_t>(row);
}

// The hero of a new game, grown to the party's level, and companions made
// like him.
void MakeParty(const Party& p) {
    InitNewGameState();
    game.PartySize = static_cast<std::int16_t>(p.size);
    for (int s = 1; s <= p.size; ++s) {
        if (s > 1) {
            for (int f = kInvItem; f <= kInvWornSlot; ++f)
                for (int r = 0; r < kBagRows; ++r) game.Inventory[f][r][s] = 0;
            game.CombatantName[s] = SJIS("仲間") + std::to_string(s);
        }
        for (int e = 1; e <= 6; ++e) game.EquipRow[e][s] = kEmptyRow;
        const int level = p.level;
        game.MemberLevel[s] = static_cast<std::int16_t>(level);
        game.CombatantMaxHP[s] = game.CombatantHP[s] = static_cast<std::int16_t>(20 + 5 * level);
        game.CombatantBaseStr[s] = game.CombatantStr[s] = static_cast<std::int16_t>(8 + level);
        game.CombatantBaseAgi[s] = game.CombatantAgi[s] = static_cast<std::int16_t>(7 + level / 2);
        game.CombatantHunger[s] = 1000;
        game.CombatantFatigue[s] = 0;
        game.MemberRow[s] = s >= 3 ? 1 : 0;
        game.MemberSheet[kSheetWeaponSkill][s] = static_cast<std::int16_t>(10 * level);
        game.MemberSheet[kSheetFirstProficiency + 1][s] = static_cast<std::int16_t>(10 * level);
        Equip(s, 16, s == 1 && p.heroWeapon != 0 ? p.heroWeapon : p.weapon, kEquipWeapon);
        Equip(s, 17, p.armour, kEquipArmour);
    }
}

// The game as a route leaves it, or nothing (with a message) when the route
// cannot be played to its end.
std::optional<GameState> PlayRoute(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<route::Step> steps;
    std::string error;
    if (!in || !route::ParseRoute(text.str(), steps, &error)) {
        std::fprintf(stderr, "balance: %s: %s\n", file.c_str(), in ? error.c_str() : "cannot read");
        return std::nullopt;
    }
    route::Player player;
    if (!player.Start(&error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return std::nullopt;
    }
    for (const route::Step& step : steps)
        if (!player.Play(step, &error)) {
            std::fprintf(stderr, "balance: %s: %s\n", file.c_str(), error.c_str());
            player.Stop();
            return std::nullopt;
        }
    GameState after = game;
    player.Stop();
    return after;
}

// Arms the fight as the paragraph's body does; false when it arms none.
bool Arm(const EventBody& row, platform::Surface& dc) {
    game.pr = row.key;
    game.StoryFlag[181] = 1;  // the ambush waits for the guest
    row.run(row, dc);
    return game.boss == 1 && game.MonsterCount >= 1;
}

struct Outcome {
    bool won = false;
    int turns = 0;
};

Outcome Fight(platform::Surface& dc) {
    battle::StartBossBattle(dc);
    Outcome out;
    for (int turn = 1; turn <= kMostTurns; ++turn) {
        for (int m = 1; m <= game.PartySize && m <= 5; ++m)
            game.ActionRecord[battle::kActCommand][m] = m == 5 ? battle::kCmdNone : battle::kCmdNormalBlow;
        screen.tit = kBattleAction;
        game.CurrentTurn = 0;
        for (int step = 0; step < 20 && screen.tit == kBattleAction; ++step) {
            RecalcPartyStats();
            RecomputeLoadAndAgility();
            battle::PaintBattleAction(dc);
        }
        if (screen.tit == kGameOver) return out;
        RecalcPartyStats();
        battle::PaintBattleTurnEnd(dc);
        out.turns = turn;
        if (screen.tit == kVictory) {
            out.won = true;
            return out;
        }
    }
    return out;
}

// --- Real-mode parties: the party as a route brings it to each battle. ---

struct Met {
    bool fixed = false;
    int paragraph = 0;
    int area = 0;
    std::shared_ptr<GameState> state;
};

struct Meetings {
    std::vector<Met> fixed;
    std::map<int, Met> areas;  // the first random battle of each area
};

void Observe(bool fixed, void* context) {
    auto* m = static_cast<Meetings*>(context);
    Met met;
    met.fixed = fixed;
    met.paragraph = game.pr;
    met.area = content.ParaAttr[kAttrArea][content.gopr[game.pr]];
    if (fixed) {
        for (const Met& f : m->fixed)
            if (f.paragraph == met.paragraph) return;  // met again after a defeat elsewhere: the first counts
        met.state = std::make_shared<GameState>(game);
        m->fixed.push_back(met);
    } else if (m->areas.find(met.area) == m->areas.end()) {
        met.state = std::make_shared<GameState>(game);
        m->areas[met.area] = met;
    }
}

std::optional<std::vector<route::Step>> ReadRoute(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<route::Step> steps;
    std::string error;
    if (!in || !route::ParseRoute(text.str(), steps, &error)) {
        std::fprintf(stderr, "balance: %s: %s\n", file.c_str(), in ? error.c_str() : "cannot read");
        return std::nullopt;
    }
    return steps;
}

// Plays the route; the meetings it had, the step it stopped at (or steps.size()) and why.
struct Played {
    std::size_t stopped = 0;
    std::string error;
    int trainingSteps = 0;
    int won = 0, fled = 0;
    std::string party;  // the members as the run stopped
};

Played PlaySteps(const std::vector<route::Step>& steps, std::optional<std::uint32_t> seed, Meetings* meetings) {
    Played out;
    route::Player player;
    if (meetings != nullptr) player.OnBattle(&Observe, meetings);
    if (!player.Start(&out.error)) return out;
    for (out.stopped = 0; out.stopped < steps.size(); ++out.stopped) {
        route::Step step = steps[out.stopped];
        if (step.kind == route::StepKind::kSeed && seed) step.value = static_cast<int>(*seed);
        if (!player.Play(step, &out.error)) break;
        // The party as it first enters each dangerous area (kept when no
        // random battle of that area was met before).
        if (meetings != nullptr && player.AtRest() && battle::CurrentParaAttr(kAttrKind) == 2) {
            const int area = battle::CurrentParaAttr(kAttrArea);
            if (meetings->areas.find(area) == meetings->areas.end()) {
                Met met;
                met.paragraph = game.pr;
                met.area = area;
                met.state = std::make_shared<GameState>(game);
                meetings->areas[area] = met;
            }
        }
    }
    if (out.stopped < steps.size())
        for (int m = 1; m <= game.PartySize && m <= 4; ++m)
            out.party += (m > 1 ? ", " : "") + std::string("L") + std::to_string(game.MemberLevel[m]) + " " +
                         std::to_string(game.CombatantHP[m]) + "/" + std::to_string(game.CombatantMaxHP[m]) +
                         " hunger " + std::to_string(game.CombatantHunger[m]) + " fatigue " +
                         std::to_string(game.CombatantFatigue[m]);
    out.trainingSteps = player.TrainingSteps();
    out.won = player.RandomBattlesWon();
    out.fled = player.RandomBattlesFled();
    player.Stop();
    return out;
}

enum class End { kWon, kFled, kDied, kLong };

// One battle, already set up, fought to its end by the real policy.
End FightByPolicy(platform::Surface& dc, bool fixed, int* turns_out) {
    for (int turn = 1; turn <= kMostTurns; ++turn) {
        *turns_out = turn;
        bool flee = false;
        for (int m = 1; m <= game.PartySize && m <= 4; ++m) {
            const route::Order o = route::DecideOrder(m, fixed);
            auto& rec = game.ActionRecord;
            rec[battle::kActCommand][m] = static_cast<std::int16_t>(o.command);
            if (o.command == battle::kCmdFlee) flee = true;
            if (o.command == battle::kCmdItem) {
                rec[battle::kActRow][m] = static_cast<std::int16_t>(o.row);
                rec[battle::kActItemUse][m] = battle::kUseItem;
                rec[battle::kActChosenItem][m] = game.Inventory[kInvItem][o.row][m];
            }
            if (o.target > 0) game.ChosenTarget[m] = static_cast<std::int16_t>(10 + o.target);
            if (o.location > 0) game.HitLocChoice[m] = static_cast<std::int16_t>(o.location);
        }
        if (flee)
            for (int m = 1; m <= 4; ++m) game.ActionRecord[battle::kActCommand][m] = battle::kCmdFlee;
        if (game.PartySize >= 5) game.ActionRecord[battle::kActCommand][5] = battle::kCmdByOrder;
        screen.tit = kBattleAction;
        game.CurrentTurn = 0;
        for (int step = 0; step < 20 && screen.tit == kBattleAction; ++step) {
            RecalcPartyStats();
            RecomputeLoadAndAgility();
            battle::PaintBattleAction(dc);
        }
        if (screen.tit == kGameOver) return End::kDied;
        if (screen.tit == kMessagePause && game.ReenterParagraph == 1) return End::kFled;
        RecalcPartyStats();
        battle::PaintBattleTurnEnd(dc);
        if (screen.tit == kVictory) return End::kWon;
        if (screen.tit == kGameOver) return End::kDied;
    }
    return End::kLong;
}

struct Tally {
    int n = 0, won = 0, fled = 0, died = 0;
    long long turns = 0;
    void Add(End e, int t) {
        ++n;
        if (e == End::kWon) {
            ++won;
            turns += t;
        }
        if (e == End::kFled) ++fled;
        if (e == End::kDied || e == End::kLong) ++died;
    }
    double Pct(int k) const { return n > 0 ? 100.0 * k / n : 0.0; }
};

// The party of a kept state: size, levels and hit points, and the hero's weapon and armour.
std::string PartyOf(const GameState& g) {
    std::string out = std::to_string(std::min<int>(g.PartySize, 4)) + ":";
    for (int m = 1; m <= g.PartySize && m <= 4; ++m) {
        out += (m > 1 ? "," : "") + std::string("L") + std::to_string(g.MemberLevel[m]) + "/" +
               std::to_string(g.CombatantMaxHP[m]);
    }
    auto worn = [&](int e) {
        const int row = g.EquipRow[e][1];
        return row >= 0 && row < kBagRows ? g.Inventory[kInvItem][row][1] : 0;
    };
    return out + " w" + std::to_string(worn(kEquipWeapon)) + " a" + std::to_string(worn(kEquipArmour));
}

void PrintRow(const std::string& what, const std::string& party, const Tally& t, const char* mark) {
    std::printf("%-28s %-30s %5d %6.1f%% %6.1f%% %6.1f%% %6.1f %s\n", what.c_str(), party.c_str(), t.n, t.Pct(t.won),
                t.Pct(t.fled), t.Pct(t.died), t.won > 0 ? static_cast<double>(t.turns) / t.won : 0.0, mark);
}

// The whole party made as it stood when the battle began (the kept state),
// the dice set anew.
void Restore(const GameState& kept, std::uint32_t seed) {
    game = kept;
    screen.tit = kParagraph;
    SetRandomSeed(seed);
}

// A monster type's hit points, strength and agility tried in the table's
// fights (not in the route's own play): --try TYPE HP STR AGI.
struct Trial {
    int type, hp, strength, agility;
};
std::vector<Trial> trials;

int PrintTable(const std::string& file, int seeds, double low, double high, double deadly) {
    const auto steps = ReadRoute(file);
    if (!steps) return 1;
    Meetings meetings;
    const Played played = PlaySteps(*steps, std::nullopt, &meetings);
    if (played.stopped < steps->size())
        std::printf("# the route stopped at line %d: %s (the table holds the battles before it)\n",
                    (*steps)[played.stopped].line, played.error.c_str());
    std::printf("# %s: %d training steps, %d random battles won, %d fled\n", file.c_str(), played.trainingSteps,
                played.won, played.fled);
    std::string error;
    if (!platform::InitFonts(&error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 1;
    }
    LoadGameContent();
    for (const Trial& t : trials) {
        content.MonsterHP[t.type] = static_cast<std::int16_t>(t.hp);
        content.MonsterStrength[t.type] = static_cast<std::int16_t>(t.strength);
        content.MonsterAgility[t.type] = static_cast<std::int16_t>(t.agility);
        std::printf("# trying type %d: hit points %d, strength %d, agility %d\n", t.type, t.hp, t.strength, t.agility);
    }
    CreateDrawingResources();
    platform::Surface dc{platform::kWindowWidth, platform::kWindowHeight};
    dc.SelectFont(FontBody);
    std::printf("%-28s %-30s %5s %7s %7s %7s %6s\n", "fight or area group", "party", "fights", "won", "fled", "died",
                "turns");
    int outside = 0;
    for (const Met& met : meetings.fixed) {
        Tally t;
        for (int seed = 1; seed <= seeds; ++seed) {
            Restore(*met.state, static_cast<std::uint32_t>(seed * 7919 + met.paragraph));
            battle::StartBossBattle(dc);
            int turns = 0;
            const End e = FightByPolicy(dc, true, &turns);
            t.Add(e, turns);
        }
        const double won = t.Pct(t.won);
        const bool out = won < low || won > high;
        if (out) ++outside;
        const std::string what = "fight " + std::to_string(met.paragraph) + " " +
                                 Cp932ToUtf8(content.MonsterText[met.state->EncounterType * 10]) + "x" +
                                 std::to_string(met.state->MonsterCount);
        PrintRow(what, PartyOf(*met.state), t, out ? "OUTSIDE" : "");
    }
    for (const auto& [area, met] : meetings.areas) {
        std::map<std::string, Tally> groups;
        Tally all;
        for (int seed = 1; seed <= 5 * seeds; ++seed) {
            Restore(*met.state, static_cast<std::uint32_t>(seed * 104729 + area));
            game.pr = static_cast<std::int16_t>(met.paragraph);
            battle::StartRandomEncounter(dc);
            std::map<int, int> count;
            for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s)
                ++count[game.CombatantMonsterType[s]];
            std::string label;
            for (const auto& [type, n] : count)
                label += (label.empty() ? "" : "+") + std::to_string(type) + "x" + std::to_string(n);
            int turns = 0;
            const End e = FightByPolicy(dc, false, &turns);
            groups[label].Add(e, turns);
            all.Add(e, turns);
        }
        const std::string name = "area " + std::to_string(area) + " " + Cp932ToUtf8(content.AreaName[area]);
        PrintRow(name, PartyOf(*met.state), all, all.Pct(all.died) > 3.0 ? "DEADLY" : "");
        if (all.Pct(all.died) > deadly) ++outside;
        for (const auto& [label, t] : groups) PrintRow("  " + label, "", t, t.Pct(t.died) > 3.0 ? "deadly" : "");
    }
    return outside > 0 ? 3 : 0;
}

int Finish(const std::string& file, int seeds) {
    const auto steps = ReadRoute(file);
    if (!steps) return 1;
    int finished = 0;
    long long training = 0;
    std::map<std::string, int> stops;
    for (int seed = 1; seed <= seeds; ++seed) {
        const Played p = PlaySteps(*steps, static_cast<std::uint32_t>(seed), nullptr);
        training += p.trainingSteps;
        if (p.stopped >= steps->size()) {
            ++finished;
            continue;
        }
        std::string why = p.error;
        const auto colon = why.find(": ");
        if (colon != std::string::npos && why.rfind("line ", 0) == 0) why = why.substr(colon + 2);
        ++stops[why];
        std::fprintf(stderr, "seed %d: %s [%s]\n", seed, p.error.c_str(), p.party.c_str());
    }
    std::printf("%s: %d of %d seeds reach the end (%.1f%%), %.1f training steps a run\n", file.c_str(), finished, seeds,
                100.0 * finished / seeds, static_cast<double>(training) / seeds);
    for (const auto& [why, n] : stops) std::printf("  %4d  %s\n", n, why.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 200;
    int only = 0;
    std::string route_file, table_file, finish_file;
    double low = 0, high = 100, deadly = 100;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool has = i + 1 < argc;
        if (flag == "--try" && i + 4 < argc) {
            trials.push_back(
                {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4])});
            i += 4;
            continue;
        }
        if (flag == "--band" && i + 2 < argc) {
            low = std::atof(argv[i + 1]);
            high = std::atof(argv[i + 2]);
            i += 2;
            continue;
        }
        if (!has) {
            bad = true;
            break;
        }
        if (flag == "--seeds") seeds = std::atoi(argv[i + 1]);
        else if (flag == "--deadly") deadly = std::atof(argv[i + 1]);
        else if (flag == "--fight") only = std::atoi(argv[i + 1]);
        else if (flag == "--route") route_file = argv[i + 1];
        else if (flag == "--table") table_file = argv[i + 1];
        else if (flag == "--finish") finish_file = argv[i + 1];
        else bad = true;
        ++i;
    }
    if (!bad && seeds >= 1 && !table_file.empty()) return PrintTable(table_file, seeds, low, high, deadly);
    if (!bad && seeds >= 1 && !finish_file.empty()) return Finish(finish_file, seeds);
    if (seeds < 1 || bad) {
        std::fprintf(stderr,
                     "usage: balance [--seeds N] [--fight PARAGRAPH] [--route FILE]\n"
                     "       balance --table ROUTE [--seeds N] [--band LOW HIGH] [--deadly PCT]\n"
                     "       balance --finish ROUTE [--seeds N]\n");
        return 2;
    }
    std::optional<GameState> routed;
    if (!route_file.empty() && !(routed = PlayRoute(route_file))) return 1;
    std::string error;
    if (!platform::InitFonts(&error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 1;
    }
    LoadGameContent();
    CreateDrawingResources();
    platform::Surface dc{platform::kWindowWidth, platform::kWindowHeight};
    dc.SelectFont(FontBody);

    std::printf("%-6s %5s %5s %5s %8s %7s %-9s %s\n", "fight", "count", "party", "level", "won", "turns", "", "foe");
    int fights = 0;
    for (const EventBody& row : BattleBodies()) {
        if (row.run == nullptr || (only != 0 && row.key != only)) continue;
        const Party* party = PartyFor(row.key);
        if (party == nullptr) continue;
        int wins = 0;
        long long turns = 0;
        int longest_win = 0;
        int type = 0;
        int count = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            ResetGameState();
            SetRandomSeed(static_cast<std::uint32_t>(seed * 7919 + row.key));
            if (routed) game = *routed;
            else MakeParty(*party);
            if (!Arm(row, dc)) break;
            type = game.EncounterType;
            count = game.MonsterCount;
            const Outcome o = Fight(dc);
            if (!o.won) continue;
            ++wins;
            turns += o.turns;
            if (o.turns > longest_win) longest_win = o.turns;
        }
        ++fights;
        const double rate = 100.0 * wins / seeds;
        const double mean = wins > 0 ? static_cast<double>(turns) / wins : 0.0;
        const char* mark = rate < 20.0 ? "hopeless" : (wins == seeds && longest_win <= 2) ? "trivial" : "";
        const int size = routed ? routed->PartySize : party->size;
        const int level = routed ? routed->MemberLevel[1] : party->level;
        std::printf("%-6d %5d %5d %5d %7.1f%% %7.1f %-9s %s\n", row.key, count, size, level, rate, mean, mark,
                    Cp932ToUtf8(content.MonsterText[type * 10]).c_str());
    }
    return fights > 0 ? 0 : 1;
}
