// The balance measured on the runs: a real-mode draft (one with a `real`
// step) played from the title over many seeds, and every gate it meets seen
// through the parties the runs bring there.
//
//   balance --finish DRAFT [--seeds N] [--jobs J] [--try TYPE HP STR AGI]...
//   balance --table DRAFT [--seeds N] [--jobs J] [--try ...] [CHECKS]
//
// --finish plays the draft live from the title on seeds 1..N (the draft's own
// seed replaced by each; J processes at once, 4 unless told): each `go` finds
// its way from where that run stands, each `until` waits for the hour on that
// run's clock (tools/routes/draft_play.h); a route file (every click written
// out) is played as it stands. A run stops only where the game stops a
// player: the party dies, the purse cannot make a payment the story asks
// for, no way leads on to the draft's next goal, a leg takes more steps than
// it may, or a milestone of the draft does not hold. It prints how many runs
// reach the end, the others' stops by cause and act (the act of the draft's
// "# Act" comment before the step) and where each died (the fight, fixed or
// an area's meeting), and what the runs bring to each gate: every fixed
// battle and every payment the story requires (the coach, the suppers with
// the guards, the auction, the theatre basement's candy, the pass, the
// ferry): the gold, the hero's level and the party's hit points, as the
// least, the median and the most of the runs that reach it; for a payment
// also the share of runs whose purse holds its price.
//
// --table does the same and then fights each fixed battle again from the
// party every run brought there (the whole game as it stood when the battle
// began: hunger, wounds, gear and all; new dice), by the route player's real
// policy through the command menu, as every battle on the way is fought
// (route::Player::FightShownBattle), and prints its won, fled and died shares and the median share of
// its hit points the party lost (a death loses all); and each area the runs
// crossed with the share of them that died in its random meetings on the way
// through.
//
// CHECKS make the run fail (exit 3) when a figure lies outside its band:
//   --finish-rate PCT   fewer runs than PCT per cent reach the route's end
//   --deadly PCT        a fixed battle (fought again) or an area kills more
//                       than PCT per cent of the runs that reach it
//   --purse PCT         a payment is within the purse of fewer than PCT per
//                       cent of the runs that reach it
// --try gives a monster type other values (hit points, strength, agility)
// in the runs and the fights, to try a tuning before writing it into
// content/data/monsters.txt.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/items.h"
#include "story/event_script.h"
#include "story/events/event_body.h"
#include "tools/routes/draft_play.h"
#include "tools/routes/route_play.h"

