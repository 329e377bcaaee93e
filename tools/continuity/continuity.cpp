#include "tools/continuity/continuity.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>
#include <utility>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "story/page.h"
#include "story/world_route_map.h"
#include "tools/continuity/words.h"
#include "tools/monkey/monkey.h"
#include "tools/play/story_state.h"
#include "tools/routes/route_play.h"
#include "tools/story/facts.h"

namespace continuity {

namespace {

std::vector<std::string_view> WordsOf(const Fact& fact) {
    std::vector<std::string_view> words;
    std::string_view rest = fact.words;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        words.push_back(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    return words;
}

// The index of the fact named `name` in the table; -1 for none.
int FactIndex(std::string_view name) {
    const std::span<const Fact> facts = Facts();
    const auto it = std::ranges::find(facts, name, &Fact::name);
    return it == facts.end() ? -1 : static_cast<int>(it - facts.begin());
}

// The fact a declaration names ("name", or "!name": it does not hold).
Declared DeclaredFact(std::string_view declaration) {
    const bool negated = !declaration.empty() && declaration.front() == '!';
    return {FactIndex(declaration.substr(negated ? 1 : 0)), negated ? Stance::kNot : Stance::kHolds};
}

std::string Declaration(const Fact& fact, Stance stance) {
    return (stance == Stance::kNot ? "!" : "") + std::string(fact.name);
}

// The spans of `text` that its excused phrases cover, every occurrence.
std::vector<std::pair<std::size_t, std::size_t>> ExcusedSpans(std::string_view text,
                                                              const std::vector<Excuse>& excused) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const Excuse& e : excused)
        for (std::size_t at = text.find(e.phrase); !e.phrase.empty() && at != std::string_view::npos;
             at = text.find(e.phrase, at + 1))
            spans.emplace_back(at, at + e.phrase.size());
    return spans;
}

// Whether `word` stands in `text` outside every span of `spans`.
bool UsedOutside(std::string_view text, std::string_view word,
                 const std::vector<std::pair<std::size_t, std::size_t>>& spans) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool inside = std::ranges::any_of(
            spans, [&](const auto& span) { return at >= span.first && at + word.size() <= span.second; });
        if (!inside) return true;
    }
    return false;
}

// A presuming word's facts, as indices with their stance.
std::vector<Declared> PresumedFacts(const PresumingWord& word) {
    std::vector<Declared> presumed;
    std::string_view rest = word.presumes;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        presumed.push_back(DeclaredFact(rest.substr(0, blank)));
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return presumed;
}

std::string Where(const ParagraphSource& r) { return "content/data/paragraphs, record " + std::to_string(r.number); }

// The text a reader sees of a record: its lines and its choices' labels (UTF-8).
std::string ShownText(const ParagraphSource& r) {
    std::string text;
    for (const std::string& line : r.lines) text += Cp932ToUtf8(line) + "\n";
    for (const ParagraphChoiceSource& c : r.choices) text += Cp932ToUtf8(c.label) + "\n";
    return text;
}

std::uint64_t FactsHolding() {
    std::uint64_t mask = 0;
    int bit = 0;
    for (const Fact& fact : Facts()) {
        if (fact.holds()) mask |= std::uint64_t{1} << bit;
        ++bit;
    }
    return mask;
}

Watch* active = nullptr;

// The way choice `choice` of paragraph `from` draws: "from 12 「label」 (0,-1)".
std::string MapWay(int from, int choice) {
    const int rec = content.gopr[from];
    return "from " + std::to_string(from) + " 「" + Cp932ToUtf8(content.ChoiceLabel[rec * 8 + choice - 1]) + "」 (" +
           std::to_string(content.ChoiceStepX[choice][rec]) + "," + std::to_string(content.ChoiceStepY[choice][rec]) +
           ")";
}

// A route from the title shortened to its start and its last few steps,
// which drew the place.
std::string LastSteps(const std::string& route) {
    constexpr int kSteps = 6;
    std::size_t cut = route.size();
    for (int n = 0; n < kSteps && cut != std::string::npos && cut > 0; ++n) cut = route.rfind('\n', cut - 1);
    const std::size_t head = route.find('\n');
    if (cut == std::string::npos || head == std::string::npos || cut <= head) return route;
    return route.substr(0, head) + "\n    ..." + route.substr(cut);
}

int AreaOf(int paragraph) { return content.ParaAttr[kAttrArea][content.gopr[paragraph]]; }

std::string MapCell(const MapPlace& p) {
    auto offset = [](int v) { return (v >= kMapStartCell ? "+" : "") + std::to_string(v - kMapStartCell); };
    return "(" + offset(p.x) + "," + offset(p.y) + ")";
}

using Clock = std::chrono::steady_clock;

// A splitmix draw for the random walks (the game's dice stay the game's).
struct Draw {
    std::uint64_t state;
    int Below(int n) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<int>(z % static_cast<std::uint64_t>(n));
    }
};

std::string Steps(const std::vector<route::Step>& steps) {
    std::string text;
    for (const route::Step& s : steps) text += "\n    " + route::FormatStep(s);
    return text;
}

// A record's head line, its number and what it declares, and the facts that
// held where it was shown (see Marks); none, the line ended, if it never was.
const std::pair<std::uint64_t, std::uint64_t>* Head(std::ostream& out, const ParagraphSource& rec, const Report& r) {
    out << "== " << rec.number << " ??";
    for (const std::string& p : rec.presumes) out << " " << p;
    const auto seen = r.seen.heldAtSome.find(rec.number);
    if (seen != r.seen.heldAtSome.end()) return &seen->second;
    out << "   (never shown)\n";
    return nullptr;
}

