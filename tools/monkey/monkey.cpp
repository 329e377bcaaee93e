#include "tools/monkey/monkey.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stop_token>
#include <thread>
#include <tuple>

#include "app/application.h"
#include "app/dispatch.h"
#include "app/shell.h"
#include "common/state.h"
#include "content/content.h"
#include "platform/window.h"
#include "story/event_script.h"
#include "tools/play/game_driver.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

// The sanitizer's death callback exists only in a build with the sanitizer
// runtime linked in: the header alone is installed with every compiler.
#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_HAS_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_HAS_SANITIZER_CALLBACK 1
#endif
#endif
#ifdef MONKEY_HAS_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace monkey {
namespace {

namespace fs = std::filesystem;

// The click cells of the trap check: every kCell pixels, in both directions.
// No place that acts is narrower than this.
constexpr int kCell = 4;
// A hang: an event still running after this long ends the program.
constexpr int kHangSeconds = 30;
constexpr double kSlowSeconds = 1.0;  // an event taking more processor time than this fails
// Paragraphs where the story ends: they keep the player on purpose.
constexpr int kEndings[] = {796, 2650, 2651, 2652, 2653};
// The keys the monkey presses (Esc is an event of its own).
constexpr int kKeys[] = {platform::kKeyReturn,
                         platform::kKeySpace,
                         platform::kKeyOther,
                         platform::kKeyModifier,
                         platform::kKeySystem,
                         'A',
                         'Z',
                         '1'};

// ---------------------------------------------------------------------------
// The line printed when the program dies: kept up to date event by event, so
// that a crash, a sanitizer report or a bounds abort can print it at once.

std::string g_dying_words;
std::atomic<long long> g_event_started_ms{0};

void PrintDyingWords() {
    if (g_dying_words.empty()) return;
    const char head[] = "\nMONKEY REPLAY: ";
    [[maybe_unused]] ssize_t n = ::write(2, head, sizeof head - 1);
    n = ::write(2, g_dying_words.data(), g_dying_words.size());
    n = ::write(2, "\n", 1);
}

extern "C" void OnFatalSignal(int sig) {
    PrintDyingWords();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Installs (or removes) the handlers that print the replay line when the
// program dies: a crash, an abort (a bounds stop), a sanitizer report.
void PrintReplayWhenDying(bool on) {
    for (int sig : {SIGABRT, SIGSEGV, SIGFPE}) std::signal(sig, on ? OnFatalSignal : SIG_DFL);
#ifdef MONKEY_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(on ? PrintDyingWords : nullptr);
#endif
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WatchForHangs(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long long started = g_event_started_ms.load();
        if (started != 0 && NowMs() - started > kHangSeconds * 1000LL) {
            const char msg[] = "\nmonkey: an event has not ended after 30 s (a hang)";
            [[maybe_unused]] ssize_t n = ::write(2, msg, sizeof msg - 1);
            PrintDyingWords();
            std::_Exit(3);
        }
    }
}

// The monkey's own dice (xorshift64*), apart from the game's generator.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {
        if (s_ == 0) s_ = 1;
    }
    std::uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1DULL;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int per_thousand) { return Below(1000) < per_thousand; }

private:
    std::uint64_t s_;
};

// ---------------------------------------------------------------------------
// Copies of the state, and whether anything changed.

using Snapshot = play::Snapshot;

// What a click or a paint changes without changing the game: where the click
// was, the paint and reveal latches, the scratch texts, the message log, the
// drawing work values and the music playing.
template <class Game, class Screen>
auto Passing(Game& g, Screen& s) {
    return std::tie(s.ClickX, s.ClickY, s.RepaintWanted, s.PaintPending, s.RevealActive, s.RevealPass, s.RevealLine,
                    s.StarX, s.StarY, s.StarX2, s.StarY2, s.NextLogTag, s.PlayingTrackEnded, s.LogLine, s.LogTag,
                    s.MusicOpenParams, s.PlayingTrack, g.TextScratch, g.LineBuffer, g.LineBuffer2, g.ComposedSpellName);
}