namespace {

using route::Fighters;  // the hero and the companions, the guest left out

// A price the story's body of paragraph p reads from its row (argument k).
int RowPrice(int p, int k) {
    for (const EventBody& body : GameEventBodies())
        if (body.key == p) return body.args[static_cast<std::size_t>(k)];
    return 0;
}

// The payments the story requires on its way to the end, and their price as
// the game stands when the party arrives.
struct Payment {
    int paragraph;
    const char* what;
    int (*price)();
};
constexpr Payment kPayments[] = {
    {623, "the coach to Reme", [] { return 10 * static_cast<int>(game.PartySize); }},
    {133, "the inn's supper",
     [] { return RowPrice(133, 0) * static_cast<int>(game.PartySize); }},  // the suppers with the guards
    {657, "the auction's painting", [] { return static_cast<int>(game.ServiceAuctionPrice); }},
    {622, "the coach home", [] { return 10 * static_cast<int>(game.PartySize); }},
    {980, "the candy in the theatre's basement", [] { return RowPrice(980, 0); }},
    {771, "the pass of Dalles", [] { return RowPrice(771, 0); }},
    {1661, "the ferry of Dalles", [] { return 10 * static_cast<int>(game.PartySize); }},
};

const Payment* PaymentAt(int paragraph) {
    for (const Payment& p : kPayments)
        if (p.paragraph == paragraph) return &p;
    return nullptr;
}

int PartyMaxHP() {
    int hp = 0;
    for (int m = 1; m <= Fighters(); ++m) hp += game.CombatantMaxHP[m];
    return hp;
}

// --- The route -----------------------------------------------------------

struct Route {
    std::vector<route::Step> steps;
    std::map<int, std::string> acts;  // the line of each "# Act" comment and its act ("Act 3")
    std::string ActOf(int line) const {
        auto it = acts.upper_bound(line);
        if (acts.empty()) return "-";
        if (it == acts.begin()) return "before act 1";
        return std::prev(it)->second;
    }
};

std::optional<Route> ReadRoute(const std::string& file) {
    Route r;
    std::string error;
    std::vector<std::string> lines;
    if (!route::ReadRouteFile(file, r.steps, &error, &lines)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return std::nullopt;
    }
    int line = 0;  // a step's line number: its index plus one
    for (const std::string& raw : lines) {
        ++line;
        if (!raw.starts_with("# Act ")) continue;
        const auto end = raw.find_first_of(":.", 6);
        r.acts[line] = raw.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }
    return r;
}

// --- One run ---------------------------------------------------------------

// A monster type's values tried in the runs: --try TYPE HP STR AGI.
struct Trial {
    int type, hp, strength, agility;
};
std::vector<Trial> trials;

// What a run brought to a gate.
struct Arrival {
    int paragraph = 0;
    int line = 0;  // the route's line where it was first met
    std::string act;
    int foe = 0, foes = 0;  // a fixed battle's monster type and count
    int gold = 0;
    int level = 0;  // the hero's
    int hp = 0, most = 0;
    int price = 0;    // a payment's
    char end = '-';   // a fixed battle fought again: W, F or D
    int lostPct = 0;  // its hit points lost, in per cent of those it began with
};

struct Run {
    int seed = 0;
    bool finished = false;
    int trainingSteps = 0;
    std::string reason;  // why it stopped
    std::string cause;   // the kind of stop (route::StopName)
    std::string act;     // the act it stopped in
    std::string where;   // "fight P" or "area A" or "" (not a battle)
    std::string foes;    // the monsters of the battle it died in
    std::vector<Arrival> fixed, payments;
    std::map<int, bool> areas;  // every dangerous area it stood or fought in: died there
};

// What the observer keeps while a route is played.
struct Watch : route::DraftWatcher {
    const Route* route = nullptr;
    int line = 0;  // the step being played
    Run* run = nullptr;
    bool lastFixed = false;
    int lastParagraph = 0, lastArea = 0;
    std::string lastFoes;  // the monster types and counts, e.g. "23x3+8x1"
    // The game at each fixed battle's start (with --table): its state, its
    // screen and whether its page showed a sky.
    struct Kept {
        GameState game;
        ScreenState screen;
        bool sky;
    };
    std::vector<std::shared_ptr<Kept>> kept;
    bool keep = false;
    const route::Player* player = nullptr;