// The facts `which` as the record's showings held them (`held`: the facts
// held at some showing and at every one, as bits): + held at every one, * at
// some, - at none.
template <class Which>
void Marks(std::ostream& out, const std::pair<std::uint64_t, std::uint64_t>& held, const Which& which) {
    for (std::size_t f : which) {
        const std::uint64_t bit = std::uint64_t{1} << f;
        const char mark = (held.second & bit) ? '+' : (held.first & bit) ? '*' : '-';
        out << " " << mark << Facts()[f].name;
    }
}

}  // namespace

static_assert(std::size(kFacts) <= 64, "the states seen are kept as a mask of 64 facts");

Declarations ReadDeclarations(const std::vector<ParagraphSource>& records) {
    Declarations d;
    for (const ParagraphSource& r : records) {
        if (!r.excused.empty()) {
            const std::string text = ShownText(r);
            std::vector<Excuse>& excused = d.excused[r.number];
            for (const ParagraphExcuse& e : r.excused) {
                const Excuse excuse{Cp932ToUtf8(e.phrase), Cp932ToUtf8(e.reason)};
                const bool any =
                    std::ranges::any_of(
                        PresumingWords(),
                        [&](const PresumingWord& w) { return excuse.phrase.find(w.word) != std::string::npos; }) ||
                    std::ranges::any_of(Facts(), [&](const Fact& f) {
                        return std::ranges::any_of(
                            WordsOf(f), [&](std::string_view w) { return excuse.phrase.find(w) != std::string::npos; });
                    });
                if (text.find(excuse.phrase) == std::string::npos)
                    d.problems.push_back(Where(r) + " excuses 「" + excuse.phrase + "」, which its text does not hold");
                else if (!any)
                    d.problems.push_back(Where(r) + " excuses 「" + excuse.phrase +
                                         "」, which holds no presuming word and no fact's word");
                else excused.push_back(excuse);
            }
        }
        if (r.presumes.empty()) continue;
        std::vector<Declared>& list = d.byParagraph[r.number];
        for (const std::string& token : r.presumes) {
            if (!token.empty() && token.front() == '~') {
                d.problems.push_back(Where(r) + " declares '" + token +
                                     "' either way: declare what the page presumes, or excuse the phrase in a "
                                     "\"?=\" line");
                continue;
            }
            const Declared declared = DeclaredFact(token);
            if (declared.fact < 0) {
                d.problems.push_back(Where(r) + " declares '" + token + "', which is no fact of tools/story/facts.h");
                continue;
            }
            if (std::ranges::any_of(list, [&](const Declared& other) { return other.fact == declared.fact; })) {
                d.problems.push_back(Where(r) + " declares '" +
                                     std::string(Facts()[static_cast<std::size_t>(declared.fact)].name) + "' twice");
                continue;
            }
            list.push_back(declared);
        }
        if (!list.empty()) ++d.records;
        else d.byParagraph.erase(r.number);
    }
    return d;
}

std::vector<int> PresumingWordsIn(std::string_view text, const std::vector<Excuse>& excused) {
    const auto spans = ExcusedSpans(text, excused);
    std::vector<int> used;
    const std::span<const PresumingWord> words = PresumingWords();
    for (std::size_t w = 0; w < words.size(); ++w)
        if (UsedOutside(text, words[w].word, spans)) used.push_back(static_cast<int>(w));
    return used;
}

bool WordHolds(int word) {
    for (const Declared& d : PresumedFacts(PresumingWords()[static_cast<std::size_t>(word)]))
        if (d.fact < 0 || Facts()[static_cast<std::size_t>(d.fact)].holds() != (d.stance == Stance::kHolds))
            return false;
    return true;
}

std::string StateNow() {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", game.GameClock[kClockHour], game.GameClock[kClockMinute]);
    std::string state = clock;
    state += ", " + Cp932ToUtf8(content.WeatherName[game.WeatherNow]);
    if (game.PartySize <= 1) return state + ", the hero alone";
    state += ", a party of " + std::to_string(game.PartySize) + " (";
    for (int slot = 2; slot <= game.PartySize && slot <= 5; ++slot)
        state += (slot > 2 ? "・" : "") + Cp932ToUtf8(game.CombatantName[slot]);
    return state + ")";
}

std::vector<std::string> Undeclared(const std::vector<ParagraphSource>& records, const Declarations& declarations) {
    std::vector<std::string> lines;
    const std::span<const Fact> facts = Facts();
    // Every word of the table, with the facts that name it.
    std::map<std::string_view, std::vector<int>> words;
    for (std::size_t f = 0; f < facts.size(); ++f)
        for (std::string_view w : WordsOf(facts[f])) words[w].push_back(static_cast<int>(f));
    for (const ParagraphSource& r : records) {
        const std::string text = ShownText(r);
        const auto declared = declarations.byParagraph.find(r.number);
        const auto excused = declarations.excused.find(r.number);
        const auto spans = excused == declarations.excused.end() ? decltype(ExcusedSpans(text, {})){}
                                                                 : ExcusedSpans(text, excused->second);
        for (const auto& [word, naming] : words) {
            if (!UsedOutside(text, word, spans)) continue;
            if (declared != declarations.byParagraph.end() &&
                std::ranges::any_of(declared->second,
                                    [&](const Declared& d) { return std::ranges::count(naming, d.fact) != 0; }))
                continue;
            std::string names;
            for (int f : naming)
                names += (names.empty() ? "" : ", ") + std::string(facts[static_cast<std::size_t>(f)].name);
            lines.push_back(Where(r) + " uses 「" + std::string(word) + "」 without declaring " + names);
        }
    }
    return lines;
}

