// The monkey's long runs: the headless game played at random for as many
// events as asked, over one or more seeds, or one failing game replayed.
//
//   monkey --seed 7 --events 1000000        one long run
//   monkey --seed 1 --seeds 8 --events 50000  eight runs, seeds 1..8
//   monkey --anywhere 1 --game-events 200 --seeds 8 --events 100000
//                                            games of 200 events, each starting somewhere in the story
//   monkey --replay "seed=123 c10,20 k13 ..."  the line a failure printed
//   monkey --replay-file trail.txt
//
// Prints what the runs reached (screens, paragraphs, games, trap checks) and
// exits with 1 at the first failure, after printing its replay line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "tools/monkey/monkey.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: monkey [--seed N] [--seeds K] [--events N] [--trace 1] [--anywhere 1] [--game-events N]\n"
                 "       monkey --replay LINE | --replay-file FILE\n");
    return 2;
}

void PrintReach(const monkey::Report& r) {
    std::printf("%ld events, %ld games, %ld trap checks, %zu screens, %zu paragraphs\n", r.events, r.games,
                r.trapChecks, r.screens.size(), r.paragraphs.size());
    std::printf("screens:");
    for (const auto& [tit, n] : r.screens) std::printf(" %d:%ld", tit, n);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    monkey::Options options;
    options.pictureDir = GAME_PICTURE_DIR;
    options.printProgress = true;
    long seeds = 1;
    std::optional<std::string> replay;  // a replay line given (a file's whole text)
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return Usage();
        ++i;
        if (arg == "--seed") options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (arg == "--seeds") seeds = std::strtol(value, nullptr, 10);
        else if (arg == "--events") options.events = std::strtol(value, nullptr, 10);
        else if (arg == "--trace") options.trace = std::string(value) == "1";
        else if (arg == "--anywhere") options.startAnywhere = std::string(value) == "1";
        else if (arg == "--game-events") options.eventsPerGame = std::strtol(value, nullptr, 10);
        else if (arg == "--replay") replay = value;
        else if (arg == "--replay-file") {
            std::ifstream in(value);
            if (!in) {
                std::fprintf(stderr, "monkey: cannot read %s\n", value);
                return 2;
            }
            std::stringstream all;
            all << in.rdbuf();
            replay = all.str();
        } else return Usage();
    }

    if (replay) {
        std::uint32_t gameSeed = 0;
        std::vector<monkey::Event> events;
        if (!monkey::ParseTrail(*replay, gameSeed, events, &options.startParagraph)) {
            std::fprintf(stderr, "monkey: not a replay line\n");
            return 2;
        }
        const monkey::Report r = monkey::Replay(gameSeed, events, options);
        PrintReach(r);
        if (r.failed) {
            std::printf("FAILED: %s\n", r.failure.c_str());
            return 1;
        }
        std::printf("the replay passes\n");
        return 0;
    }

    std::set<int> paragraphs;  // over every run
    for (long k = 0; k < seeds; ++k) {
        monkey::Options run = options;
        run.seed = options.seed + static_cast<std::uint32_t>(k);
        std::printf("seed %u:\n", run.seed);
        const monkey::Report r = monkey::Run(run);
        PrintReach(r);
        for (const auto& [pr, n] : r.paragraphs) paragraphs.insert(pr);
        std::printf("paragraphs reached so far over every run: %zu\n", paragraphs.size());
        std::fflush(stdout);
        if (r.failed) {
            std::printf("FAILED: %s\nMONKEY REPLAY: %s\n", r.failure.c_str(), r.replay.c_str());
            return 1;
        }
    }
    return 0;
}