// True when the game differs from the snapshot in more than passing values.
bool ChangedSince(const Snapshot& s) {
    // The snapshot's passing values stand in for the comparison; ours come back after it.
    auto passing = Passing(game, screen);
    const auto mine = std::apply([](const auto&... v) { return std::tuple(v...); }, passing);
    passing = Passing(s.game, s.screen);
    const bool changed = !(game == s.game) || !(screen == s.screen) || !(content.SaveSlotLabel == s.slotLabel) ||
                         !(content.ShopStock == s.shopStock);
    passing = mine;
    return changed;
}

enum class Outcome { kNothing, kRepaintOnly, kChanged, kQuits };

// A click at (x, y) on a copy of the state `s` (the state is left as the click
// left it; restore it after). With `paint`, a click that only asks for a
// repaint is painted too and judged by what the paint changed.
Outcome TryClick(const Snapshot& s, int x, int y, bool paint) {
    play::Restore(s);
    screen.ClickX = static_cast<std::int16_t>(x);
    screen.ClickY = static_cast<std::int16_t>(y);
    screen.RepaintWanted = 0;
    HandleScreenClick();
    if (screen.QuitRequested == 1) return Outcome::kQuits;
    if (ChangedSince(s)) return Outcome::kChanged;
    if (screen.RepaintWanted != 1) return Outcome::kNothing;
    if (!paint) return Outcome::kRepaintOnly;
    PaintFrame();
    return ChangedSince(s) ? Outcome::kChanged : Outcome::kNothing;
}

// A paragraph that has a record (the title's 0 has none).
bool HasRecord(int pr) { return pr > 0 && pr <= decltype(content.gopr)::Bound() && content.gopr[pr] != 0; }

// ---------------------------------------------------------------------------

class Monkey {
public:
    explicit Monkey(const Options& options) : options_(options), dice_(options.seed) {}
    ~Monkey() { Finish(); }

    // Makes the run folder, starts the watchdog and the first game.
    bool Begin(std::uint32_t gameSeed, Report& report) {
        home_ = fs::current_path();
        // The run folder: the game's saves go here, never into the player's
        // folder; it is emptied at each new game and removed at the end.
        std::string templ = (fs::temp_directory_path() / "monkey_XXXXXX").string();
        if (!::mkdtemp(templ.data())) return Fail(report, "cannot make a run folder");
        runDir_ = templ;
        fs::current_path(runDir_);
        std::error_code ec;
        if (!options_.pictureDir.empty() && !fs::exists("grh"))
            fs::create_directory_symlink(options_.pictureDir, "grh", ec);
        PrintReplayWhenDying(true);
        watchdog_ = std::jthread(WatchForHangs);
        began_ = true;
        return NewGame(gameSeed, report);
    }

    void Finish() {
        if (!began_) return;
        began_ = false;
        watchdog_.request_stop();
        watchdog_.join();
        driver_.Stop();
        PrintReplayWhenDying(false);
        g_dying_words.clear();
        std::error_code ec;
        fs::current_path(home_, ec);
        fs::remove_all(runDir_, ec);
    }