Watch::Watch(const Declarations& declarations, Seen& seen) : declarations_(declarations), seen_(seen) {
    active = this;
    PageShownObserver = &Watch::Shown;
}

Watch::~Watch() {
    PageShownObserver = nullptr;
    active = nullptr;
}

void Watch::Shown(int paragraph, int page) {
    if (active != nullptr) active->Check(paragraph, page);
}

namespace {

// The areas laid out so far (content/data/areas.txt).
constexpr int kWaysHeldIn[] = {2, 3, 4, 8, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 27, 28, 35, 36, 37, 39, 43, 44};

constexpr std::string_view kLongWayWords[] = {
    "階段", "石段", "梯子", "縦穴", "竪穴", "下り口", "坂", "崖の道", "街道", "隧道", "渡し船", "馬車",
};

std::string CellText(int x, int y) {
    auto offset = [](int v) { return (v >= kMapStartCell ? "+" : "") + std::to_string(v - kMapStartCell); };
    return "(" + offset(x) + "," + offset(y) + ")";
}

std::string WayText(const MapWayDrawn& w) { return w.way + " " + CellText(w.ax, w.ay) + "-" + CellText(w.bx, w.by); }

std::string MapName(int map) {
    const int area = content.ParaAttr[kAttrArea][content.gopr[map]];
    return "the map from " + std::to_string(map) + " (" + Cp932ToUtf8(content.AreaName[area]) + ")";
}

long long Orient(int ax, int ay, int bx, int by, int cx, int cy) {
    return static_cast<long long>(bx - ax) * (cy - ay) - static_cast<long long>(by - ay) * (cx - ax);
}

// Whether cell (cx, cy), on the line through a and b, lies strictly between them.
bool Between(const MapWayDrawn& w, int cx, int cy) {
    if ((cx == w.ax && cy == w.ay) || (cx == w.bx && cy == w.by)) return false;
    return std::min(w.ax, w.bx) <= cx && cx <= std::max(w.ax, w.bx) && std::min(w.ay, w.by) <= cy &&
           cy <= std::max(w.ay, w.by);
}

}  // namespace

std::span<const std::string_view> LongWayWords() { return kLongWayWords; }

