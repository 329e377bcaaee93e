// pagestates: for each paragraph, the states the walkthroughs show it in.
//
//   pagestates ROUTE...        (e.g. tests/tools/routes/*.route)
//
// Plays every route file on the headless game with the route player and,
// after each step, notes the paragraph the party stands in with the hour, the
// weather, the party (its size and members) and the story flags. For each
// paragraph shown it then prints the hours and weathers it was read at, the
// parties that read it and the flags whose value differed between its visits,
// so that a writer sees which states a page must hold for. The walkthroughs
// are one player's ways through the story, not every way: a state they never
// show may still happen.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "tools/routes/route_play.h"

namespace {

constexpr int kFlags = 500;

struct Visit {
    int hour = 0;
    int weather = 0;
    std::string party;  // the members' names, UTF-8
    std::vector<std::int16_t> flags;
};

std::string Party() {
    std::string names;
    const int size = game.PartySize;
    for (int slot = 1; slot <= size; ++slot) {
        if (!names.empty()) names += "・";
        names += Cp932ToUtf8(game.CombatantName[slot]);
    }
    return std::to_string(size) + " (" + names + ")";
}

Visit Note() {
    Visit v;
    v.hour = game.GameClock[kClockHour];
    v.weather = game.WeatherNow;
    v.party = Party();
    v.flags.resize(kFlags + 1);
    for (int f = 1; f <= kFlags; ++f) v.flags[f] = game.StoryFlag[f];
    return v;
}

bool PlayRoute(const std::string& path, std::map<int, std::vector<Visit>>& visits) {
    std::vector<route::Step> steps;
    std::string error;
    if (!route::ReadRouteFile(path, steps, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    route::Player player;
    if (!player.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    int last = -1;
    for (const route::Step& s : steps) {
        if (!player.Play(s, &error)) {
            std::fprintf(stderr, "%s: line %d: %s\n", path.c_str(), s.line, error.c_str());
            player.Stop();
            return false;
        }
        // A page is noted once per arrival, not at every step taken on it.
        if (game.pr != last || s.kind == route::StepKind::kChoice) visits[game.pr].push_back(Note());
        last = game.pr;
    }
    player.Stop();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pagestates ROUTE...\n");
        return 2;
    }
    std::map<int, std::vector<Visit>> visits;
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (!PlayRoute(argv[i], visits)) status = 1;
    for (const auto& [paragraph, list] : visits) {
        std::set<int> hours, weathers;
        std::set<std::string> parties;
        std::set<int> differing;
        for (const Visit& v : list) {
            hours.insert(v.hour);
            weathers.insert(v.weather);
            parties.insert(v.party);
            for (int f = 1; f <= kFlags; ++f)
                if (v.flags[f] != list.front().flags[f]) differing.insert(f);
        }
        std::printf("== %d: %zu visits\n  hours:", paragraph, list.size());
        for (int h : hours) std::printf(" %d", h);
        std::printf("\n  weather (1 clear .. 6 thunderstorm):");
        for (int w : weathers) std::printf(" %d", w);
        std::printf("\n");
        for (const std::string& p : parties) std::printf("  party %s\n", p.c_str());
        if (!differing.empty()) {
            std::printf("  flags that differ between visits:");
            for (int f : differing) std::printf(" %d", f);
            std::printf("\n");
        }
    }
    return status;
}