    // A new game with the game's seed: the saves of the last game are gone.
    bool NewGame(std::uint32_t gameSeed, Report& report) {
        driver_.Stop();
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().filename() != "grh") fs::remove_all(entry.path());
        gameSeed_ = gameSeed;
        gameOver_ = false;
        start_ = options_.startParagraph;
        trail_.clear();
        g_dying_words = FormatTrail(gameSeed_, trail_, start_);
        std::string error;
        play::Options options = play::Untitled();
        options.clockStart = gameSeed;
        if (!driver_.Start(options, &error)) return Fail(report, error);
        window_ = &driver_.Window();
        if (options_.startAnywhere) {
            start_ = StartFor(gameSeed);  // the content is loaded now
            g_dying_words = FormatTrail(gameSeed_, trail_, start_);
        }
        ++report.games;
        if (options_.afterStart) options_.afterStart();
        RunMainLoop();
        if (start_ >= 0) {
            play::EnterAsChoice(start_);  // as a choice enters it: its body runs
            driver_.Settle();
        }
        quiet_ = 0;  // the schedule of trap checks runs on across games, however short
        last_ = play::Take();
        return Check(report);
    }

    // Plays one event (a burst counts as one); false on a failure.
    bool Play(const std::vector<Event>& events, Report& report) {
        if (events.size() > 1) trail_.push_back({Event::kBurst, static_cast<int>(events.size()), 0});
        for (const Event& e : events) trail_.push_back(e);
        g_dying_words = FormatTrail(gameSeed_, trail_, start_);
        for (const Event& e : events) Push(e);

        // The time the game's own thread spent on the event: a loaded
        // machine must not make an event slow.
        const double start = ThreadSeconds();
        g_event_started_ms = NowMs();
        const LoopEnd end = RunMainLoop();
        g_event_started_ms = 0;
        const double seconds = ThreadSeconds() - start;
        ++report.events;
        if (seconds > kSlowSeconds)
            return Fail(report, "the event took " + std::to_string(seconds) + " s of processor time on screen " +
                                    std::to_string(screen.tit));
        if (end == LoopEnd::kQuit) {
            gameOver_ = true;
            return true;
        }
        ++report.screens[screen.tit];
        ++report.paragraphs[game.pr];
        if (options_.trace)
            std::fprintf(stderr, "event %zu: screen %d step %d paragraph %d page %d choices %d, %.3f s\n",
                         trail_.size(), screen.tit, screen.ScreenStep, game.pr, game.PageState,
                         game.ChoiceMenu[ChoiceCount], seconds);
        return Check(report);
    }

    // The paragraph a game of this seed starts on: one that a choice or a
    // scripted body leads to (a place a player arrives at), drawn from the seed.
    static int StartFor(std::uint32_t gameSeed) {
        static const std::vector<int> arrivals = [] {
            std::vector<int> found;
            for (int rec = 1; rec <= decltype(content.ChoiceTarget)::Bound(1); ++rec)
                for (int c = 1; c <= 9; ++c)
                    if (HasRecord(content.ChoiceTarget[c][rec])) found.push_back(content.ChoiceTarget[c][rec]);
            // And every paragraph a scripted body may send the party to, but
            // for the pages without a way on of their own: a body sends the
            // party through them only in the state its gate asks for.
            auto hasChoice = [](int pr) {
                for (int c = 1; c <= 9; ++c)
                    if (content.ChoiceTarget[c][content.gopr[pr]] > 0) return true;
                return false;
            };
            for (const EventBody& body : GameEventBodies())
                for (const int target : body.redirects)
                    if (HasRecord(target) && hasChoice(target)) found.push_back(target);
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            return found;
        }();
        if (arrivals.empty()) return -1;
        return arrivals[static_cast<std::size_t>((gameSeed * 2654435761u) >> 8) % arrivals.size()];
    }

    bool GameOver() const { return gameOver_; }
    std::uint32_t NextGameSeed() { return static_cast<std::uint32_t>(dice_.Next() >> 16); }

    // The next event, leaning toward the places that act.
    std::vector<Event> Choose() {
        // Per ten thousand: a close 2, Esc 3, the music's end 270, a key
        // 400, a burst of clicks 200, a click anywhere 1600, else a click on
        // a place that acts.
        const int roll = dice_.Below(10000);
        if (roll < 2) return {{Event::kClose, 0, 0}};
        if (roll < 5) return {{Event::kEscape, 0, 0}};
        if (roll < 275) return {{Event::kMusicDone, 0, 0}};
        if (roll < 675) return {{Event::kKey, kKeys[dice_.Below(static_cast<int>(std::size(kKeys)))], 0}};
        if (roll < 875) {
            std::vector<Event> burst;
            const int n = 2 + dice_.Below(2);
            for (int i = 0; i < n; ++i) burst.push_back(ActingClick());
            return burst;
        }
        if (roll < 2475) return {AnyClick()};
        return {ActingClick()};
    }