std::vector<MapRuleFinding> MapRule(const MapCells& cells) {
    std::vector<MapRuleFinding> found;
    std::map<int, std::vector<const MapWayDrawn*>> byMap;
    for (const auto& [key, w] : cells.ways) byMap[w.map].push_back(&w);
    for (const auto& [map, ways] : byMap) {
        for (const MapWayDrawn* w : ways) {
            const bool far = std::abs(w->bx - w->ax) > kNeighbourCells || std::abs(w->by - w->ay) > kNeighbourCells;
            if (far && !std::ranges::any_of(kLongWayWords, [&](std::string_view word) {
                    return w->label.find(word) != std::string::npos;
                }))
                found.push_back({"LONG",
                                 map,
                                 MapName(map) + ": " + WayText(*w) + " joins cells more than " +
                                     std::to_string(kNeighbourCells) +
                                     " apart and its label names no stair, shaft or long road; drawn by " + w->route,
                                 {w->from, w->to}});
        }
        for (std::size_t i = 0; i < ways.size(); ++i)
            for (std::size_t j = i + 1; j < ways.size(); ++j) {
                const MapWayDrawn& a = *ways[i];
                const MapWayDrawn& b = *ways[j];
                const long long o1 = Orient(a.ax, a.ay, a.bx, a.by, b.ax, b.ay);
                const long long o2 = Orient(a.ax, a.ay, a.bx, a.by, b.bx, b.by);
                const long long o3 = Orient(b.ax, b.ay, b.bx, b.by, a.ax, a.ay);
                const long long o4 = Orient(b.ax, b.ay, b.bx, b.by, a.bx, a.by);
                std::string kind, how;
                if (o1 == 0 && o2 == 0) {
                    // Along one line: they overlap where a stretch of one lies on the other.
                    if (Between(a, b.ax, b.ay) || Between(a, b.bx, b.by) || Between(b, a.ax, a.ay) ||
                        Between(b, a.bx, a.by))
                        kind = "OVERLAP", how = " runs along ";
                } else if (((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) {
                    kind = "CROSS", how = " crosses ";
                } else if ((o1 == 0 && Between(a, b.ax, b.ay)) || (o2 == 0 && Between(a, b.bx, b.by)) ||
                           (o3 == 0 && Between(b, a.ax, a.ay)) || (o4 == 0 && Between(b, a.bx, a.by))) {
                    kind = "ONWAY", how = " and an end of the other lies on one's middle: ";
                }
                if (kind.empty()) continue;
                found.push_back({kind,
                                 map,
                                 MapName(map) + ": " + WayText(a) + how + WayText(b) + "; drawn by " + b.route,
                                 {a.from, a.to, b.from, b.to}});
            }
    }
    // A page a (0,0) step leads to stands where its way began (a room of a
    // house, a counter): the pages so joined are one place of the map.
    std::map<int, int> spot;
    const std::function<int(int)> root = [&](int n) {
        const auto it = spot.find(n);
        return it == spot.end() || it->second == n ? n : it->second = root(it->second);
    };
    for (const auto& [key, place] : cells.placed) {
        const int rec = content.gopr[key.second];
        for (int c = 1; c <= 8; ++c) {
            const int to = content.ChoiceTarget[c][rec];
            if (to == 0 || content.ChoiceStepX[c][rec] != 0 || content.ChoiceStepY[c][rec] != 0) continue;
            spot.try_emplace(key.second, key.second);
            spot.try_emplace(to, to);
            spot[root(to)] = root(key.second);
        }
    }
    std::map<std::tuple<int, int, int>, int> atCell;
    for (const auto& [key, place] : cells.placed) {
        const auto [at, first] = atCell.try_emplace({key.first, place.x, place.y}, key.second);
        if (first || root(at->second) == root(key.second)) continue;
        found.push_back({"SHARED",
                         key.first,
                         MapName(key.first) + ": " + std::to_string(at->second) + " and " + std::to_string(key.second) +
                             " both lie at " + CellText(place.x, place.y) + ", " + std::to_string(key.second) +
                             " laid out " + place.way,
                         {at->second, key.second}});
    }
    for (const auto& [key, in] : cells.newMapsInRegion)
        found.push_back({"NEWMAP",
                         in.map,
                         "a new map from " + std::to_string(in.map) + " begun within the region of " +
                             std::to_string(in.from) + " (" +
                             Cp932ToUtf8(content.AreaName[content.ParaAttr[kAttrArea][content.gopr[in.from]]]) + ") " +
                             in.way + ", " + std::to_string(in.times) + " time(s); first by " + in.route,
                         {in.from, in.map}});
    return found;
}

std::span<const int> MapWaysHeldIn() { return kWaysHeldIn; }

bool HeldByTheWayRule(const MapRuleFinding& finding) {
    return std::ranges::any_of(finding.pages, [](int page) {
        return page >= 0 && std::ranges::count(kWaysHeldIn, content.ParaAttr[kAttrArea][content.gopr[page]]) != 0;
    });
}

std::vector<const MapFinding*> Report::MapFindings() const {
    std::vector<const MapFinding*> held;
    for (const auto& [key, f] : seen.map.twice) held.push_back(&f);
    return held;
}

void Watch::Record(int paragraph, int from, std::string way, bool lays) {
    MapCells& cells = seen_.map;
    const auto laid = cells.placed.find({map_.map, paragraph});
    if (!lays && laid == cells.placed.end()) return;
    ++cells.arrivals;
    const auto [at, first] = cells.placed.try_emplace({map_.map, paragraph}, MapPlace{map_.lx, map_.ly, from, way});
    if (!first && (at->second.x != map_.lx || at->second.y != map_.ly)) {
        MapFinding& finding = cells.twice[{map_.map, paragraph}];
        if (finding.times++ == 0) {
            finding.map = map_.map;
            finding.paragraph = paragraph;
            finding.first = at->second;
            finding.second = MapPlace{map_.lx, map_.ly, from, std::move(way)};
            finding.route = where_ ? LastSteps(where_()) : "(unknown)";
        }
    }
    // The ways on are counted from the place's cell in the layout.
    map_.lx = at->second.x;
    map_.ly = at->second.y;
}

// Follows the party's cell to the page shown, drawn as the map tab draws it
// at the end of this paint. The choice taken is told by the cells: the
// party's previous cell and its cell now against the last page's choices.
void Watch::Place(int paragraph) {
    const int x = game.MapPosX, y = game.MapPosY;
    const int px = game.MapPrevX, py = game.MapPrevY;
    const int from = map_.page;
    const int fromRec = from >= 0 ? content.gopr[from] : -1;
    struct Taken {
        int choice = 0, target = 0, dx = 0, dy = 0;
        bool movedAgain = false;  // the page's own body moved the party after the choice's step
    };
    // The last page's choices that explain the cells, the one into this page first.
    std::vector<Taken> taken;
    for (int c = 1; c <= 8 && fromRec >= 0; ++c) {
        const int target = content.ChoiceTarget[c][fromRec];
        if (target == 0) continue;
        const int dx = content.ChoiceStepX[c][fromRec], dy = content.ChoiceStepY[c][fromRec];
        Taken t{c, target, dx, dy, false};
        if (dx == kNewMapStep && dy == kNewMapStep) {
            if (game.MapResetPending == 1 || (x == kMapStartCell && y == kMapStartCell && px == x && py == y))
                taken.insert(target == paragraph ? taken.begin() : taken.end(), t);
            continue;
        }
        const bool stepped = px == map_.x && py == map_.y && x == map_.x + dx && y == map_.y + dy;
        t.movedAgain = px == map_.x + dx && py == map_.y + dy && (x != px || y != py);
        if (stepped || t.movedAgain) taken.insert(target == paragraph ? taken.begin() : taken.end(), t);
    }
    // A choice into this very page first; then a plain step before one that
    // needs the page's own move as well (a page shown in place of the one
    // clicked, by daylight or a flag, is no own move of a door beside it).
    std::ranges::stable_sort(taken, {}, [&](const Taken& t) { return std::pair{t.target != paragraph, t.movedAgain}; });
    const bool newMapStep = !taken.empty() && taken.front().dx == kNewMapStep && taken.front().dy == kNewMapStep;

    // A new map: the page of kind 3, the target of a step (100,100) (its new
    // map pending, or drawn at a paint of another screen), a reset pending
    // by a way the check did not see.
    int newMap = -1;
    if (content.ParaAttr[kAttrKind][content.gopr[paragraph]] == kNewMapKind) newMap = paragraph;
    else if (newMapStep && paragraph != from) newMap = taken.front().target;
    else if (game.MapResetPending == 1) newMap = paragraph;
    if (newMap >= 0) {
        if (map_.map == newMap && map_.page == paragraph) return;  // painted again
        const std::string way = newMapStep ? MapWay(from, taken.front().choice) : "";
        // A step (100,100) is the records' to place; a page of kind 3 is the
        // tables' (it starts a map at every arrival).
        // The region left is the one the party was walked into: a page a
        // body shows in place of the one clicked (the guard's back door)
        // does not move it there.
        const int left = map_.area >= 0 ? map_.area : from >= 0 ? AreaOf(from) : -1;
        if (newMapStep && from >= 0 && from != newMap && left == AreaOf(newMap)) {
            NewMapInRegion& in = seen_.map.newMapsInRegion[{newMap, from}];
            if (in.times++ == 0) in = {newMap, from, way, where_ ? LastSteps(where_()) : "(unknown)", 1};
        }
        map_ = {newMap, paragraph, kMapStartCell, kMapStartCell, kMapStartCell, kMapStartCell, AreaOf(newMap)};
        if (newMap == paragraph) Record(paragraph, newMapStep ? from : -1, way, true);
        return;
    }
    if (x == map_.x && y == map_.y) {
        // The party stands where it stood: a page painted again or turned, a
        // page reached by a (0,0) step, a body's or an item's scene. Such a
        // page lays out no place, but a place laid out already is drawn here.
        map_.page = paragraph;
        if (paragraph == from || map_.map < 0) return;
        std::string way = "shown where " + std::to_string(from) + " stands";
        for (int c = 1; c <= 8 && fromRec >= 0; ++c)
            if (content.ChoiceTarget[c][fromRec] == paragraph) {
                way = MapWay(from, c);
                map_.area = AreaOf(paragraph);
            }
        Record(paragraph, from, way, false);
        return;
    }
    const bool followed = !taken.empty() && !newMapStep;
    const bool ownMove = !followed && px == map_.x && py == map_.y;  // not a choice's: a body's or an item's
    if (!followed && !ownMove) {
        // A jump the check cannot follow.
        if (map_.map >= 0) ++seen_.map.lost;
        map_ = {-1, paragraph, x, y, x, y, AreaOf(paragraph)};
        return;
    }
    if (ownMove || taken.front().target == paragraph) map_.area = AreaOf(paragraph);
    // The line the canvas draws runs from the party's previous cell to its
    // cell now, counted in the layout.
    const int ax = map_.lx + px - map_.x, ay = map_.ly + py - map_.y;
    map_.lx += x - map_.x;
    map_.ly += y - map_.y;
    const int wantX = map_.lx, wantY = map_.ly;
    map_.page = paragraph;
    map_.x = x;
    map_.y = y;
    if (map_.map < 0) return;
    std::string way, label;
    if (ownMove) {
        way = "by a move of its own from " + std::to_string(from);
        Record(paragraph, from, way, true);
    } else {
        const Taken& t = taken.front();
        if (t.movedAgain) {
            way = MapWay(from, t.choice) + ", then " + std::to_string(paragraph) + "'s own move";
            Record(paragraph, from, way, true);
        } else {  // a page shown in place of the one clicked lays out no place
            way = MapWay(from, t.choice);
            label = Cp932ToUtf8(content.ChoiceLabel[fromRec * 8 + t.choice - 1]);
            Record(paragraph, from, way, t.target == paragraph);
        }
    }
    // A place drawn at a second cell is its own finding; the way is kept
    // where it joins the layout's cells.
    if (map_.lx == wantX && map_.ly == wantY && (ax != wantX || ay != wantY)) Draw(ax, ay, from, paragraph, way, label);
}

void Watch::Draw(int ax, int ay, int from, int to, const std::string& way, const std::string& label) {
    const bool forward = std::pair{ax, ay} < std::pair{map_.lx, map_.ly};
    const std::array<int, 5> key =
        forward ? std::array{map_.map, ax, ay, map_.lx, map_.ly} : std::array{map_.map, map_.lx, map_.ly, ax, ay};
    const auto [at, first] = seen_.map.ways.try_emplace(key);
    if (!first) return;
    at->second = MapWayDrawn{map_.map, ax, ay,  map_.lx, map_.ly,
                             from,     to, way, label,   where_ ? LastSteps(where_()) : "(unknown)"};
}

void Watch::Check(int paragraph, int page) {
    Place(paragraph);
    // A repaint of the page in the same state is no new showing; the same
    // page after the state changed under it (a rest, the hour passing) is.
    const std::uint64_t holding = FactsHolding();
    if (paragraph == lastParagraph_ && page == lastPage_ && holding == lastHolding_) return;
    lastParagraph_ = paragraph;
    lastPage_ = page;
    lastHolding_ = holding;
    ++seen_.pagesShown;
    seen_.states.insert({paragraph, holding});
    auto [at, first] = seen_.heldAtSome.try_emplace(paragraph, holding, holding);
    if (!first) {
        at->second.first |= holding;
        at->second.second &= holding;
    }
    CheckWords(paragraph, page);
    const auto declared = declarations_.byParagraph.find(paragraph);
    if (declared == declarations_.byParagraph.end()) return;
    const std::span<const Fact> facts = Facts();
    for (const Declared& d : declared->second) {
        const Fact& fact = facts[static_cast<std::size_t>(d.fact)];
        if (fact.holds() == (d.stance == Stance::kHolds)) continue;
        Finding& finding = seen_.findings[{paragraph, Declaration(fact, d.stance)}];
        if (finding.times++ == 0) {
            finding.paragraph = paragraph;
            finding.declared = Declaration(fact, d.stance);
            finding.route = where_ ? where_() : "(unknown)";
        }
    }
}

// The page as the game draws it: its lines from `page` to the page's end,
// and the choices' labels under the record's last page (UTF-8).
std::string PageText(int paragraph, int page) {
    const int rec = content.gopr[paragraph];
    const int first = content.ParaFirstLine[rec], end = content.ParaFirstLine[rec + 1];
    std::string text;
    int slot = first + page;
    for (; slot < end && !content.ParaLineText[slot].empty(); ++slot)
        text += Cp932ToUtf8(content.ParaLineText[slot]) + "\n";
    if (slot >= end)
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][rec] != 0) text += Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]) + "\n";
    return text;
}

