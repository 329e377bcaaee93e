// The losses: the gains of the story a play can still have, traced along
// every play to the act that shuts one, what the act took from the party,
// and whether its label or the page before or after it says what it shuts;
// the stable lines of the unannounced ones.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/items.h"
#include "story/events/families.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/play/story_state.h"
#include "tools/reach/reach.h"
#include "tools/routes/route_play.h"
#include "tools/story/facts.h"

namespace explorer {
namespace {

// The words the story's notes name the milestones by that no fact of the
// story's (tools/story/facts.h) speaks of: the threads of the first days
// that only the inn's supper and the barracks carry on (the clock tower's
// rumour told at supper, Gram's word, the permit he has written).
struct MilestoneWords {
    int flag, value;
    const char* words;  // '|' between words
};
constexpr MilestoneWords kMilestoneWords[] = {
    {74, 1, "時計塔の噂"},
    {55, 1, "グラムの口添え"},
    {56, 1, "営外許可証"},
    {57, 1, "営外許可証"},
};

// The party as a reader sees it, to tell what an act took.
struct Holding {
    decltype(game.StoryFlag) flags;
    std::set<int> items;
    std::vector<std::string> members;
    int gold = 0;
    int pr = 0;
};

Holding HoldingNow() {
    Holding h;
    h.flags = game.StoryFlag;
    h.items = ItemsCarried();
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m) h.members.push_back(game.CombatantName[m]);
    h.gold = GoldCarried();
    h.pr = game.pr;
    return h;
}

// What the party lost from `before` to `after` (and took up), one clause each.
std::string Lost(const Holding& before, const Holding& after) {
    std::ostringstream out;
    for (int item : before.items)
        if (!after.items.count(item)) out << " item " << item << " gone;";
    if (after.members.size() < before.members.size())
        out << " party " << before.members.size() + 1 << " -> " << after.members.size() + 1 << ";";
    if (after.gold < before.gold) out << " gold " << before.gold << " -> " << after.gold << ";";
    for (int f = 1; f <= 500; ++f)
        if (before.flags[f] != after.flags[f])
            out << " flag " << f << " " << before.flags[f] << " -> " << after.flags[f] << ";";
    for (int item : after.items)
        if (!before.items.count(item)) out << " item " << item << " taken up;";
    std::string s = out.str();
    if (s.empty())
        return "nothing the story reads changed but the place (" + std::to_string(before.pr) + " -> " +
               std::to_string(after.pr) + ")";
    return s.substr(1);  // every change above begins with a space
}

// The notes in brackets 「（…）」 of a label or page, in order.
std::vector<std::string> NotesOf(const std::string& text) {
    std::vector<std::string> out;
    const std::string open = "（", close = "）";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end + close.size() - at));
    }
    return out;
}

// Whether the note promises what it names back: that he returns (戻る, 帰る)
// with no word that he may not (戻らない, 戻らず, 戻れない...), or that he is
// away only until a time (まで戻らない). Such a note warns of nothing.
bool Promises(const std::string& note) {
    const auto has = [&](const char* w) { return note.find(w) != std::string::npos; };
    if (has("まで戻らない") || has("まで帰らない")) return true;
    const bool mayNot = has("戻らな") || has("戻らず") || has("戻れな") || has("戻れず") || has("帰らな") ||
                        has("帰らず") || has("帰れな") || has("帰れず");
    return (has("戻る") || has("帰る")) && !mayNot;
}

// Whether the note holds one of the gain's words.
bool HoldsAWord(const std::string& note, const std::set<std::string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return !w.empty() && note.find(w) != std::string::npos; });
}

// The first note of the label, the page before or the page after that
// `names`, with where it stands ("the label: （…）"); "" when none does.
std::string FirstNoteThat(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                          const std::function<bool(const std::string&)>& names) {
    const std::pair<const char*, const std::string*> texts[] = {
        {"the label: ", &label}, {"the page: ", &pageBefore}, {"the page after: ", &pageAfter}};
    for (const auto& [where, text] : texts)
        for (const std::string& note : NotesOf(*text))
            if (names(note)) return where + note;
    return "";
}