private:
    bool Fail(Report& report, const std::string& what) {
        report.failed = true;
        report.failure = what;
        report.replay = FormatTrail(gameSeed_, trail_, start_);
        return false;
    }

    void Push(const Event& e) {
        switch (e.kind) {
            case Event::kClick: window_->PushClick(e.x, e.y); break;
            case Event::kKey: window_->PushKey(e.x); break;
            case Event::kMusicDone: window_->PostMusicDone(); break;
            case Event::kEscape: window_->PushKey(platform::kKeyEscape); break;
            case Event::kClose: window_->Push(platform::Event{platform::EventType::kClose, 0, 0, 0}); break;
            case Event::kBurst: break;
        }
    }

    Event AnyClick() {
        return {Event::kClick, dice_.Below(platform::kWindowWidth), dice_.Below(platform::kWindowHeight)};
    }

    // A click on a place that acts on this screen: one remembered for the
    // screen, or one of a few found by trying random places on a copy of the
    // state, a click that moves the story on (another paragraph) or opens
    // another screen drawn more often than one that changes less.
    Event ActingClick() {
        std::vector<std::pair<int, int>>& hot = hot_[screen.tit];
        if (!hot.empty() && dice_.Chance(250)) {
            const auto [x, y] = hot[static_cast<std::size_t>(dice_.Below(static_cast<int>(hot.size())))];
            return {Event::kClick, x, y};
        }
        probe_ = play::Take();
        std::vector<std::pair<Event, int>> found;  // the click and its weight
        int total = 0;
        for (int tries = 0; tries < 150 && found.size() < 6; ++tries) {
            const Event e = AnyClick();
            const Outcome o = TryClick(probe_, e.x, e.y, false);
            // Quitting is rare on purpose: the game would start over.
            if (o == Outcome::kChanged || o == Outcome::kRepaintOnly || (o == Outcome::kQuits && dice_.Chance(20))) {
                const int weight = game.pr != probe_.game.pr ? 8 : screen.tit != probe_.screen.tit ? 3 : 1;
                found.emplace_back(e, weight);
                total += weight;
            }
        }
        play::Restore(probe_);
        if (found.empty()) return AnyClick();
        std::size_t i = 0;  // drawn by weight
        for (int pick = dice_.Below(total); pick >= found[i].second; ++i) pick -= found[i].second;
        Remember(hot, found[i].first.x, found[i].first.y);
        return found[i].first;
    }

    void Remember(std::vector<std::pair<int, int>>& hot, int x, int y) {
        if (hot.size() < 48) hot.emplace_back(x, y);
        else hot[static_cast<std::size_t>(dice_.Below(48))] = {x, y};
    }

    // The state after an event.
    bool Check(Report& report) {
        const std::string where = "screen " + std::to_string(screen.tit) + ", paragraph " + std::to_string(game.pr);
        const ScreenRow* row = FindScreenRow(screen.tit);
        if (!row || !row->paint || !row->click) return Fail(report, where + " has no paint or no click case");
        if (screen.RevealActive != 0 || screen.PaintPending != 0)
            return Fail(report, where + ": the frame was not revealed");
        if (game.pr != 0 && !HasRecord(game.pr)) return Fail(report, where + ": the paragraph has no record");
        if (game.PartySize < 1 || game.PartySize > 5)
            return Fail(report, where + ": party size " + std::to_string(game.PartySize));
        if (screen.SelectedMember < 0 || screen.SelectedMember > 5)
            return Fail(report, where + ": selected member " + std::to_string(screen.SelectedMember));
        for (int slot = 1; slot <= kLastSlot; ++slot) {
            const std::string who = where + ", slot " + std::to_string(slot);
            for (const auto& [what, now, most] :
                 {std::tuple{"hit points", game.CombatantHP[slot], game.CombatantMaxHP[slot]},
                  std::tuple{"magic points", game.CombatantMP[slot], game.CombatantMaxMP[slot]}})
                if (now < 0 || now > most)
                    return Fail(report, who + ": " + what + " " + std::to_string(now) + " of " + std::to_string(most));
            for (int r = 0; r <= kBagRows; ++r)
                if (game.Inventory[kInvCount][r][slot] < 0)
                    return Fail(report, who + ": bag row " + std::to_string(r) + " holds " +
                                            std::to_string(game.Inventory[kInvCount][r][slot]));
        }
        for (int rec = 0; rec <= decltype(game.FloorItem)::Bound(1); ++rec)
            if (game.FloorItem[2][rec] < 0)
                return Fail(report, where + ": a negative count lies in record " + std::to_string(rec));
        if (!WayOn()) return Fail(report, where + ": the page offers no way on");

        const bool due = options_.trapCheckEvery > 0 && ++sinceTrapCheck_ >= options_.trapCheckEvery;
        quiet_ = ChangedSince(last_) ? 0 : quiet_ + 1;
        if (quiet_ >= options_.quietBeforeTrapCheck || due) {
            quiet_ = 0;
            sinceTrapCheck_ = 0;
            ++report.trapChecks;
            if (Trapped()) return Fail(report, where + ": a trap (no click changes anything)");
        }
        last_ = play::Take();
        return true;
    }

    // The story page shows a way on: a next page, a choice, or an ending.
    bool WayOn() const {
        if (screen.tit != kParagraph || game.PageState != -1) return true;
        return game.ChoiceMenu[ChoiceCount] > 0 || std::ranges::count(kEndings, game.pr) != 0;
    }

    // Every click cell, on a copy of the state: true when none changes
    // anything. Clicks that only ask for a repaint are painted, the coarse
    // cells first. The way out found is remembered for the screen.
    bool Trapped() {
        probe_ = play::Take();
        std::vector<std::pair<int, int>> repaintOnly;
        std::optional<std::pair<int, int>> way;
        for (int y = kCell / 2; y < platform::kWindowHeight && !way; y += kCell)
            for (int x = kCell / 2; x < platform::kWindowWidth && !way; x += kCell) {
                const Outcome o = TryClick(probe_, x, y, false);
                if (o == Outcome::kChanged || o == Outcome::kQuits) way = {x, y};
                else if (o == Outcome::kRepaintOnly) repaintOnly.emplace_back(x, y);
            }
        // The coarse cells first: a place that acts is seldom small.
        auto level = [](const std::pair<int, int>& c) {
            const int cx = c.first / kCell, cy = c.second / kCell;
            return cx % 16 == 0 && cy % 16 == 0 ? 0 : cx % 4 == 0 && cy % 4 == 0 ? 1 : 2;
        };
        std::stable_sort(repaintOnly.begin(), repaintOnly.end(),
                         [&](const auto& a, const auto& b) { return level(a) < level(b); });
        for (const auto& [x, y] : repaintOnly)
            if (!way && TryClick(probe_, x, y, true) == Outcome::kChanged) way = {x, y};
        play::Restore(probe_);
        if (way) Remember(hot_[probe_.screen.tit], way->first, way->second);
        return !way;
    }

    Options options_;
    Dice dice_;
    fs::path home_;
    fs::path runDir_;
    bool began_ = false;
    play::Game driver_;
    bool gameOver_ = false;
    std::jthread watchdog_;
    platform::HeadlessWindow* window_ = nullptr;
    std::uint32_t gameSeed_ = 0;
    std::vector<Event> trail_;
    int quiet_ = 0;
    int sinceTrapCheck_ = 0;
    int start_ = -1;  // the paragraph this game started on, -1: the title
    Snapshot last_;
    Snapshot probe_;
    std::map<int, std::vector<std::pair<int, int>>> hot_;
};

}  // namespace