void Watch::CheckWords(int paragraph, int page) {
    auto at = pageWords_.find({paragraph, page});
    if (at == pageWords_.end()) {
        static const std::vector<Excuse> kNone;
        const auto excused = declarations_.excused.find(paragraph);
        at = pageWords_
                 .emplace(std::pair{paragraph, page},
                          PresumingWordsIn(PageText(paragraph, page),
                                           excused == declarations_.excused.end() ? kNone : excused->second))
                 .first;
    }
    if (pagesOut_ != nullptr) {
        std::string held;
        for (const Fact& fact : Facts())
            if (!fact.words.empty() && fact.holds()) held += " " + std::string(fact.name);
        std::fprintf(pagesOut_, "== %d page %d  [%s] {%s }\n%s\n", paragraph, page, StateNow().c_str(), held.c_str(),
                     PageText(paragraph, page).c_str());
    }
    for (int w : at->second) {
        if (WordHolds(w)) continue;
        const PresumingWord& word = PresumingWords()[static_cast<std::size_t>(w)];
        WordFinding& finding = seen_.wordFindings[{paragraph, std::string(word.word)}];
        if (finding.times++ == 0) {
            finding.paragraph = paragraph;
            finding.page = page;
            finding.word = std::string(word.word);
            finding.state = StateNow();
            finding.route = where_ ? where_() : "(unknown)";
        }
    }
}