// The text's characters (it is the game's own, all within CP932).
std::u32string CharactersOf(const std::string& utf8) { return Cp932ToUnicode(Utf8ToCp932(utf8)); }

bool IsIdeograph(char32_t c) { return (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'\u3005'; }

// `text` without its notes in brackets.
std::string WithoutNotes(std::string text) {
    for (const std::string& note : NotesOf(text)) text.erase(text.find(note), note.size());
    return text;
}

// The act of a play between two of its states: the last step that is an act
// (not a check) before the later state, as a count of the route's steps up to
// it (0: none).
std::size_t ActBetween(const Played& play, const Played::At& before, const Played::At& after) {
    std::size_t act = after.steps;
    while (act > before.steps && act > 0 && route::ChecksOrWaits(play.route[act - 1].kind)) --act;
    return act;
}

// The label of `step` as the shown page offers it.
std::string LabelHere(const route::Step& step) {
    if (step.kind == route::StepKind::kChoice) return route::Player::ChoiceLabel(step.value);
    if (step.kind == route::StepKind::kChoiceSlot)
        return Cp932ToUtf8(content.ChoiceLabel[content.gopr[game.pr] * 8 + step.value - 1]);
    return step.label;
}

// The pages that opened the risk the act ran: the act's page's body changed
// a flag the gain hangs on by a way one of whose tests a flag raised before
// met (the barracks gate turns the suppers to the guards' table only once
// the young guard has spoken, at 860); the pages where a body raised that
// flag and left the party, those the play showed before the act. The game
// stands in the state before the act.
std::vector<int> RiskOpeners(const Played& play, std::size_t act, const Holding& before, const Holding& after) {
    const route::Step& step = play.route[act - 1];
    if (step.kind != route::StepKind::kChoice) return {};
    std::set<std::pair<int, int>> raised;  // the flag tests of the ways the act ran
    for (const BodyWay& way : BodyWays()) {
        if (way.entered != step.value) continue;
        const bool changed = std::any_of(way.flags.begin(), way.flags.end(), [&](const std::pair<int, int>& f) {
            return f.first > 0 && f.first <= 500 && before.flags[f.first] != after.flags[f.first] &&
                   (f.second == -1 || after.flags[f.first] == f.second);
        });
        if (!changed || !std::all_of(way.gates.begin(), way.gates.end(), GateHolds)) continue;
        for (const Gate& g : way.gates)
            if (g.test == StoryTest::kFlag && g.answer && g.b != 0) raised.insert({g.a, g.b});
    }
    std::set<int> shown;
    for (std::size_t k = 0; k + 1 < act; ++k) shown.insert(play.route[k].at);
    std::vector<int> pages;
    for (const BodyWay& way : BodyWays()) {
        const int page = way.lands != 0 ? way.lands : way.entered;
        if (!shown.count(page) || std::find(pages.begin(), pages.end(), page) != pages.end()) continue;
        if (std::any_of(way.flags.begin(), way.flags.end(),
                        [&](const std::pair<int, int>& f) { return raised.count(f) > 0; }))
            pages.push_back(page);
    }
    return pages;
}
// Where one of the pages that opened the act's risk names what is lost (as
// NamesWhatIsLost, `words`), with the page; "" when none does.
std::string SaidWhereTheRiskOpened(const std::vector<int>& pages, const std::set<std::string>& words) {
    for (int page : pages) {
        const std::string said = NamesWhatIsLost("", PageText(page), "", words);
        if (!said.empty()) return "the page that opened the risk (" + std::to_string(page) + "), " + said;
    }
    return "";
}

}  // namespace

// Where the act's label or the page before or after it names what is lost:
// a note in brackets that holds one of `words` (the gain's words: the
// companion's name, the item's, the foe's, the words the story's facts use
// for a milestone), or one that says that everything left undone is lost.
// "" when none does.
std::string NamesWhatIsLost(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                            const std::set<std::string>& words) {
    // A note that says that whatever is left undone is lost (the story's
    // points of no return) names every gain.
    return FirstNoteThat(label, pageBefore, pageAfter, [&](const std::string& note) {
        return HoldsAWord(note, {"やり残した", "すべて終えたら"}) || (HoldsAWord(note, words) && !Promises(note));
    });
}