std::string FormatTrail(std::uint32_t gameSeed, const std::vector<Event>& events, int startParagraph) {
    std::string out = "seed=" + std::to_string(gameSeed);
    if (startParagraph >= 0) out += " at=" + std::to_string(startParagraph);
    for (const Event& e : events) {
        out += ' ';
        out += static_cast<char>(e.kind);
        switch (e.kind) {
            case Event::kClick: out += std::to_string(e.x) + "," + std::to_string(e.y); break;
            case Event::kKey:
            case Event::kBurst: out += std::to_string(e.x); break;
            default: break;
        }
    }
    return out;
}

bool ParseTrail(std::string_view text, std::uint32_t& gameSeed, std::vector<Event>& events, int* startParagraph) {
    constexpr std::string_view kHead = "MONKEY REPLAY:";
    const std::size_t head = text.find(kHead);
    if (head != std::string_view::npos) text.remove_prefix(head + kHead.size());
    std::istringstream in{std::string(text)};
    std::string word;
    if (!(in >> word) || !word.starts_with("seed=")) return false;
    try {
        gameSeed = static_cast<std::uint32_t>(std::stoul(word.substr(5)));
    } catch (...) {
        return false;
    }
    events.clear();
    if (startParagraph) *startParagraph = -1;
    while (in >> word) {
        // "at=P" (only before the first event) or an event: its kind, then its numbers.
        const bool at = word.starts_with("at=") && events.empty();
        const std::string rest = word.substr(at ? 3 : 1);
        Event e{static_cast<Event::Kind>(word[0])};
        int n = 0;  // the characters the numbers took: the whole rest of the word
        if (e.kind == Event::kClick) {
            if (std::sscanf(rest.c_str(), "%d,%d%n", &e.x, &e.y, &n) != 2) return false;
        } else if (at || e.kind == Event::kKey || e.kind == Event::kBurst) {
            if (std::sscanf(rest.c_str(), "%d%n", &e.x, &n) != 1) return false;
        } else if (e.kind != Event::kMusicDone && e.kind != Event::kEscape && e.kind != Event::kClose) {
            return false;
        }
        if (n != static_cast<int>(rest.size()) || (at && e.x < 0) || (e.kind == Event::kBurst && e.x < 2)) return false;
        if (!at) events.push_back(e);
        else if (startParagraph) *startParagraph = e.x;
    }
    return true;
}

