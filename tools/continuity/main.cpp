// continuity: every page the game shows held to what its record declares it
// presupposes (see tools/continuity/continuity.h and tools/story/facts.h).
//
//   continuity --route R1.route --route R2.route ...   the routes played from the title
//              [--around D]          every action around each milestone of a calm route, D deep (1)
//              [--random N]          random walks from the milestones (100)
//              [--random-title N]    random walks from a new game's first page (50)
//              [--most-actions N]    a random walk's length at most (40)
//              [--seed S]            the walks' dice (1)
//              [--monkey K]          the monkey's games, seeds 1..K (0)
//              [--monkey-events N]   events of each (3000)
//              [--facts]             prints the facts table and stops
//              [--words]             also lists every record that uses a fact's words, with what
//                                    held where it was shown (a writer's aid)
//              [--pages FILE]        writes every page shown, with the clock, the weather and the
//                                    party it was shown with, and its text and labels, for a reader
//              [--progress]
//
// Prints the figures and every finding; exits 0 when nothing was found, 1 on
// a finding, 2 when a route does not play.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tools/continuity/continuity.h"
#include "tools/story/facts.h"

int main(int argc, char** argv) {
    continuity::Options options;
    bool words = false;
    const std::map<std::string, bool*> switches = {{"--progress", &options.progress}, {"--words", &words}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (const auto on = switches.find(arg); on != switches.end()) {
            *on->second = true;
            continue;
        }
        if (arg == "--facts") {
            for (const continuity::Fact& f : continuity::Facts())
                std::printf("%-22.*s %-40.*s %.*s\n", static_cast<int>(f.name.size()), f.name.data(),
                            static_cast<int>(f.words.size()), f.words.data(), static_cast<int>(f.meaning.size()),
                            f.meaning.data());
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "continuity: %s needs a value\n", arg.c_str());
            return 2;
        }
        const char* value = argv[++i];
        const long number = std::strtol(value, nullptr, 10);
        if (arg == "--route") options.routes.emplace_back(value);
        else if (arg == "--around") options.aroundDepth = static_cast<int>(number);
        else if (arg == "--random") options.randomFromMilestones = static_cast<int>(number);
        else if (arg == "--random-title") options.randomFromTitle = static_cast<int>(number);
        else if (arg == "--most-actions") options.mostRandomActions = static_cast<int>(number);
        else if (arg == "--seed") options.seed = static_cast<std::uint32_t>(number);
        else if (arg == "--monkey") options.monkeySeeds = static_cast<int>(number);
        else if (arg == "--monkey-events") options.monkeyEvents = number;
        else if (arg == "--pages") options.pagesOut = value;
        else {
            std::fprintf(stderr, "continuity: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    continuity::Report report;
    std::string error;
    if (!continuity::Run(options, report, &error)) {
        std::fprintf(stderr, "continuity: %s\n", error.c_str());
        return 2;
    }
    if (words) std::fputs(continuity::FormatWordsSeen(report).c_str(), stdout);
    std::fputs(continuity::FormatReport(report).c_str(), stdout);
    return report.Passed() ? 0 : 1;
}
