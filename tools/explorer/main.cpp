// The story explorer's command: explores the story (see explorer.h), prints
// the report, writes the routes it found, and compares its findings with a
// list of known ones.
//
//   explorer [--states N] [--flag F=V]... [--give ITEMxN]... [--enter P]
//            [--routes DIR] [--known FILE] [--progress]
//
// --flag, --give and --enter set the story by hand (a place deep in the
// story) and enter paragraph P.
// --routes writes a route file for every ending reached and every soft-lock
// (ending-2650.route, soft-lock-624-gold.route), each playable by the route
// player. --known compares the findings, one line each, with the file's
// lines ('#' starts a comment): the command fails on a finding the file does
// not list, on a listed finding that is gone (the list only shrinks) and on
// an ending not reached.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/explorer/explorer.h"
#include "tools/explorer/goal.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: explorer [--states N] [--flag F=V] [--give ITEMxN] [--enter P] [--routes DIR]\n"
                 "                [--known FILE] [--progress]\n"
                 "       explorer --judge --walkthrough ROUTE[:DRAFT]... [--random N] [--around DEPTH]\n"
                 "                [--most-actions N] [--least-actions N] [--search-states N]\n"
                 "                [--milestone-states N] [--no-prune]\n"
                 "                [--part K/N]\n"
                 "                [--soft-locks FILE] [--losses FILE] [--no-losses] [--never-shown]\n"
                 "                [--shown-out FILE] [--shown-in FILE]... [--least-milestones N] [--least-random N]\n"
                 "                [--play ROUTE]... [--no-walkthrough-losses]\n"
                 "                [--loss-walks N] [--draft-milestones-only] [--progress]\n"
                 "                [--orders] [--park P[:Q],P[:Q]...] [--order-states N] [--seeks N] [--seek-states N]\n"
                 "                [--seek-again-states N]\n"
                 "                [--real-run ROUTE]...\n");
    return 2;
}

// The known findings of a file: its lines, comments and blanks left out.
std::set<std::string> KnownFindings(const std::string& text) {
    std::set<std::string> known;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (const std::string finding = route::Trim(line); !finding.empty()) known.insert(finding);
    }
    return known;
}

// Reads a walkthrough or play argument: ROUTE, or ROUTE:DRAFT (the draft's
// flag lines give the milestones); false with the error printed.
bool ReadWalkthrough(const std::string& v, bool withDraft, explorer::SweepOptions::Walkthrough& walk) {
    const auto colon = withDraft ? v.find(':') : std::string::npos;
    const std::string route = v.substr(0, colon);
    walk.name = std::filesystem::path(route).filename().string();
    std::string error;
    if (!route::ReadFileText(route, walk.route, &error) ||
        (colon != std::string::npos && !route::ReadFileText(v.substr(colon + 1), walk.draft, &error))) {
        std::fprintf(stderr, "explorer: %s\n", error.c_str());
        return false;
    }
    return true;
}

// "A<sep>B" as (A, B) ("57=1", "29x1", "3/40"); B is `otherwise` where there is no `sep`.
std::pair<int, int> TwoNumbers(const std::string& v, char sep, int otherwise) {
    const std::size_t at = v.find(sep);
    return {std::atoi(v.c_str()), at == std::string::npos ? otherwise : std::atoi(v.c_str() + at + 1)};
}

// Places made for in turn: "P[:Q],P[:Q]...".
std::vector<explorer::SweepOptions::Stop> ParseStops(const std::string& v) {
    std::vector<explorer::SweepOptions::Stop> stops;
    for (std::size_t at = 0; at < v.size();) {
        const std::size_t comma = std::min(v.find(',', at), v.size());
        const auto [place, to] = TwoNumbers(v.substr(at, comma - at), ':', -1);
        stops.push_back({place, to});
        at = comma + 1;
    }
    return stops;
}

// The judge's floors: the milestones and the random states it must find the
// ending from at least.
struct Floors {
    int milestones = 0, random = 0;
};

// The judge's switches that take no value; false when `arg` is none of them.
bool JudgeSwitch(const std::string& arg, explorer::SweepOptions& options) {
    if (arg == "--progress") options.progress = true;
    else if (arg == "--no-losses") options.losses = false;
    else if (arg == "--no-walkthrough-losses") options.walkthroughLosses = false;
    else if (arg == "--no-prune") options.bounds.prune = false;
    else if (arg == "--draft-milestones-only") options.milestonesOnTheWay = false;
    else if (arg == "--never-shown") options.listNeverShown = true;
    else if (arg == "--orders") options.orders = true;
    else return false;
    return true;
}

