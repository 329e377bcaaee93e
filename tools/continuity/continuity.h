// The continuity check: the game played along every walkthrough, through the
// story explorer's states and by random play, with every page shown held to
// what its record declares it presupposes (its "??" line, the facts of
// tools/story/facts.h) and to the words that presume an hour, a
// weather or a party (tools/continuity/words.h).
//
// Four kinds of finding, and no list of accepted ones:
//   - a page shown in a state that breaks a declared fact, printed with the
//     route from the title that led there;
//   - a page shown in a state where one of its presuming words does not
//     hold (a smith at his anvil at midnight, 「あんたたち」 to a hero
//     alone), whatever it declares, unless its record excuses the phrase;
//   - a record whose text or choice labels use a fact's words without
//     declaring a fact that names them (undeclared), a declaration that
//     names no fact of the table, and an excuse that excuses nothing;
//   - a place the map tab draws at two cells of one map (see MapCells), and
//     in the regions laid out, a way that breaks the map's rule of ways (a
//     long way not named one, two places at one cell, ways that cross, meet
//     on a middle or run along one line, a new map within a region).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/paragraphs.h"

namespace continuity {

enum class Stance { kHolds, kNot };

struct Declared {
    int fact = 0;  // index into Facts()
    Stance stance = Stance::kHolds;
};

// A phrase a record names as presuming nothing (its "?=" line), UTF-8.
struct Excuse {
    std::string phrase;
    std::string reason;
};

// Every record's declaration, read from the records as parsed.
struct Declarations {
    std::map<int, std::vector<Declared>> byParagraph;
    std::map<int, std::vector<Excuse>> excused;  // by paragraph
    // Names that are no fact, a fact declared twice, a fact declared either
    // way ('~'), an excused phrase not in the record or holding no word.
    std::vector<std::string> problems;
    int records = 0;  // records that declare at least one fact
};
Declarations ReadDeclarations(const std::vector<ParagraphSource>& records);

// The records whose text or labels use a fact's words without declaring a
// fact that names that word: one line each ("record 945 uses 「フレイヤ」 ...").
std::vector<std::string> Undeclared(const std::vector<ParagraphSource>& records, const Declarations& declarations);

// The presuming words (tools/continuity/words.h) that `text` (UTF-8) uses
// outside the excused phrases, as indices into PresumingWords(), each once.
std::vector<int> PresumingWordsIn(std::string_view text, const std::vector<Excuse>& excused);

// Whether the state now holds what presuming word `word` presumes.
bool WordHolds(int word);

// The state a page is read in: "01:10, 雷雨, the hero alone" (UTF-8).
std::string StateNow();

// A page shown in a state where one of its presuming words does not hold.
struct WordFinding {
    int paragraph = 0;
    int page = 0;       // the page's first line in its record
    std::string word;   // UTF-8
    std::string state;  // the first state it was shown so (StateNow)
    std::string route;  // the first route from the title that showed it so
    long times = 0;
};

// A page shown in a state that breaks its declaration.
struct Finding {
    int paragraph = 0;
    std::string declared;  // "freya.dead" or "!freya.dead"
    std::string route;     // the first route from the title that showed it so
    long times = 0;        // how often it was shown so
};

// The map tab (story/world_route_map.cpp) draws the party's way: a choice
// moves the party's cell by its step, a page of kind 3 or a step (100,100)
// starts a new map at the start cell. The check follows the cell from page
// to page and lays out each map (named by the page that started it): the
// cell of a place is where the first way to it drew it, counted from the
// cells of the map's layout. A way that draws a place already laid out at
// another cell, counted from the cell the page it starts from is laid out
// at, is a finding: the map shows that place twice. (Counted from the
// layout, a fault is told once, at the way that makes it, and not again at
// every place drawn after it.)
//
// A place is a page arrived at by a choice that moves the party onto it,
// or a page whose own body (or an item used there) moves the party: the
// door that opens into a room. A page reached by a (0,0) step stands where
// the party stood (a shop's counter, a talk), and a page a body shows in
// place of the one clicked is the clicked place's scene: neither lays out a
// place (though a place laid out already is held to its cell there), and
// the steps out of them are followed. A jump of the
// cell the check cannot tell from the page's choices (a saved game loaded)
// loses the map until the next new one.
struct MapPlace {
    int x = 0, y = 0;  // the cell
    int from = -1;     // the page the way starts from (-1: the map's start)
    std::string way;   // the way that drew it there: "from 12 「label」 (0,-1)"
};
struct MapFinding {
    int map = 0, paragraph = 0;  // the page that started the map, the place
    MapPlace first, second;      // its cell in the layout, and the first other cell a way drew it at
    std::string route;           // the route from the title that drew it the second time
    long times = 0;              // how often it was drawn elsewhere than first
};
// A way drawn on a map: the straight line between two cells of its layout,
// the first time a choice (or a body's own move) drew it.
struct MapWayDrawn {
    int map = 0;
    int ax = 0, ay = 0, bx = 0, by = 0;  // the cells it joins in the layout, from and to
    int from = 0, to = 0;                // the pages
    std::string way;                     // "from 12 「label」 (0,-1)"
    std::string label;                   // the choice's label, UTF-8 ("" for a body's own move)
    std::string route;                   // the route from the title that drew it first
};
// A new map begun where the party does not leave its region: the page
// before and the page that starts it lie in one area.
struct NewMapInRegion {
    int map = 0, from = 0;
    std::string way;  // the way taken ("" where the page's kind starts it)
    std::string route;
    long times = 0;
};
struct MapCells {
    std::map<std::pair<int, int>, MapPlace> placed;   // (map, paragraph) -> the first drawing
    std::map<std::pair<int, int>, MapFinding> twice;  // places drawn at a second cell
    // Every way drawn, by its map and its two cells (the lesser first).
    std::map<std::array<int, 5>, MapWayDrawn> ways;
    std::map<std::pair<int, int>, NewMapInRegion> newMapsInRegion;  // by (map, page before)
    long arrivals = 0;                                              // arrivals at a place followed on a map
    long lost = 0;                                                  // maps lost by a jump of the cell
};

// The words of a label that name a way longer than a step to a neighbouring
// cell: a stair, a ladder, a shaft, a slope, a long road (UTF-8).
std::span<const std::string_view> LongWayWords();
// How far a way may go, in cells along each axis, to join neighbouring places.
inline constexpr int kNeighbourCells = 3;

// The map rule's findings beyond a place drawn twice, each one line: a way
// longer than a neighbour's whose label names no long way, two places at one
// cell, two ways that cross, a way ending on another's middle, two ways
// along one line, a new map begun within a region. `kind` is the line's
// first word.
struct MapRuleFinding {
    std::string kind;  // LONG, SHARED, CROSS, ONWAY, OVERLAP, NEWMAP
    int map = 0;
    std::string line;
    std::vector<int> pages;  // the pages its ways join, or the places
};
std::vector<MapRuleFinding> MapRule(const MapCells& cells);

// The regions (areas) whose ways the map rule holds so far: the layout pass
// goes region by region, and a finding that names a page of one of these
// fails the check. Every finding is printed, held or not, with its region.
std::span<const int> MapWaysHeldIn();
bool HeldByTheWayRule(const MapRuleFinding& finding);

// What the check saw: pages shown, the different (paragraph, facts) states,
// and the findings by paragraph and declaration.
struct Seen {
    long pagesShown = 0;                             // pages drawn (a page counted once per arrival)
    std::set<std::pair<int, std::uint64_t>> states;  // (paragraph, the facts that held)
    std::map<std::pair<int, std::string>, Finding> findings;
    std::map<std::pair<int, std::string>, WordFinding> wordFindings;  // by (paragraph, word)
    // By paragraph: the facts that held at some showing, and at every one.
    std::map<int, std::pair<std::uint64_t, std::uint64_t>> heldAtSome;
    MapCells map;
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
    // Every page shown from now on is written to `out` (none: nullptr) with
    // its state and its text, for a reader who sees no declarations.
    void SetPagesOut(std::FILE* out) { pagesOut_ = out; }
    // Writes a heading between the pages written (a route, a walk begun).
    void Heading(const std::string& heading) {
        if (pagesOut_ != nullptr) std::fprintf(pagesOut_, "## %s\n", heading.c_str());
    }
    // The next page drawn counts as a new arrival even when it is the last one.
    void NewArrival() { lastParagraph_ = -1; }