namespace {

// A state the explorer's actions start from: the route from the title into
// it and the whole game as it stood there.
struct Start {
    std::string name;
    std::unique_ptr<story_state::Snapshot> snapshot;
    Watch::MapMark map;
};

// What the routes leave for the explorer's states: a snapshot at each
// milestone of a calm route and at the first page of its new game.
struct Starts {
    std::vector<Start> milestones;
    std::unique_ptr<Start> newGame;
};

// Plays one route file from the title, every page it shows watched, and
// keeps its calm milestones in `starts`.
bool PlayRoute(const std::string& path, Watch& watch, Report& report, Starts& starts, std::string* error) {
    std::vector<route::Step> steps;
    if (!route::ReadRouteFile(path, steps, error)) return false;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    route::Player player;
    if (!player.Start(error)) return false;
    watch.Resume({});
    watch.Heading("route " + name);
    int line = 0;
    watch.SetWhere([&] { return name + " from the title through line " + std::to_string(line); });
    for (const route::Step& step : steps) {
        line = step.line;
        watch.NewArrival();
        if (!player.Play(step, error)) {
            *error = name + ": line " + std::to_string(step.line) + ": " + *error;
            watch.SetWhere(nullptr);
            return false;
        }
        ++report.routeSteps;
        if (!player.Calm() || player.Real() || !player.AtRest()) continue;
        const std::string through = name + " from the title through line " + std::to_string(line);
        if (starts.newGame == nullptr)
            starts.newGame = std::make_unique<Start>(Start{through, story_state::Take(), watch.Mark()});
        if (step.kind == route::StepKind::kFlag)
            starts.milestones.push_back({through, story_state::Take(), watch.Mark()});
    }
    watch.SetWhere(nullptr);  // it names this route's locals
    return true;
}

// Without a calm route, a new game of its own for the walks from the title.
bool StartNewGame(const Options& options, Watch& watch, Starts& starts, std::string* error) {
    const std::string name = "seed " + std::to_string(options.seed) + ", calm, new";
    std::vector<route::Step> steps;
    if (!route::ParseRoute("seed " + std::to_string(options.seed) + "\ncalm\nnew\n", steps, error)) return false;
    route::Player player;
    if (!player.Start(error)) return false;
    watch.SetWhere([&name] { return name; });
    for (const route::Step& step : steps)
        if (!player.Play(step, error)) {
            watch.SetWhere(nullptr);
            return false;
        }
    watch.SetWhere(nullptr);
    starts.newGame = std::make_unique<Start>(Start{name, story_state::Take(), watch.Mark()});
    return true;
}

// The explorer's states played from the routes' starts: every action around
// each milestone and random walks from the milestones and from the first
// page of a new game, every page they show watched.
class StatesPlayer {
public:
    StatesPlayer(const Options& options, Watch& watch, Report& report, route::Player& player)
        : options_(options),
          watch_(watch),
          report_(report),
          player_(player),
          draw_{0x5DEECE66DULL ^ (static_cast<std::uint64_t>(options.seed) << 21)} {
        watch_.SetWhere([this] { return from_->name + ", then:" + Steps(path_); });
    }
    ~StatesPlayer() { watch_.SetWhere(nullptr); }
    StatesPlayer(const StatesPlayer&) = delete;
    StatesPlayer& operator=(const StatesPlayer&) = delete;