// The judge's options that take a value: 0 taken, 1 not one of them, 2 a
// usage error (reported), 3 a file not read (reported).
int JudgeValue(const std::string& arg, const std::string& v, explorer::SweepOptions& options, Floors& floors) {
    if (arg == "--walkthrough" || arg == "--play" || arg == "--real-run") {
        explorer::SweepOptions::Walkthrough walk;
        if (!ReadWalkthrough(v, arg == "--walkthrough", walk)) return 3;
        (arg == "--walkthrough" ? options.walkthroughs
         : arg == "--play"      ? options.plays
                                : options.realRuns)
            .push_back(walk);
    } else if (arg == "--random") options.randomStates = std::atoi(v.c_str());
    else if (arg == "--around") options.aroundDepth = std::atoi(v.c_str());
    else if (arg == "--most-actions") options.mostRandomActions = std::max(1, std::atoi(v.c_str()));
    else if (arg == "--least-actions") options.leastFromMilestone = std::max(1, std::atoi(v.c_str()));
    else if (arg == "--loss-walks") options.lossWalks = std::max(0, std::atoi(v.c_str()));
    else if (arg == "--park") options.park = ParseStops(v);
    else if (arg == "--order-states") options.orderStates = std::max(1L, std::atol(v.c_str()));
    else if (arg == "--seeks") options.seeks = std::max(0, std::atoi(v.c_str()));
    else if (arg == "--seek-states") options.seekStates = std::max(1L, std::atol(v.c_str()));
    else if (arg == "--seek-again-states") options.seekAgainStates = std::max(0L, std::atol(v.c_str()));
    else if (arg == "--search-states") options.bounds.states = std::atol(v.c_str());
    else if (arg == "--milestone-states") options.milestoneStates = std::max(0L, std::atol(v.c_str()));
    else if (arg == "--soft-locks") options.softLockFile = v;
    else if (arg == "--losses") options.lossFile = v;
    else if (arg == "--shown-out") options.shownOut = v;
    else if (arg == "--least-milestones") floors.milestones = std::max(0, std::atoi(v.c_str()));
    else if (arg == "--least-random") floors.random = std::max(0, std::atoi(v.c_str()));
    else if (arg == "--shown-in") options.shownIn.push_back(v);
    else if (arg == "--part") {
        const auto [part, parts] = TwoNumbers(v, '/', 1);
        options.part = part;
        options.parts = std::max(1, parts);
        if (options.part < 0 || options.part >= options.parts) return 2;
    } else return 1;
    return 0;
}

// Runs one of the explorer's two searches (`run`: the judge's sweep or the
// search over every way) and prints its report; false with the error printed.
template <typename Options, typename Report>
bool RunAndPrint(bool (*run)(const Options&, Report&, std::string*), std::string (*format)(const Report&),
                 const Options& options, Report& report) {
    std::string error;
    if (!run(options, report, &error)) {
        std::fprintf(stderr, "explorer: %s\n", error.c_str());
        return false;
    }
    std::printf("%s", format(report).c_str());
    return true;
}

// The judge's verdict on its report: 1 on a soft-lock, on a loss no label
// or page announces, and on fewer milestones or random states decided than
// its floors. A state left undecided is the bounds', not the story's; but a
// judge that decides less than its floor, counted in states a search may
// find and so the same on any machine, has judged less than it stands for.
int JudgeStatus(const explorer::SweepReport& report, const Floors& floors) {
    int status = 0;
    if (!report.softLocks.empty()) {
        std::printf("FAIL: %zu soft-locks\n", report.softLocks.size());
        status = 1;
    }
    const std::vector<std::string> losses = explorer::LossLines(report);
    if (!losses.empty()) {
        std::printf("FAIL: %zu losses no label or page announces\n", losses.size());
        for (const std::string& line : losses) std::printf("  %s\n", line.c_str());
        status = 1;
    }
    if (report.milestonesReachable < floors.milestones) {
        std::printf("FAIL: the ending was found from %d of %d milestones, fewer than its floor of %d\n",
                    report.milestonesReachable, report.milestones, floors.milestones);
        status = 1;
    }
    if (report.randomReachable < floors.random) {
        std::printf("FAIL: the ending was found from %d of %d random states, fewer than its floor of %d\n",
                    report.randomReachable, report.random, floors.random);
        status = 1;
    }
    return status;
}