bool NamesTheAct(const std::string& note, const std::string& act, const std::set<std::string>& words) {
    const std::u32string chars = CharactersOf(WithoutNotes(act)), noted = CharactersOf(note);
    std::vector<std::u32string> gain;
    for (const std::string& w : words) gain.push_back(CharactersOf(w));
    for (std::size_t k = 0; k + 1 < chars.size(); ++k) {
        if (!IsIdeograph(chars[k]) || !IsIdeograph(chars[k + 1])) continue;
        const std::u32string pair = chars.substr(k, 2);
        const bool ofTheGain =
            std::any_of(gain.begin(), gain.end(), [&](const std::u32string& w) { return w.find(pair) != w.npos; });
        if (noted.find(pair) != noted.npos && !ofTheGain) return true;
    }
    return false;
}

std::string NamesWhatIsLostAt(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                              const std::set<std::string>& words, const std::string& act) {
    return FirstNoteThat(label, pageBefore, pageAfter, [&](const std::string& note) {
        return HoldsAWord(note, words) && !Promises(note) && NamesTheAct(note, act, words);
    });
}

std::vector<std::string> LossLines(const SweepReport& r) {
    std::vector<std::string> out;
    for (const FoundLoss& loss : r.losses)
        if (!loss.announced) out.push_back("loss " + route::FormatStep(loss.route.back()) + " shuts " + loss.gain);
    return out;
}

std::string GainName(const Gain& g) {
    const int a = g.second.first, b = g.second.second;
    switch (g.first) {
        case kGainParty: return "a party of " + std::to_string(a) + " (a companion's joining)";
        case kGainFlag: return "flag " + std::to_string(a) + " = " + std::to_string(b);
        case kGainBattle: return "the fixed battle at " + std::to_string(a);
        default: return "item " + std::to_string(a) + " (" + Cp932ToUtf8(ItemName(a)) + ")";
    }
}

void Sweeper::LearnGains() {
    const reach::Outlook title = reach::LookFromHere();
    for (int size : title.party)
        if (size > 1) universe_.insert(MakeGain(kGainParty, size));
    for (const std::vector<Milestone>& order : orders_)
        for (const Milestone& m : order) universe_.insert(MakeGain(kGainFlag, m.flag, m.value));
    for (const ScriptedFight& f : ScriptedFights())
        if (title.entered.count(f.paragraph) || title.shown.count(f.paragraph))
            universe_.insert(MakeGain(kGainBattle, f.paragraph));
    for (int item : title.itemsAsked)
        if (title.items.count(item) && item != kGoldCoins) universe_.insert(MakeGain(kGainItem, item));
    report_.gains = static_cast<int>(universe_.size());
}

void Sweeper::HadNow(Gains& had, std::size_t wonFrom) const {
    for (const Gain& g : universe_) {
        const int a = g.second.first;
        if (g.first == kGainFlag && game.StoryFlag[a] == g.second.second) had.insert(g);
        if (g.first != kGainParty || game.PartySize < a) continue;
        had.insert(g);
        if (a <= kLastSlot && !game.CombatantName[a].empty()) companions_[a].insert(Cp932ToUtf8(game.CombatantName[a]));
    }
    // The items carried and the battles won.
    for (int item : ItemsCarried())
        if (universe_.count(MakeGain(kGainItem, item))) had.insert(MakeGain(kGainItem, item));
    const std::vector<int>& won = player_.FixedBattlesWon();
    for (std::size_t k = wonFrom; k < won.size(); ++k)
        if (universe_.count(MakeGain(kGainBattle, won[k]))) had.insert(MakeGain(kGainBattle, won[k]));
}

Gains Sweeper::PossibleHere() {
    const auto began = Clock::now();
    ++report_.lossLooks;
    const reach::Outlook o = reach::LookFromHere();
    Gains out;
    for (const Gain& g : universe_) {
        const int a = g.second.first, b = g.second.second;
        bool can = false;
        switch (g.first) {
            case kGainParty: can = o.party.count(a) > 0 || (o.party.size() && *o.party.rbegin() >= a); break;
            case kGainFlag: can = o.flags.count({a, b}) > 0; break;
            case kGainBattle: can = o.entered.count(a) > 0 || o.shown.count(a) > 0; break;
            default: can = o.items.count(a) > 0; break;
        }
        if (can) out.insert(g);
    }
    report_.lossSeconds += SecondsSince(began);
    return out;
}