    // Every action from the milestone, and from what they lead to down to
    // the options' depth.
    void Around(const Start& m) {
        from_ = &m;
        watch_.Heading("every action around " + m.name);
        struct Open {
            std::unique_ptr<story_state::Snapshot> snapshot;
            std::vector<route::Step> path;
            Watch::MapMark map;
        };
        std::vector<Open> todo;
        story_state::Restore(*m.snapshot);
        todo.push_back({story_state::Take(), {}, m.map});
        for (std::size_t i = 0; i < todo.size(); ++i) {
            story_state::Restore(*todo[i].snapshot);
            watch_.Resume(todo[i].map);
            const std::vector<route::Step> actions = story_state::ActionsHere();
            for (const route::Step& a : actions) {
                story_state::Restore(*todo[i].snapshot);
                watch_.Resume(todo[i].map);
                path_ = todo[i].path;
                if (!Act(a)) continue;
                ++report_.around;
                if (static_cast<int>(path_.size()) < options_.aroundDepth)
                    todo.push_back({story_state::Take(), path_, watch_.Mark()});
            }
        }
    }

    // A walk of random actions from the start, of a random length up to the options' most.
    void Walk(const Start& start) {
        from_ = &start;
        story_state::Restore(*start.snapshot);
        watch_.Resume(start.map);
        path_.clear();
        const int length = 1 + draw_.Below(options_.mostRandomActions);
        watch_.Heading("random walk " + std::to_string(report_.randomWalks + 1) + " of up to " +
                       std::to_string(length) + " actions from " + start.name);
        for (int s = 0; s < length; ++s) {
            const std::vector<route::Step> actions = story_state::ActionsHere();
            if (actions.empty()) break;
            if (Act(actions[static_cast<std::size_t>(draw_.Below(static_cast<int>(actions.size())))]))
                ++report_.randomActions;
        }
        ++report_.randomWalks;
    }

    // One of `count` starts, drawn.
    int Pick(std::size_t count) { return draw_.Below(static_cast<int>(count)); }

private:
    // Plays one action from the state shown; false (the state restored) when it does not play.
    bool Act(const route::Step& a) {
        const std::unique_ptr<story_state::Snapshot> before = story_state::Take();
        const Watch::MapMark map = watch_.Mark();
        path_.push_back(a);
        watch_.NewArrival();
        std::string ignored;
        if (!player_.Play(a, &ignored) || !player_.AtRest()) {
            story_state::Restore(*before);
            watch_.Resume(map);
            path_.pop_back();
            return false;
        }
        route::Player::MakePartyWhole();
        return true;
    }

    const Options& options_;
    Watch& watch_;
    Report& report_;
    route::Player& player_;
    Draw draw_;
    std::vector<route::Step> path_;
    const Start* from_ = nullptr;
};

bool PlayExplorerStates(const Options& options, Watch& watch, Report& report, const Starts& starts,
                        std::string* error) {
    story_state::learned = story_state::Learned{};
    story_state::PlaySession session;
    if (!session.Start(error)) return false;
    route::Player& player = session.player();
    player.BeCalm();
    story_state::Restore(starts.milestones.empty() ? *starts.newGame->snapshot : *starts.milestones.front().snapshot);
    story_state::LearnWhatBodiesRead(story_state::Bodies());
    StatesPlayer states(options, watch, report, player);
    for (const Start& m : starts.milestones) states.Around(m);
    for (int n = 0; n < options.randomFromMilestones && !starts.milestones.empty(); ++n)
        states.Walk(starts.milestones[static_cast<std::size_t>(states.Pick(starts.milestones.size()))]);
    if (starts.newGame != nullptr)
        for (int n = 0; n < options.randomFromTitle; ++n) states.Walk(*starts.newGame);
    return true;
}

// The monkey's games from the title, seeds 1 to the options' count.
bool PlayMonkey(const Options& options, Watch& watch, Report& report, std::string* error) {
    for (int s = 1; s <= options.monkeySeeds; ++s) {
        monkey::Options m;
        m.seed = static_cast<std::uint32_t>(s);
        m.events = options.monkeyEvents;
        watch.SetWhere([&] {
            return "the monkey's run of seed " + std::to_string(s) + " (build/test/tools/monkey --seed " +
                   std::to_string(s) + " --events " + std::to_string(options.monkeyEvents) +
                   " --trace shows the events)";
        });
        watch.NewArrival();
        watch.Resume({});
        const monkey::Report r = monkey::Run(m);
        report.monkeyEvents += r.events;
        watch.SetWhere(nullptr);
        if (r.failed) {
            *error = "the monkey failed: " + r.failure + "\n" + r.replay;
            return false;
        }
    }
    return true;
}

}  // namespace

bool Run(const Options& options, Report& report, std::string* error) {
    const auto began = Clock::now();
    report = Report{};
    std::vector<std::string> problems;
    const std::vector<ParagraphSource> records = ParseParagraphData("paragraphs", kParagraphData, problems);
    report.declarations = ReadDeclarations(records);
    report.undeclared = Undeclared(records, report.declarations);
    for (std::string& p : problems) report.declarations.problems.push_back(std::move(p));

    Watch watch(report.declarations, report.seen);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pages(
        options.pagesOut.empty() ? nullptr : std::fopen(options.pagesOut.c_str(), "w"), &std::fclose);
    if (!options.pagesOut.empty() && pages == nullptr) {
        *error = "cannot write " + options.pagesOut;
        return false;
    }
    watch.SetPagesOut(pages.get());
    Starts starts;
    for (const std::string& path : options.routes) {
        if (!PlayRoute(path, watch, report, starts, error)) return false;
        if (options.progress)
            std::fprintf(stderr, "continuity: %s played\n", path.substr(path.find_last_of('/') + 1).c_str());
    }
    report.milestones = static_cast<long>(starts.milestones.size());
    if (starts.newGame == nullptr && options.randomFromTitle > 0 && !StartNewGame(options, watch, starts, error))
        return false;
    if (!starts.milestones.empty() || starts.newGame != nullptr) {
        if (!PlayExplorerStates(options, watch, report, starts, error)) return false;
        if (options.progress) std::fprintf(stderr, "continuity: explorer states played\n");
    }
    if (!PlayMonkey(options, watch, report, error)) return false;
    report.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return true;
}