Report Run(const Options& options) {
    Report report;
    Monkey m(options);
    if (!m.Begin(m.NextGameSeed(), report)) return report;
    long gameStartedAt = 0;
    while (report.events < options.events) {
        if (!m.Play(m.Choose(), report)) return report;
        const bool long_enough = options.eventsPerGame > 0 && report.events - gameStartedAt >= options.eventsPerGame;
        if (m.GameOver() || long_enough) {
            gameStartedAt = report.events;
            if (!m.NewGame(m.NextGameSeed(), report)) return report;
        }
        if (options.printProgress && report.events % 10000 == 0)
            std::fprintf(stderr, "monkey: %ld events, %ld games, %zu paragraphs, %ld trap checks\n", report.events,
                         report.games, report.paragraphs.size(), report.trapChecks);
    }
    return report;
}

Report Replay(std::uint32_t gameSeed, const std::vector<Event>& events, const Options& options) {
    Report report;
    Monkey m(options);
    if (!m.Begin(gameSeed, report)) return report;
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::vector<Event> step;
        if (events[i].kind == Event::kBurst) {
            const std::size_t n = static_cast<std::size_t>(events[i].x);
            for (std::size_t k = 1; k <= n && i + k < events.size(); ++k) step.push_back(events[i + k]);
            i += n;
        } else {
            step.push_back(events[i]);
        }
        if (!m.Play(step, report)) return report;
        if (m.GameOver()) break;
    }
    return report;
}

}  // namespace monkey