Gains Sweeper::Open(const Played::At& at) {
    Restore(*at.snapshot);
    Gains open = at.had;
    const Gains possible = PossibleHere();
    open.insert(possible.begin(), possible.end());
    return open;
}

void Sweeper::LossesAlong(const Played& play) {
    const Doing tracing(*this, "losses");
    if (!options_.losses || play.at.size() < 2) return;
    const std::unique_ptr<Snapshot> here = Take();
    const std::size_t n = play.at.size();
    std::vector<std::optional<Gains>> opens(n);
    auto open = [&](std::size_t i) -> const Gains& {
        if (!opens[i]) opens[i] = i == 0 && play.firstOpen != nullptr ? *play.firstOpen : Open(play.at[i]);
        return *opens[i];
    };
    std::vector<Gain> lost;
    for (const Gain& g : open(0))
        if (!open(n - 1).count(g)) lost.push_back(g);
    if (n <= kAskEveryAct) {
        for (std::size_t i = 1; i < n && !lost.empty(); ++i)
            for (auto g = lost.begin(); g != lost.end();) {
                if (!open(i - 1).count(*g) || open(i).count(*g)) {
                    ++g;
                    continue;
                }
                LossFound(play, i - 1, i, *g);
                g = lost.erase(g);
            }
    } else {
        for (const Gain& g : lost) {
            std::size_t lo = 0, hi = n - 1;
            while (hi - lo > 1) {
                const std::size_t mid = lo + (hi - lo) / 2;
                (open(mid).count(g) ? lo : hi) = mid;
            }
            LossFound(play, lo, hi, g);
        }
    }
    Restore(*here);
}

std::set<std::string> Sweeper::GainWords(const Gain& gain) const {
    const int a = gain.second.first, b = gain.second.second;
    std::set<std::string> words;
    switch (gain.first) {
        case kGainParty:
            for (const auto& [place, names] : companions_)
                if (place <= a) words.insert(names.begin(), names.end());
            if (!game.CombatantName[kParkingSlot].empty()) words.insert(Cp932ToUtf8(game.CombatantName[kParkingSlot]));
            break;
        case kGainItem: words.insert(Cp932ToUtf8(ItemName(a))); break;
        case kGainBattle:
            for (const ScriptedFight& f : ScriptedFights())
                if (f.paragraph == a) words.insert(Cp932ToUtf8(content.MonsterText[f.type * 10]));
            break;
        default: {
            const std::int16_t now = game.StoryFlag[a];
            for (const continuity::Fact& fact : continuity::Facts()) {
                game.StoryFlag[a] = static_cast<std::int16_t>(b);
                const bool with = fact.holds();
                game.StoryFlag[a] = now == b ? static_cast<std::int16_t>(b == 0 ? 1 : 0) : now;
                const bool without = fact.holds();
                game.StoryFlag[a] = now;
                if (with == without) continue;
                for (std::size_t at = 0; at <= fact.words.size();) {
                    const std::size_t bar = std::min(fact.words.find('|', at), fact.words.size());
                    if (bar > at) words.insert(std::string(fact.words.substr(at, bar - at)));
                    at = bar + 1;
                }
            }
            for (const MilestoneWords& m : kMilestoneWords)
                for (std::string_view w = m.words; m.flag == a && m.value == b && !w.empty();) {
                    const std::size_t bar = std::min(w.find('|'), w.size());
                    words.insert(std::string(w.substr(0, bar)));
                    w.remove_prefix(std::min(bar + 1, w.size()));
                }
            // A companion's joining is lost with the companions of the
            // places before his (the party he joins grows from them).
            int place = 0;
            for (const auto& [p, names] : companions_)
                for (const std::string& n : names) place = words.count(n) ? std::max(place, p) : place;
            for (const auto& [p, names] : companions_)
                if (p <= place) words.insert(names.begin(), names.end());
            break;
        }
    }
    // The companion away in the parking slot is named by his name or as the
    // one away from the party, a note every party reads true.
    if (!game.CombatantName[kParkingSlot].empty() && words.count(Cp932ToUtf8(game.CombatantName[kParkingSlot])))
        words.insert("離れている仲間");
    return words;
}

