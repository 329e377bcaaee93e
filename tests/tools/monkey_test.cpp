// The monkey over the whole headless game: a few seeds, a bounded number of
// events each (the tools' monkey runs millions), and the replays of the
// faults it found, each kept as a case that must now pass.
#include "tools/monkey/monkey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

constexpr long kEventsPerSeed = 300;

monkey::Options OptionsFor(std::uint32_t seed) {
    monkey::Options options;
    options.seed = seed;
    options.events = kEventsPerSeed;
    options.pictureDir = GAME_PICTURE_DIR;
    options.trapCheckEvery = 100;  // a few checks in each short run
    return options;
}

std::string Explain(const monkey::Report& r) {
    return r.failure + "\nMONKEY REPLAY: " + r.replay +
           "\n(replay it with: tools/monkey --replay-file <a file holding the line above>)";
}

class MonkeySeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(MonkeySeed, PlaysWithoutCrashTrapOrBrokenState) {
    const monkey::Report r = monkey::Run(OptionsFor(GetParam()));
    EXPECT_FALSE(r.failed) << Explain(r);
    EXPECT_EQ(r.events, kEventsPerSeed);
    // The run went beyond the title: it reached the story and more screens.
    EXPECT_GT(r.screens.size(), 3u);
    EXPECT_GT(r.paragraphs.size(), 3u);
    EXPECT_GT(r.trapChecks, 0);  // new games restart the schedule
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// A title whose clicks do nothing: the monkey finds the trap and says so,
// with a replay line that fails the same way.
TEST(MonkeyTrap, ATitleThatIgnoresEveryClickIsATrap) {
    monkey::Options options = OptionsFor(11);
    options.events = 400;
    options.afterStart = [] {
        static const ScreenRow deaf{kTitle, +[](platform::Surface&) {}, +[] {}, ScreenLayout::kFullPage};
        InstallScreenRows({&deaf, 1});
    };
    const monkey::Report r = monkey::Run(options);
    ASSERT_TRUE(r.failed);
    EXPECT_NE(r.failure.find("a trap"), std::string::npos) << r.failure;
    std::uint32_t seed = 0;
    std::vector<monkey::Event> events;
    ASSERT_TRUE(monkey::ParseTrail(r.replay, seed, events));
    const monkey::Report again = monkey::Replay(seed, events, options);
    EXPECT_TRUE(again.failed);
    EXPECT_EQ(again.failure, r.failure);
}

// The trap check also runs on a schedule, not only after a quiet spell: a
// trap whose other events (keys, the music's notice) keep changing something
// is found all the same; without the schedule it is not.
TEST(MonkeyTrap, TheScheduledCheckFindsATrapThatIsNeverQuiet) {
    for (const int every : {50, 0}) {
        monkey::Options options = OptionsFor(11);
        options.events = 200;
        options.quietBeforeTrapCheck = 1000000;
        options.trapCheckEvery = every;
        options.afterStart = [] {
            static const ScreenRow deaf{kTitle, +[](platform::Surface&) {}, +[] {}, ScreenLayout::kFullPage};
            InstallScreenRows({&deaf, 1});
        };
        const monkey::Report r = monkey::Run(options);
        EXPECT_EQ(r.failed, every != 0) << "every " << every << ": " << r.failure;
        if (every != 0) {
            EXPECT_NE(r.failure.find("a trap"), std::string::npos) << r.failure;
        }
    }
}

TEST(MonkeyTrail, FormatsAndParsesEveryKindOfEvent) {
    using monkey::Event;
    const std::vector<Event> events = {{Event::kClick, 12, 700}, {Event::kKey, 13, 0},  {Event::kMusicDone, 0, 0},
                                       {Event::kBurst, 2, 0},    {Event::kClick, 0, 0}, {Event::kKey, -1, 0},
                                       {Event::kEscape, 0, 0},   {Event::kClose, 0, 0}};
    const std::string line = monkey::FormatTrail(4242, events);
    EXPECT_EQ(line, "seed=4242 c12,700 k13 m b2 c0,0 k-1 e q");
    std::uint32_t seed = 0;
    std::vector<Event> back;
    ASSERT_TRUE(monkey::ParseTrail("MONKEY REPLAY: " + line, seed, back));
    EXPECT_EQ(seed, 4242u);
    EXPECT_EQ(monkey::FormatTrail(seed, back), line);
    for (const char* bad : {"", "c1,2", "seed=1 c1", "seed=1 x", "seed=1 b1", "seed=1 m2", "seed=x"})
        EXPECT_FALSE(monkey::ParseTrail(bad, seed, back)) << bad;
}

}  // namespace
