// The continuity check: the game played along every walkthrough, through the
// story explorer's states and by random play, with every page shown held to
// what its record declares it presupposes (its "??" line, the facts of
// tools/continuity/facts.h).
//
// Two kinds of finding, and no list of accepted ones:
//   - a page shown in a state that breaks a declared fact, printed with the
//     route from the title that led there;
//   - a record whose text or choice labels use a fact's words without
//     declaring a fact that names them (undeclared), and a declaration that
//     names no fact of the table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/paragraphs.h"

namespace continuity {

enum class Stance { kHolds, kNot, kEither };

struct Declared {
    int fact = 0;  // index into Facts()
    Stance stance = Stance::kHolds;
};

// Every record's declaration, read from the records as parsed.
struct Declarations {
    std::map<int, std::vector<Declared>> byParagraph;
    std::vector<std::string> problems;  // names that are no fact, a fact declared twice
    int records = 0;                    // records that declare at least one fact
};
Declarations ReadDeclarations(const std::vector<ParagraphSource>& records);

// The records whose text or labels use a fact's words without declaring a
// fact that names that word: one line each ("record 945 uses 「フレイヤ」 ...").
std::vector<std::string> Undeclared(const std::vector<ParagraphSource>& records, const Declarations& declarations);

// A page shown in a state that breaks its declaration.
struct Finding {
    int paragraph = 0;
    std::string declared;  // "freya.dead" or "!freya.dead"
    std::string route;     // the first route from the title that showed it so
    long times = 0;        // how often it was shown so
};

// What the check saw: pages shown, the different (paragraph, facts) states,
// and the findings by paragraph and declaration.
struct Seen {
    long pagesShown = 0;                             // pages drawn (a page counted once per arrival)
    std::set<std::pair<int, std::uint64_t>> states;  // (paragraph, the facts that held)
    std::map<std::pair<int, std::string>, Finding> findings;
    // By paragraph: the facts that held at some showing, and at every one.
    std::map<int, std::pair<std::uint64_t, std::uint64_t>> heldAtSome;
};

// While alive, every page drawn is checked against `declarations`; `where`
// names the route from the title that is being played (called only for the
// first finding of a kind).
class Watch {
public:
    Watch(const Declarations& declarations, Seen& seen);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void SetWhere(std::function<std::string()> where) { where_ = std::move(where); }
    // The next page drawn counts as a new arrival even when it is the last one.
    void NewArrival() { lastParagraph_ = -1; }

private:
    static void Shown(int paragraph, int page);
    void Check(int paragraph, int page);

    const Declarations& declarations_;
    Seen& seen_;
    std::function<std::string()> where_;
    int lastParagraph_ = -1, lastPage_ = -1;
    std::uint64_t lastHolding_ = 0;
};

// Where the check plays, and its bounds.
struct Options {
    std::vector<std::string> routes;  // route files: every one played from the title
    int aroundDepth = 1;              // every action at each milestone of a calm route, so deep
    int randomFromMilestones = 100;   // random walks from the milestones
    int randomFromTitle = 50;         // random walks from the first page of a new game
    int mostRandomActions = 40;       // a walk is 1..this many actions
    std::uint32_t seed = 1;           // the walks' own dice
    int monkeySeeds = 0;              // monkey games (each from the title)
    long monkeyEvents = 3000;         // events of each
    bool progress = false;
};

struct Report {
    Declarations declarations;
    std::vector<std::string> undeclared;
    Seen seen;
    long routeSteps = 0, milestones = 0, around = 0, randomWalks = 0, randomActions = 0, monkeyEvents = 0;
    double seconds = 0;
    bool Passed() const { return declarations.problems.empty() && undeclared.empty() && seen.findings.empty(); }
};

// Plays as the options say and checks every page. False with `error` when a
// route does not play or the game does not start.
bool Run(const Options& options, Report& report, std::string* error);

std::string FormatReport(const Report& report);

// For the writer: every record whose text uses a fact's words, with its
// declaration, and for each fact of those words whether it held at every
// showing (+), at none (-) or at some (*); a record never shown says so.
std::string FormatWordsSeen(const Report& report);

// For the reader who confirms the '~' declarations: every record that declares
// a fact either way, its declaration, for each such fact whether it held at
// every showing (+), at none (-) or at some (*), how many different states
// showed the page, and the text and labels themselves, to be read against them.
std::string FormatEither(const Report& report);

}  // namespace continuity