void Sweeper::LossFound(const Played& play, std::size_t lo, std::size_t hi, const Gain& gain) {
    const Played::At& before = play.at[lo];
    const Played::At& after = play.at[hi];
    const std::size_t act = ActBetween(play, before, after);
    if (act == 0) return;
    const route::Step& step = play.route[act - 1];
    if (CountedBefore(play, act, gain)) return;
    FoundLoss loss;
    loss.from = play.from;
    loss.route.assign(play.route.begin(), play.route.begin() + static_cast<long>(act));
    loss.gain = GainName(gain);
    Restore(*before.snapshot);
    const Holding holding = HoldingNow();
    const std::string label = LabelHere(step);
    const std::string pageBefore = PageText(game.pr);
    Restore(*after.snapshot);
    const Holding afterAct = HoldingNow();
    loss.took = Lost(holding, afterAct);
    const std::string pageAfter = PageText(game.pr);
    Restore(*before.snapshot);
    const std::set<std::string> words = GainWords(gain);
    loss.said = NamesWhatIsLost(label, pageBefore, pageAfter, words);
    if (loss.said.empty()) loss.said = SaidWhereTheRiskOpened(RiskOpeners(play, act, holding, afterAct), words);
    if (loss.said.empty()) loss.said = SaidWhereParked(play, act, words, label + "\n" + pageAfter);
    const std::string actName = route::FormatStep(step);
    if (loss.said.empty()) loss.said = FollowsFromANamedLoss(actName, after, gain);
    else if (gain.first == kGainFlag) namedMilestoneLosses_[actName].push_back(gain);
    loss.announced = !loss.said.empty();
    Restore(*after.snapshot);
    Record(loss);
}

std::string Sweeper::FollowsFromANamedLoss(const std::string& act, const Played::At& after, const Gain& gain) {
    const auto named = namedMilestoneLosses_.find(act);
    if (named == namedMilestoneLosses_.end()) return "";
    for (const Gain& milestone : named->second) {
        Restore(*after.snapshot);
        game.StoryFlag[milestone.second.first] = static_cast<std::int16_t>(milestone.second.second);
        if (PossibleHere().count(gain)) return "follows from " + GainName(milestone) + ", named by the act";
    }
    return "";
}

std::string Sweeper::SaidWhereParked(const Played& play, std::size_t act, const std::set<std::string>& words,
                                     const std::string& actText) const {
    if (game.CombatantName[kParkingSlot].empty()) return "";
    std::set<int> parking;
    for (const BodyWay& way : BodyWays())
        if (way.parks > 0) parking.insert(way.entered);
    for (std::size_t k = act - 1; k-- > 0;) {
        const route::Step& step = play.route[k];
        if (step.kind != route::StepKind::kChoice || !parking.count(step.value)) continue;
        const std::string said = NamesWhatIsLostAt(step.label, PageText(step.at), PageText(step.value), words, actText);
        if (said.empty()) return "";
        return "the act that parked him (" + route::FormatStep(step) + "), " + said;
    }
    return "";
}

bool Sweeper::CountedBefore(const Played& play, std::size_t act, const Gain& gain) {
    const std::string name = route::FormatStep(play.route[act - 1]);
    for (FoundLoss& known : report_.losses)
        if (known.gain == GainName(gain) && route::FormatStep(known.route.back()) == name) {
            ++known.count;
            if (known.route.size() > act)
                known.route.assign(play.route.begin(), play.route.begin() + static_cast<long>(act));
            return true;
        }
    return false;
}

void Sweeper::Record(const FoundLoss& loss) {
    report_.losses.push_back(loss);
    if (!loss.announced && !options_.lossFile.empty()) {
        std::ofstream out(options_.lossFile, std::ios::app);
        out << FormatLoss(loss) << "\n";
    }
    if (options_.progress && !loss.announced) std::fprintf(stderr, "explorer: a loss\n%s", FormatLoss(loss).c_str());
}

}  // namespace explorer
