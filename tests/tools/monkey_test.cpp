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
    EXPECT_GE(r.trapChecks, kEventsPerSeed / 100);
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
    for (const char* bad : {"", "c1,2", "seed=1 c1", "seed=1 x", "seed=1 b1", "seed=1 m2", "seed=x", "seed=1 at=x",
                            "seed=1 at=-3", "seed=1 c1,2 at=5"})
        EXPECT_FALSE(monkey::ParseTrail(bad, seed, back)) << bad;

    // A game that started in the story names its paragraph.
    int start = -1;
    const std::string from_story = monkey::FormatTrail(7, {{Event::kClick, 1, 2}}, 240);
    EXPECT_EQ(from_story, "seed=7 at=240 c1,2");
    ASSERT_TRUE(monkey::ParseTrail(from_story, seed, back, &start));
    EXPECT_EQ(start, 240);
    ASSERT_TRUE(monkey::ParseTrail(line, seed, back, &start));
    EXPECT_EQ(start, -1);
}

// Games that start anywhere in the story reach far more of it than games
// from the title, and a failure's line replays from the same paragraph.
TEST(MonkeyAnywhere, ShortGamesFromAllOverTheStory) {
    monkey::Options options = OptionsFor(21);
    options.startAnywhere = true;
    options.eventsPerGame = 40;
    options.events = 400;
    const monkey::Report r = monkey::Run(options);
    EXPECT_FALSE(r.failed) << Explain(r);
    EXPECT_GE(r.games, 10);
    EXPECT_GT(r.paragraphs.size(), 30u);
    EXPECT_GE(r.trapChecks, 400 / 100);  // the schedule runs on across short games

    // A trap built on purpose in a game started in the story: the replay
    // line names the start, and replaying it fails the same way.
    options.afterStart = [] {
        static const ScreenRow deaf{kParagraph, +[](platform::Surface&) {}, +[] {}, ScreenLayout::kFullPage};
        InstallScreenRows({&deaf, 1});
    };
    options.trapCheckEvery = 30;
    const monkey::Report trapped = monkey::Run(options);
    ASSERT_TRUE(trapped.failed);
    std::uint32_t seed = 0;
    int start = -1;
    std::vector<monkey::Event> events;
    ASSERT_TRUE(monkey::ParseTrail(trapped.replay, seed, events, &start));
    EXPECT_GE(start, 0) << trapped.replay;
    monkey::Options again = OptionsFor(21);
    again.afterStart = options.afterStart;
    again.trapCheckEvery = options.trapCheckEvery;
    again.startParagraph = start;
    const monkey::Report replayed = monkey::Replay(seed, events, again);
    EXPECT_TRUE(replayed.failed);
    EXPECT_EQ(replayed.failure, trapped.failure);
}

}  // namespace
