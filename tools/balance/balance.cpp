// The balance of the story's fixed battles: each fight fought many times
// with the party the story brings there, and its win rate and turns.
//
//   balance [--seeds N] [--fight PARAGRAPH] [--route FILE]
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

}  // namespace

int main(int argc, char** argv) {
    int seeds = 200;
    int only = 0;
    std::string route_file;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seeds") seeds = std::atoi(argv[i + 1]);
        else if (flag == "--fight") only = std::atoi(argv[i + 1]);
        else if (flag == "--route") route_file = argv[i + 1];
    }
    if (seeds < 1 || (argc > 1 && argc % 2 == 0)) {
        std::fprintf(stderr, "usage: balance [--seeds N] [--fight PARAGRAPH] [--route FILE]\n");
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