// The soft-lock and loss judge's command (--judge): see goal.h. It fails
// on a soft-lock, on an unannounced loss and when the searches find the
// ending from fewer milestones or random states than --least-milestones and
// --least-random ask.
int Judge(int argc, char** argv) {
    explorer::SweepOptions options;
    Floors floors;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (JudgeSwitch(arg, options)) continue;
        if (i + 1 >= argc) return Usage();
        const int taken = JudgeValue(arg, argv[++i], options, floors);
        if (taken == 3) return 2;
        if (taken != 0) return Usage();
    }
    explorer::SweepReport report;
    if (!RunAndPrint(&explorer::Sweep, &explorer::FormatSweep, options, report)) return 1;
    return JudgeStatus(report, floors);
}

// The explorer's options from the command line: 0 read, else the exit status.
int ParseExplore(int argc, char** argv, explorer::Options& options, std::string& routesDir, std::string& knownFile) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--progress") {
            options.progress = true;
            continue;
        }
        if ((v = value()) == nullptr) return Usage();
        if (arg == "--states") options.maxStates = std::atol(v);
        else if (arg == "--routes") routesDir = v;
        else if (arg == "--enter") options.enter = std::atoi(v);
        else if (arg == "--flag") options.setFlags.push_back(TwoNumbers(v, '=', 1));
        else if (arg == "--give") options.giveItems.push_back(TwoNumbers(v, 'x', 1));
        else if (arg == "--known") knownFile = v;
        else return Usage();
    }
    return 0;
}

// A route file for every ending reached and every soft-lock, in `routesDir`.
void WriteRoutes(const explorer::Options& options, const explorer::Report& report, const std::string& routesDir) {
    std::filesystem::create_directories(routesDir);
    const std::string setUp = explorer::DescribeSetUp(options);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(routesDir) / name)
            << (setUp.empty() ? "" : "# The story was " + setUp + " after these steps:\n") << text;
    };
    for (const auto& [ending, steps] : report.endings)
        write("ending-" + std::to_string(ending) + ".route",
              explorer::FormatRoute(
                  steps, "The shortest way the explorer found to the ending " + std::to_string(ending) + "."));
    for (const explorer::SoftLock& lock : report.softLocks)
        write("soft-lock-" + std::to_string(lock.anchor) + "-" + explorer::LockKindName(lock.kind) + ".route",
              explorer::FormatRoute(lock.route, "Into the soft-lock of " + std::to_string(lock.anchor) + " (" +
                                                    explorer::LockKindName(lock.kind) + "): " + lock.reason));
    std::printf("Routes written to %s\n", routesDir.c_str());
}

// The findings against the known ones of `knownFile`: 1 on a new finding or
// a known one gone, 2 when the file is not read.
int CompareWithKnown(const explorer::Report& report, const std::string& knownFile) {
    std::string text, error;
    if (!route::ReadFileText(knownFile, text, &error)) {
        std::fprintf(stderr, "explorer: %s\n", error.c_str());
        return 2;
    }
    const std::set<std::string> known = KnownFindings(text);
    // A search cut at its bounds proves no ending unreachable and no value
    // never given: those lines are printed above but not judged; the
    // story's reachability check and the walkthroughs judge them.
    const bool bounded = report.cutByTotal > 0;
    auto judged = [bounded](const std::string& line) {
        return !bounded || (line.rfind("unreachable ending", 0) != 0 && line.rfind("never given", 0) != 0);
    };
    int status = 0;
    std::set<std::string> found;
    for (const std::string& line : explorer::FindingLines(report)) {
        if (!judged(line)) continue;
        found.insert(line);
        if (!known.count(line)) {
            std::printf("FAIL: a new finding: %s\n", line.c_str());
            status = 1;
        }
    }
    for (const std::string& line : known)
        if (!found.count(line)) {
            std::printf("FAIL: a known finding is gone (remove it from %s): %s\n", knownFile.c_str(), line.c_str());
            status = 1;
        }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--judge") return Judge(argc, argv);
    explorer::Options options;
    std::string routesDir, knownFile;
    if (const int status = ParseExplore(argc, argv, options, routesDir, knownFile); status != 0) return status;

    explorer::Report report;
    if (!RunAndPrint(&explorer::Explore, &explorer::FormatReport, options, report)) return 1;
    std::printf("Findings, one line each\n");
    for (const std::string& line : explorer::FindingLines(report)) std::printf("  %s\n", line.c_str());
    if (!routesDir.empty()) WriteRoutes(options, report, routesDir);

    if (!knownFile.empty()) return CompareWithKnown(report, knownFile);
    int status = 0;
    for (int e : options.endings)
        if (!report.endings.count(e)) {
            std::printf("FAIL: the ending %d was not reached\n", e);
            status = 1;
        }
    return status;
}