std::string FormatWordsSeen(const Report& r) {
    std::ostringstream out;
    std::vector<std::string> problems;
    const std::vector<ParagraphSource> records = ParseParagraphData("paragraphs", kParagraphData, problems);
    const std::span<const Fact> facts = Facts();
    for (const ParagraphSource& rec : records) {
        const std::string text = ShownText(rec);
        std::set<std::size_t> related;
        for (std::size_t f = 0; f < facts.size(); ++f)
            for (std::string_view w : WordsOf(facts[f]))
                if (text.find(w) != std::string::npos) related.insert(f);
        if (related.empty()) continue;
        const auto* held = Head(out, rec, r);
        if (held == nullptr) continue;
        out << "   seen:";
        Marks(out, *held, related);
        out << "\n";
    }
    return out.str();
}

std::string FormatReport(const Report& r) {
    std::ostringstream out;
    std::size_t declaredFacts = 0;
    for (const auto& [p, list] : r.declarations.byParagraph) declaredFacts += list.size();
    std::size_t excuses = 0;
    for (const auto& [p, list] : r.declarations.excused) excuses += list.size();
    out << "The continuity check: " << std::size(kFacts) << " facts, " << std::size(kPresumingWords)
        << " presuming words; " << r.declarations.records << " records declare " << declaredFacts << " facts, "
        << r.declarations.excused.size() << " records excuse " << excuses << " phrases\n"
        << "  played: " << r.routeSteps << " route steps, " << r.milestones << " milestones, " << r.around
        << " actions around them, " << r.randomWalks << " random walks (" << r.randomActions << " actions), "
        << r.monkeyEvents << " monkey events; " << r.seen.pagesShown << " pages shown in " << r.seen.states.size()
        << " different states (a paragraph and the facts that held); " << static_cast<int>(r.seconds) << " s\n";
    for (const std::string& p : r.declarations.problems) out << "DECLARATION " << p << "\n";
    for (const std::string& u : r.undeclared) out << "UNDECLARED " << u << "\n";
    for (const auto& [key, f] : r.seen.findings) {
        const int index = DeclaredFact(f.declared).fact;
        const std::string_view meaning =
            index < 0 ? std::string_view{} : Facts()[static_cast<std::size_t>(index)].meaning;
        out << "BROKEN paragraph " << f.paragraph << " declares " << f.declared << " (" << meaning << ") but was shown "
            << f.times << " time(s) where it " << (f.declared.front() == '!' ? "holds" : "does not hold")
            << "; first by " << f.route << "\n";
    }
    for (const auto& [key, f] : r.seen.wordFindings) {
        const auto word = std::ranges::find(kPresumingWords, f.word, &PresumingWord::word);
        out << "WORD paragraph " << f.paragraph << " (its page from line " << f.page << ") says 「" << f.word << "」 ("
            << word->kind << ": " << word->presumes << ") but was shown " << f.times
            << " time(s) where it does not hold, first at " << f.state << ", by " << f.route << "\n";
    }
    for (const auto& [p, list] : r.declarations.excused)
        for (const Excuse& e : list) out << "EXCUSED " << p << " 「" << e.phrase << "」: " << e.reason << "\n";
    const std::vector<const MapFinding*> drawnTwice = r.MapFindings();
    out << "  the map: " << r.seen.map.placed.size() << " places on " << r.seen.map.arrivals << " arrivals, "
        << r.seen.map.lost << " maps lost by a jump; " << drawnTwice.size() << " places drawn at two cells\n";
    const std::vector<MapRuleFinding> rule = MapRule(r.seen.map);
    std::map<std::string, int> kinds;
    for (const MapRuleFinding& f : rule) ++kinds[f.kind];
    out << "  the map's ways: " << r.seen.map.ways.size() << " ways drawn;";
    for (const char* kind : {"LONG", "SHARED", "CROSS", "ONWAY", "OVERLAP", "NEWMAP"})
        out << " " << kinds[kind] << " " << kind;
    out << "\n";
    // By region: the area of each page a finding names.
    std::map<int, std::map<std::string, int>> byArea;
    for (const MapRuleFinding& f : rule) {
        std::set<int> areas;
        for (int page : f.pages) areas.insert(content.ParaAttr[kAttrArea][content.gopr[page]]);
        for (int area : areas) ++byArea[area][f.kind];
    }
    for (const auto& [area, counts] : byArea) {
        out << "  area " << area << " " << Cp932ToUtf8(content.AreaName[area])
            << (std::ranges::count(kWaysHeldIn, area) != 0 ? " (held)" : "") << ":";
        for (const auto& [kind, n] : counts) out << " " << n << " " << kind;
        out << "\n";
    }
    for (const MapRuleFinding& f : rule)
        out << "MAP " << f.kind << (HeldByTheWayRule(f) ? " " : " (not held yet) ") << f.line << "\n";
    for (const MapFinding* f : drawnTwice)
        out << "MAP paragraph " << f->paragraph << " (the map from " << f->map << ") laid out at " << MapCell(f->first)
            << " " << f->first.way << ", drawn at " << MapCell(f->second) << " " << f->second.way << ", " << f->times
            << " time(s) by such ways; first by " << f->route << "\n";
    out << (r.Passed() ? "passed\n" : "FAILED\n");
    return out.str();
}

}  // namespace continuity