    // Where the map stands: the page that started it (-1: lost), the last
    // page shown and the party's cell there. A state restored takes back the
    // mark taken with it.
    struct MapMark {
        int map = -1, page = -1;
        int x = 0, y = 0;    // the party's cell as drawn
        int lx = 0, ly = 0;  // the cell in the map's layout
        int area = -1;       // the region the party was last walked into
    };
    MapMark Mark() const { return map_; }
    void Resume(const MapMark& mark) { map_ = mark; }

private:
    static void Shown(int paragraph, int page);
    void Check(int paragraph, int page);
    void Place(int paragraph);
    // Holds the page to its cell in the layout (the party's layout cell now);
    // `lays` lays it out there when it is not yet.
    void Record(int paragraph, int from, std::string way, bool lays);
    // Keeps the way from layout cell (ax, ay) to the party's layout cell now.
    void Draw(int ax, int ay, int from, int to, const std::string& way, const std::string& label);

    void CheckWords(int paragraph, int page);

    const Declarations& declarations_;
    Seen& seen_;
    std::map<std::pair<int, int>, std::vector<int>> pageWords_;  // (paragraph, page) -> PresumingWordsIn
    std::FILE* pagesOut_ = nullptr;
    std::function<std::string()> where_;
    int lastParagraph_ = -1, lastPage_ = -1;
    std::uint64_t lastHolding_ = 0;
    MapMark map_;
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
    // Every page shown, with its state and text, for a reader: "" for none.
    std::string pagesOut;
};

struct Report {
    Declarations declarations;
    std::vector<std::string> undeclared;
    Seen seen;
    long routeSteps = 0, milestones = 0, around = 0, randomWalks = 0, randomActions = 0, monkeyEvents = 0;
    double seconds = 0;
    // The places drawn at two cells of their map, in every region.
    std::vector<const MapFinding*> MapFindings() const;
    bool Passed() const {
        return declarations.problems.empty() && undeclared.empty() && seen.findings.empty() &&
               seen.wordFindings.empty() && MapFindings().empty() &&
               std::ranges::none_of(MapRule(seen.map), HeldByTheWayRule);
    }
};

// Plays as the options say and checks every page. False with `error` when a
// route does not play or the game does not start.
bool Run(const Options& options, Report& report, std::string* error);

std::string FormatReport(const Report& report);

// For the writer: every record whose text uses a fact's words, with its
// declaration, and for each fact of those words whether it held at every
// showing (+), at none (-) or at some (*); a record never shown says so.
std::string FormatWordsSeen(const Report& report);

}  // namespace continuity
