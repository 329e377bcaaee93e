// Writes a route file from a draft: the draft is a route whose steps may
// also say where to go next,
//
//   go 739                      the shortest way by the story's choices to 739
//   until deadline 12           rest where the party stands until 12 o'clock of
//                               the day of the pending appointment
//   until 17                    rest where the party stands until 17 o'clock
//   avoid 200 201               no way through these paragraphs from here on
//
// and the tool plays it on the headless game, choosing at every page the
// first choice of a shortest way through the paragraph graph (again after
// every step, since the story's bodies send the party elsewhere), and prints
// the route with every click written out.
//
//   routefind DRAFT > ROUTE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/state.h"
#include "content/content.h"
#include "story/event_script.h"
#include "story/events/event_body.h"
#include "story/events/services.h"
#include "tools/routes/route_play.h"

namespace {

// The party rests wherever it may while below this share of its hit points.
constexpr int kRestBelow = 90;

// The paragraphs a body may send the party on to from `p` (whether it does
// depends on the story so far: the walk finds out).
std::vector<int> Redirects(int p) {
    std::vector<int> out;
    for (const EventBody& body : GameEventBodies())
        if (body.key == p)
            for (int t : body.redirects)
                if (t != 0) out.push_back(t);
    return out;
}

// The shops' lists, the inns' rooms and the counters: their ways out lead
// back to the place they were entered from, whatever the graph says.
bool IsService(int p) {
    for (int s : {50, 51, 52, 53, 270, 281, 285, 290, 361, 365})
        if (p == s) return true;
    return false;
}

// The party's gold coins (the guest's too).
int GoldCarried(int only = 0) {
    int gold = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
        if (only == 0 || m == only)
            for (int row = 0; row < kBagRows; ++row)
                if (game.Inventory[kInvItem][row][m] == kGoldCoins) gold += game.Inventory[kInvCount][row][m];
    return gold;
}

// A way that a body's redirect would take, found not to fire now.
struct Blocked {
    int from, to;
};

// A shortest way from the shown paragraph to `goal` through the choices of
// the paragraph records and the ways the bodies may lead (less the blocked
// ones); empty when there is none. The shops' and inns' chains are left out:
// their ways out lead back only to the place they were entered from.
std::vector<int> WayTowards(int from, int goal, const std::vector<int>& avoid, const std::vector<Blocked>& blocked) {
    std::vector<int> prev(10000, -1);
    std::deque<int> queue{from};
    prev[from] = from;
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop_front();
        if (p == goal) break;
        const int rec = content.gopr[p];
        if (rec == 0 && p != 0) continue;  // paragraph 0 is record 0
        std::vector<int> next;
        for (int c = 1; c <= 8; ++c) next.push_back(content.ChoiceTarget[c][rec]);
        // The first step is a choice of the shown page (a body's way only follows it).
        if (p != from)
            for (int t : Redirects(p)) {
                bool off = false;
                for (const Blocked& b : blocked) off = off || (b.from == p && b.to == t);
                if (!off) next.push_back(t);
            }
        for (const int t : next) {
            if (t <= 0 || t >= 10000 || prev[t] != -1 || IsService(t)) continue;
            bool avoided = false;
            for (int a : avoid) avoided = avoided || a == t;
            if (avoided && t != goal) continue;
            prev[t] = p;
            queue.push_back(t);
        }
    }
    if (prev[goal] == -1) return {};
    std::vector<int> way{goal};
    while (way.back() != from) way.push_back(prev[way.back()]);
    return {way.rbegin(), way.rend()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: routefind DRAFT > ROUTE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    route::Player player;
    std::string error;
    if (!player.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<int> avoid;
    std::istringstream lines(text.str());
    std::string line;
    int number = 0;
    int status = 0;
    while (status == 0 && std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "avoid") {
            for (int p; words >> p;) avoid.push_back(p);
            continue;
        }
        if (verb == "until") {
            // until deadline H: rest on the shown page until H o'clock of the
            // day of the pending appointment (the tournament, the auction);
            // until H: rest until the clock next shows H o'clock.
            std::string what;
            int hour = 0;
            words >> what;
            if (what == "deadline") words >> hour;
            else hour = std::atoi(what.c_str());
            auto minutes = [](const ClockValue& c, int h, int m) {
                return ((c[kClockMonth] * 31 + c[kClockDay]) * 24 + h) * 60 + m;
            };
            int target = minutes(game.Deadline, hour, 0);
            if (what != "deadline") {
                target = minutes(game.GameClock, hour, 0);
                if (game.GameClock[kClockHour] >= hour) target += 24 * 60;
            }
            for (int rests = 0; rests < 100; ++rests) {
                const int left =
                    target - minutes(game.GameClock, game.GameClock[kClockHour], game.GameClock[kClockMinute]);
                if (left < 30) break;
                route::Step r;
                r.kind = route::StepKind::kRest;
                r.at = game.pr;
                r.value = left >= 120 ? 12 : left >= 60 ? 6 : 3;
                std::printf("%s\n", route::FormatStep(r).c_str());
                if (!player.Play(r, &error)) {
                    std::fprintf(stderr, "line %d: %s\n", number, error.c_str());
                    status = 1;
                    break;
                }
            }
            continue;
        }
        if (verb != "go") {
            std::vector<route::Step> steps;
            if (!route::ParseRoute(line, steps, &error)) {
                std::fprintf(stderr, "line %d: %s\n", number, error.c_str());
                return 1;
            }
            std::printf("%s\n", line.c_str());
            for (route::Step& s : steps) {
                s.line = number;
                if (!player.Play(s, &error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    status = 1;
                }
            }
            continue;
        }
        int goal = 0;
        words >> goal;
        std::vector<Blocked> blocked;
        std::vector<int> passed = avoid;
        for (int guard = 0; guard < 400 && game.pr != goal; ++guard) {
            // Rest where the page allows it until the party is whole again.
            for (int rests = 0; rests < 12 && route::Player::HealthPercent() < kRestBelow &&
                                game.ChoiceMenu[RestChoice] >= 1 && game.ChoiceMenu[RestChoice] <= 9;
                 ++rests) {
                route::Step r;
                r.kind = route::StepKind::kRest;
                r.at = game.pr;
                r.value = 12;
                std::printf("%s\n", route::FormatStep(r).c_str());
                if (!player.Play(r, &error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    status = 1;
                    break;
                }
            }
            const std::vector<int> way = WayTowards(game.pr, goal, passed, blocked);
            const int next = way.size() >= 2 ? way[1] : 0;
            if (next == 0) {
                std::fprintf(stderr, "line %d: no way from %d to %d\n", number, game.pr, goal);
                status = 1;
                break;
            }
            route::Step s;
            s.kind = route::StepKind::kChoice;
            s.line = number;
            s.at = game.pr;
            s.value = next;
            s.label = route::Player::ChoiceLabel(next);
            std::printf("%s\n", route::FormatStep(s).c_str());
            std::fflush(stdout);
            if (!player.Play(s, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                status = 1;
                break;
            }
            if (game.pr != next) std::printf("# %d sent the party on to %d\n", next, game.pr);
            // The way counted on a redirect that did not come: not again on this leg.
            if (game.pr == next && way.size() >= 3 && route::Player::ChoiceSlot(way[2]) == 0)
                blocked.push_back({next, way[2]});
            // A body sent the party off the way (not back to the page it came
            // from, where a counting body may send it on later): the page
            // passes the party on now, so no way of this leg runs through it.
            if (game.pr != next && game.pr != way[0] && next != goal &&
                std::find(way.begin() + 2, way.end(), game.pr) == way.end())
                passed.push_back(next);
            std::fprintf(stderr, "  at %d: hit points %d%%, rest entry %d, won %d, gold %d, day %d %02d:%02d\n",
                         game.pr, route::Player::HealthPercent(), game.ChoiceMenu[RestChoice],
                         player.RandomBattlesWon(), GoldCarried(), game.GameClock[kClockDay],
                         game.GameClock[kClockHour], game.GameClock[kClockMinute]);
            if (game.PartySize > 1) {
                std::fprintf(stderr, "    gold by member:");
                for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) std::fprintf(stderr, " %d", GoldCarried(m));
                std::fprintf(stderr, "; selected %d\n", screen.SelectedMember);
            }
        }
        if (status == 0 && game.pr != goal) {
            std::fprintf(stderr, "line %d: %d not reached (at %d)\n", number, goal, game.pr);
            status = 1;
        }
    }
    for (int p : player.FixedBattlesWon()) std::fprintf(stderr, "won %d\n", p);
    std::fprintf(stderr, "random battles won %d; party %d; at %d; day %d %02d:%02d\n", player.RandomBattlesWon(),
                 game.PartySize, game.pr, game.GameClock[kClockDay], game.GameClock[kClockHour],
                 game.GameClock[kClockMinute]);
    if (player.Real())
        std::fprintf(stderr,
                     "real policy: %d training steps, %d rests waiting, %d goods bought, %d pieces put on, %d pieces "
                     "of loot taken, %d sold for %d gold\n",
                     player.TrainingSteps(), player.WaitRests(), player.Bought(), player.PutOn(), player.LootTaken(),
                     player.Sold(), player.GoldFromSales());
    for (int m = 1; m <= game.PartySize; ++m) {
        std::fprintf(stderr, "member %d: level %d, hit points %d/%d, hunger %d, fatigue %d, bag", m,
                     game.MemberLevel[m], game.CombatantHP[m], game.CombatantMaxHP[m], game.CombatantHunger[m],
                     game.CombatantFatigue[m]);
        for (int row = 0; row < kBagRows; ++row)
            if (game.Inventory[kInvItem][row][m] != 0)
                std::fprintf(stderr, " %dx%d", game.Inventory[kInvItem][row][m], game.Inventory[kInvCount][row][m]);
        std::fprintf(stderr, "\n");
    }
    player.Stop();
    return status;
}