    // A payment the story asks for: what the run brings to it, and the run
    // held there when its purse cannot make it.
    bool Before(const route::Step& step, bool /*written*/, std::string* why) override;
    void After(const route::Step& /*step*/) override { NoteArea(); }
    // The dangerous area the party stands in.
    void NoteArea() const;
};

Arrival ArriveHere(int paragraph, int line, const std::string& act) {
    Arrival a;
    a.paragraph = paragraph;
    a.line = line;
    a.act = act;
    a.gold = play::GoldCarried();
    a.level = game.MemberLevel[1];
    a.hp = route::PartyHitPoints();
    a.most = PartyMaxHP();
    return a;
}

bool Watch::Before(const route::Step& step, bool /*written*/, std::string* why) {
    line = step.line;
    const Payment* pay = step.kind == route::StepKind::kChoice ? PaymentAt(step.value) : nullptr;
    if (pay == nullptr || !player->AtRest()) return true;
    Arrival a = ArriveHere(pay->paragraph, step.line, route->ActOf(step.line));
    a.price = pay->price();
    // A payment made before (the suppers): the first arrival counts, or the
    // one the purse could not make.
    Arrival* before = nullptr;
    for (Arrival& b : run->payments)
        if (b.paragraph == a.paragraph) before = &b;
    if (before == nullptr) run->payments.push_back(a);
    else if (a.gold < a.price) *before = a;
    if (a.gold >= a.price) return true;
    *why = route::Say("the purse holds ", a.gold, " gold, not the ", a.price, " of ", pay->what);
    return false;
}

void Watch::NoteArea() const {
    if (player->AtRest() && battle::CurrentParaAttr(kAttrKind) == 2)
        run->areas.emplace(battle::CurrentParaAttr(kAttrArea), false);
}

void Observe(bool fixed, Watch* w) {
    w->lastFixed = fixed;
    w->lastParagraph = game.pr;
    w->lastArea = battle::CurrentParaAttr(kAttrArea);
    std::map<int, int> count;
    for (int s = battle::FirstMonsterSlot(); s <= battle::LastMonsterSlot(); ++s) ++count[game.CombatantMonsterType[s]];
    w->lastFoes.clear();
    for (const auto& [type, n] : count)
        w->lastFoes += (w->lastFoes.empty() ? "" : "+") + std::to_string(type) + "x" + std::to_string(n);
    if (!fixed) {
        w->run->areas.emplace(w->lastArea, false);
        return;
    }
    for (const Arrival& f : w->run->fixed)
        if (f.paragraph == game.pr) return;  // met again: the first meeting counts
    Arrival a = ArriveHere(game.pr, w->line, w->route->ActOf(w->line));
    a.foe = game.EncounterType;
    a.foes = game.MonsterCount;
    w->run->fixed.push_back(a);
    if (w->keep) w->kept.push_back(std::make_shared<Watch::Kept>(Watch::Kept{game, screen, route::SkyWasShown()}));
}

// Each fixed battle the run met fought again from the game as it stood when
// the battle began, with new dice, by the route player as every battle on the
// way is fought.
void FightAgain(Watch& w, route::Player& player) {
    for (std::size_t k = 0; k < w.kept.size() && k < w.run->fixed.size(); ++k) {
        Arrival& a = w.run->fixed[k];
        game = w.kept[k]->game;
        screen = w.kept[k]->screen;
        SetRandomSeed(static_cast<std::uint32_t>(w.run->seed * 7919 + a.paragraph));
        const int before = route::PartyHitPoints();
        std::string why;
        const route::Player::Outcome e = player.FightShownBattle(w.kept[k]->sky, &why);
        a.end = e == route::Player::Outcome::kWon ? 'W' : e == route::Player::Outcome::kFled ? 'F' : 'D';
        const int after = player.HitPointsAtBattleEnd();
        a.lostPct = before > 0 ? (before - after) * 100 / before : 100;
    }
}

Run PlayRun(const Route& route, int seed, bool table) {
    Run run;
    run.seed = seed;
    Watch w;
    w.route = &route;
    w.run = &run;
    w.keep = table;
    route::Player player;
    w.player = &player;
    player.OnBattle([&w](bool fixed) { Observe(fixed, &w); });
    route::DraftPlayer draft(player, &w);
    if (!player.Start(&run.reason)) return run;
    for (const Trial& t : trials) {
        content.MonsterHP[t.type] = static_cast<std::int16_t>(t.hp);
        content.MonsterStrength[t.type] = static_cast<std::int16_t>(t.strength);
        content.MonsterAgility[t.type] = static_cast<std::int16_t>(t.agility);
    }
    std::size_t at = 0;
    for (; at < route.steps.size(); ++at) {
        route::Step step = route.steps[at];
        if (step.kind == route::StepKind::kSeed) step.value = seed;
        if (!draft.Play(step, &run.reason)) break;
        w.NoteArea();
    }
    run.finished = at >= route.steps.size();
    run.trainingSteps = player.Done().trainingSteps;
    if (!run.finished) {
        run.cause = route::StopName(draft.Stopped());
        run.act = route.ActOf(route.steps[at].line);
        if (run.reason.find("defeated") != std::string::npos && w.lastParagraph != 0) {
            if (w.lastFixed) {
                run.where = "fight " + std::to_string(w.lastParagraph);
            } else {
                run.where = "area " + std::to_string(w.lastArea);
                run.foes = w.lastFoes;
                run.areas[w.lastArea] = true;
            }
        }
    }
    if (table) FightAgain(w, player);
    player.Stop();
    return run;
}

// --- Runs written by the worker processes and read back --------------------
// One record a line, its fields separated by tabs: a run (R), then its
// arrivals at fixed battles (F) and payments (P) and its areas (A).

constexpr int Arrival::*kArrivalNumbers[] = {&Arrival::paragraph, &Arrival::line,   &Arrival::foe, &Arrival::foes,
                                             &Arrival::gold,      &Arrival::level,  &Arrival::hp,  &Arrival::most,
                                             &Arrival::price,     &Arrival::lostPct};
constexpr std::string Arrival::*kArrivalTexts[] = {&Arrival::act};
constexpr std::string Run::*kRunTexts[] = {&Run::reason, &Run::act, &Run::where, &Run::foes, &Run::cause};

std::string Field(std::string s) {
    std::replace(s.begin(), s.end(), '\t', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

void WriteRun(std::FILE* out, const Run& r) {
    std::fprintf(out, "R\t%d\t%d\t%d", r.seed, r.finished ? 1 : 0, r.trainingSteps);
    for (const auto text : kRunTexts) std::fprintf(out, "\t%s", Field(r.*text).c_str());
    std::fprintf(out, "\n");
    for (const auto& [kind, arrivals] : {std::pair{'F', &r.fixed}, std::pair{'P', &r.payments}})
        for (const Arrival& a : *arrivals) {
            std::fprintf(out, "%c\t%c", kind, a.end);
            for (const auto number : kArrivalNumbers) std::fprintf(out, "\t%d", a.*number);
            for (const auto text : kArrivalTexts) std::fprintf(out, "\t%s", Field(a.*text).c_str());
            std::fprintf(out, "\n");
        }
    for (const auto& [area, died] : r.areas) std::fprintf(out, "A\t%d\t%d\n", area, died ? 1 : 0);
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

std::vector<Run> ReadRuns(std::FILE* in) {
    std::vector<Run> runs;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const auto f = Split(line);
        std::size_t k = 1;  // the next field
        const auto number = [&] { return std::atoi(f[k++].c_str()); };
        if (f[0] == "R" && f.size() >= 4 + std::size(kRunTexts)) {
            Run& r = runs.emplace_back();
            r.seed = number();
            r.finished = number() == 1;
            r.trainingSteps = number();
            for (const auto text : kRunTexts) r.*text = f[k++];
        } else if ((f[0] == "F" || f[0] == "P") &&
                   f.size() >= 2 + std::size(kArrivalNumbers) + std::size(kArrivalTexts) && !runs.empty()) {
            Arrival& a = (f[0] == "F" ? runs.back().fixed : runs.back().payments).emplace_back();
            a.end = f[k++][0];
            for (const auto n : kArrivalNumbers) a.*n = number();
            for (const auto text : kArrivalTexts) a.*text = f[k++];
        } else if (f[0] == "A" && f.size() >= 3 && !runs.empty()) {
            const int area = number();
            runs.back().areas[area] = number() == 1;
        }
    }
    return runs;
}

// Seeds 1..N played by `jobs` processes (each takes every jobs-th seed),
// their runs gathered in the seeds' order.
std::vector<Run> PlayRuns(const Route& route, int seeds, int jobs, bool table) {
    jobs = std::max(1, std::min(jobs, seeds));
    std::vector<std::FILE*> files;
    std::vector<pid_t> workers;
    for (int j = 0; j < jobs; ++j) {
        std::FILE* file = std::tmpfile();
        if (file == nullptr) {
            std::perror("balance: tmpfile");
            std::exit(1);
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("balance: fork");
            std::exit(1);
        }
        if (pid == 0) {
            for (int seed = 1 + j; seed <= seeds; seed += jobs) WriteRun(file, PlayRun(route, seed, table));
            std::fflush(file);
            _exit(0);
        }
        files.push_back(file);
        workers.push_back(pid);
    }
    std::vector<Run> runs;
    for (int j = 0; j < jobs; ++j) {
        int status = 0;
        waitpid(workers[static_cast<std::size_t>(j)], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "balance: worker %d ended abnormally (status %d)\n", j, status);
        std::FILE* file = files[static_cast<std::size_t>(j)];
        std::rewind(file);
        for (Run& r : ReadRuns(file)) runs.push_back(std::move(r));
        std::fclose(file);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seed < b.seed; });
    return runs;
}

// --- The report --------------------------------------------------------------

// The least, median and most of the values, as "least/median/most".
std::string Spread(std::vector<int> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    return route::Say(v.front(), "/", v[v.size() / 2], "/", v.back());
}

double Pct(int k, int n) { return n > 0 ? 100.0 * k / n : 0.0; }

struct Checks {
    double finishRate = -1, deadly = -1, purse = -1;
};

// Marks a figure outside its band and counts the marks.
struct Marks {
    int outside = 0;
    const char* operator()(bool out) {
        if (out) ++outside;
        return out ? "  OUTSIDE" : "";
    }
};

// The first line: how many runs reach the end.
void PrintFinishes(const std::string& file, const std::vector<Run>& runs, const Checks& checks, Marks& mark) {
    const int n = static_cast<int>(runs.size());
    int finished = 0;
    long long training = 0;
    for (const Run& r : runs) {
        finished += r.finished ? 1 : 0;
        training += r.trainingSteps;
    }
    std::printf("%s: %d of %d runs reach the end (%.1f%%), %.1f training steps a run%s\n", file.c_str(), finished, n,
                Pct(finished, n), n > 0 ? static_cast<double>(training) / n : 0.0,
                mark(checks.finishRate >= 0 && Pct(finished, n) < checks.finishRate));
}

// The other runs' stops: by cause and act, and where (the fight, the area or why).
void PrintStops(const std::vector<Run>& runs) {
    std::map<std::pair<std::string, std::string>, int> causes;
    for (const Run& r : runs)
        if (!r.finished) ++causes[{r.cause, r.act}];
    if (!causes.empty()) std::printf("\nthe stops by cause and act (runs | cause | act):\n");
    for (const auto& [key, k] : causes) std::printf("  %4d | %-34s | %s\n", k, key.first.c_str(), key.second.c_str());

    std::map<std::string, int> stops;
    for (const Run& r : runs)
        if (!r.finished) {
            std::string why = r.reason;
            const auto colon = why.find(": ");
            if (colon != std::string::npos && why.starts_with("line ")) why = why.substr(colon + 2);
            std::string where = r.where;
            if (where.starts_with("area "))
                where += " " + Cp932ToUtf8(content.AreaName[std::atoi(where.c_str() + 5)]) + "'s meetings";
            ++stops[r.act + " | " + (where.empty() ? why : where)];
        }
    if (!stops.empty()) std::printf("\nwhere the other runs stop (runs | act | the fight, the area or why):\n");
    for (const auto& [why, k] : stops) std::printf("  %4d | %s\n", k, why.c_str());
}

// A fixed battle or a payment of the route, with every run's arrival at it.
struct Gate {
    bool payment = false;
    int paragraph = 0;
    int line = 0;
    int foe = 0, foes = 0;
    std::string act;
    std::vector<const Arrival*> arrivals;
    int diedInRun = 0;
};

// The gates in the order the route meets them.
std::vector<Gate> GatesOf(const std::vector<Run>& runs) {
    std::vector<Gate> gates;
    auto gate = [&](bool payment, const Arrival& a) -> Gate& {
        for (Gate& g : gates)
            if (g.payment == payment && g.paragraph == a.paragraph) return g;
        gates.push_back({payment, a.paragraph, a.line, a.foe, a.foes, a.act, {}, 0});
        return gates.back();
    };
    for (const Run& r : runs) {
        for (const Arrival& a : r.fixed) {
            Gate& g = gate(false, a);
            g.arrivals.push_back(&a);
            if (r.where == "fight " + std::to_string(a.paragraph)) ++g.diedInRun;
        }
        for (const Arrival& a : r.payments) gate(true, a).arrivals.push_back(&a);
    }
    std::stable_sort(gates.begin(), gates.end(), [](const Gate& a, const Gate& b) { return a.line < b.line; });
    return gates;
}

// What a gate's row says after its figures: a payment's price and how often
// the purse held it, a fight's deaths in the run.
std::string GateOutcome(const Gate& g, const Checks& checks, Marks& mark) {
    const int k = static_cast<int>(g.arrivals.size());
    if (!g.payment) {
        char text[64];
        std::snprintf(text, sizeof text, "died here in the run %.1f%%", Pct(g.diedInRun, k));
        return text;
    }
    int paid = 0;
    std::vector<int> price;
    for (const Arrival* a : g.arrivals) {
        price.push_back(a->price);
        if (a->gold >= a->price) ++paid;
    }
    char text[96];
    std::snprintf(text, sizeof text, "price %s, within the purse of %.1f%%", Spread(price).c_str(), Pct(paid, k));
    return text + std::string(mark(checks.purse >= 0 && Pct(paid, k) < checks.purse));
}

void PrintGates(const std::vector<Gate>& gates, const Checks& checks, Marks& mark) {
    std::printf(
        "\nthe gates (gold, hero's level, party's hit points and their most: least/median/most of the runs "
        "that reach it):\n");
    std::printf("  %-34s %-12s %5s %14s %9s %12s %12s  %s\n", "gate", "act", "runs", "gold", "level", "hit points",
                "most", "");
    for (const Gate& g : gates) {
        // The spread of one figure over the gate's arrivals.
        auto spread = [&g](int Arrival::*figure) {
            std::vector<int> values;
            for (const Arrival* a : g.arrivals) values.push_back(a->*figure);
            return Spread(values);
        };
        const std::string what = g.payment ? route::Say("pay ", g.paragraph, " ", PaymentAt(g.paragraph)->what)
                                           : route::Say("fight ", g.paragraph, " ",
                                                        Cp932ToUtf8(content.MonsterText[g.foe * 10]), "x", g.foes);
        const std::string after = GateOutcome(g, checks, mark);
        std::printf("  %-34s %-12s %5d %14s %9s %12s %12s  %s\n", what.c_str(), g.act.c_str(),
                    static_cast<int>(g.arrivals.size()), spread(&Arrival::gold).c_str(),
                    spread(&Arrival::level).c_str(), spread(&Arrival::hp).c_str(), spread(&Arrival::most).c_str(),
                    after.c_str());
    }
}

void PrintFixedBattlesAgain(const std::vector<Gate>& gates, const Checks& checks, Marks& mark) {
    std::printf(
        "\nthe fixed battles fought again from every run's party (won, fled, died; median hit points lost "
        "of those the party began with):\n");
    std::printf("  %-12s %-12s %5s %7s %7s %7s %6s\n", "fight", "act", "runs", "won", "fled", "died", "lost");
    for (const Gate& g : gates) {
        if (g.payment) continue;
        std::map<char, int> ends;  // W, F, D
        std::vector<int> lost;
        for (const Arrival* a : g.arrivals) {
            ++ends[a->end];
            lost.push_back(a->lostPct);
        }
        std::sort(lost.begin(), lost.end());
        const int k = static_cast<int>(g.arrivals.size());
        const bool deadly = checks.deadly >= 0 && Pct(ends['D'], k) > checks.deadly;
        std::printf("  %-12s %-12s %5d %6.1f%% %6.1f%% %6.1f%% %5d%%%s\n",
                    ("fight " + std::to_string(g.paragraph)).c_str(), g.act.c_str(), k, Pct(ends['W'], k),
                    Pct(ends['F'], k), Pct(ends['D'], k), lost[lost.size() / 2], mark(deadly));
    }
}

// The monster types of the meetings that killed the runs stopped in `area`, as " type:deaths ...".
std::string KillersIn(int area, const std::vector<Run>& runs) {
    std::map<int, int> killers;
    for (const Run& r : runs) {
        if (r.where != "area " + std::to_string(area)) continue;
        std::istringstream foes(r.foes);
        for (std::string group; std::getline(foes, group, '+');) ++killers[std::atoi(group.c_str())];
    }
    std::string held;
    for (const auto& [type, k] : killers) held += " " + std::to_string(type) + ":" + std::to_string(k);
    return held;
}

void PrintAreas(const std::vector<Run>& runs, const Checks& checks, Marks& mark) {
    std::printf("\nthe areas as the runs cross them (runs that stood or fought there, and died in its meetings):\n");
    std::map<int, std::pair<int, int>> areas;
    for (const Run& r : runs)
        for (const auto& [area, died] : r.areas) {
            ++areas[area].first;
            areas[area].second += died ? 1 : 0;
        }
    for (const auto& [area, count] : areas) {
        const bool deadly = checks.deadly >= 0 && Pct(count.second, count.first) > checks.deadly;
        const std::string held = KillersIn(area, runs);
        std::printf("  area %-3d %-24s %5d runs, %4d died (%5.1f%%)%s%s\n", area,
                    Cp932ToUtf8(content.AreaName[area]).c_str(), count.first, count.second,
                    Pct(count.second, count.first), mark(deadly),
                    held.empty() ? "" : ("  the deaths' meetings held types" + held).c_str());
    }
}

// Prints the report of the runs; 3 when a figure lies outside its band, else 0.
int Report(const std::string& file, const std::vector<Run>& runs, bool table, const Checks& checks) {
    Marks mark;
    PrintFinishes(file, runs, checks, mark);
    PrintStops(runs);
    const std::vector<Gate> gates = GatesOf(runs);
    PrintGates(gates, checks, mark);
    if (table) {
        PrintFixedBattlesAgain(gates, checks, mark);
        PrintAreas(runs, checks, mark);
    }
    return mark.outside > 0 ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 200;
    int jobs = 4;
    std::string file;
    bool table = false;
    Checks checks;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--try" && i + 4 < argc) {
            trials.push_back(
                {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4])});
            i += 4;
            continue;
        }
        if (i + 1 >= argc) {
            bad = true;
            break;
        }
        const char* value = argv[++i];
        if (flag == "--seeds") seeds = std::atoi(value);
        else if (flag == "--jobs") jobs = std::atoi(value);
        else if (flag == "--finish") file = value;
        else if (flag == "--table") {
            file = value;
            table = true;
        } else if (flag == "--finish-rate") checks.finishRate = std::atof(value);
        else if (flag == "--deadly") checks.deadly = std::atof(value);
        else if (flag == "--purse") checks.purse = std::atof(value);
        else bad = true;
    }
    for (const Trial& t : trials)
        if (t.type < 1 || t.type >= static_cast<int>(content.MonsterHP.Size())) bad = true;
    if (bad || file.empty() || seeds < 1 || jobs < 1) {
        std::fprintf(stderr,
                     "usage: balance --finish DRAFT [--seeds N] [--jobs J] [--try TYPE HP STR AGI]...\n"
                     "       balance --table DRAFT [--seeds N] [--jobs J] [--try ...] [--finish-rate PCT]\n"
                     "               [--deadly PCT] [--purse PCT]\n");
        return 2;
    }
    const auto route = ReadRoute(file);
    if (!route) return 1;
    const std::vector<Run> runs = PlayRuns(*route, seeds, jobs, table);
    if (static_cast<int>(runs.size()) != seeds) {
        std::fprintf(stderr, "balance: %d of %d runs came back\n", static_cast<int>(runs.size()), seeds);
        return 1;
    }
    for (const Trial& t : trials)
        std::printf("# tried: type %d with hit points %d, strength %d, agility %d\n", t.type, t.hp, t.strength,
                    t.agility);
    // The area names are read from the game's content.
    LoadGameContent();
    return Report(file, runs, table, checks);
}
