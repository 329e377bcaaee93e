// The pages never shown: every written record no play of the sweep showed,
// with the ways into it and why none was taken.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "story/choices.h"
#include "story/events/families.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/story_state.h"

namespace explorer {

// The page's text of paragraph `p` (UTF-8), its lines joined.
std::string PageText(int p) {
    const int rec = content.gopr[std::clamp<int>(p, 0, decltype(content.gopr)::Bound())];
    if (rec == 0 && p != 0) return "";
    std::string text;
    for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line)
        text += Cp932ToUtf8(content.ParaLineText[line]) + "\n";
    return text;
}

bool HasText(int p) {
    const int rec = content.gopr[p];
    if (rec == 0) return false;
    for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line)
        if (!content.ParaLineText[line].empty()) return true;
    return false;
}

void ForEachWay(const std::function<void(int from, int to, const std::string& how)>& way) {
    for (int p = 0; p <= decltype(content.gopr)::Bound(); ++p) {
        const int rec = content.gopr[p];
        if (p != 0 && rec == 0) continue;
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) way(p, content.ChoiceTarget[c][rec], kByAChoice);
    }
    for (const EventBody& body : Bodies())
        for (int t : body.redirects)
            if (t != 0) way(body.key, t, kByTheBody);
    for (const ItemStoryHook& hook : kItemStoryHooks) way(hook.at, hook.to, "item " + std::to_string(hook.item));
    for (const CounterScene& scene : kCounterScenes) way(scene.at, scene.to, "an item laid on the counter");
}

namespace {

// paragraph -> the paragraphs with a way into it -> how ("a choice", "the body", "item N")
using WaysInto = std::map<int, std::map<int, std::set<std::string>>>;

// The line of a record a choice entered and no play painted.
std::string EnteredLine(int p, const WaysInto& into, const std::set<int>& shown) {
    std::set<int> from;
    if (const auto it = into.find(p); it != into.end())
        for (const auto& [q, how] : it->second)
            if (shown.count(q) && how.count(kByAChoice)) from.insert(q);
    return std::to_string(p) + ": entered by a choice from " + JoinSet(from, 8) +
           ", its body sends the party on before the page is painted";
}

// The records next to a shown page that `p` lies behind: back along the
// ways in through paragraphs no play showed.
std::set<int> GatesBehind(int p, WaysInto& into, const std::set<int>& shown) {
    const auto nextToShown = [&](int q) {
        return std::any_of(into[q].begin(), into[q].end(), [&](const auto& way) { return shown.count(way.first) > 0; });
    };
    std::set<int> gates, seen = {p};
    std::deque<int> todo = {p};
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        for (const auto& [q, how] : into[at]) {
            if (shown.count(q) || !seen.insert(q).second) continue;
            if (nextToShown(q)) gates.insert(q);
            else todo.push_back(q);
        }
    }
    return gates;
}

}  // namespace

// Every written record no play showed, with the ways into it and whether
// any of them was shown, sorted into three kinds: (a) a way in from a page a
// play showed was never taken (a choice the walks and searches passed by, or
// a body's redirect or an item's use, on a counter too, whose tests never held there); (b) every
// way in comes from pages no play showed: the line names the records of
// kind (a) it lies behind; (c) nothing leads to it, or nothing a play showed
// leads towards it. `kinds` receives the count of each. A record a choice
// entered and whose body sent the party on before its page was painted is
// told apart, with the choices that entered it, and counts as passed
// through for the records behind it.
std::vector<std::string> NeverShown(const std::set<int>& painted, const std::set<int>& entered, std::string* kinds,
                                    std::vector<std::string>* enteredLines) {
    std::set<int> shown = painted;
    shown.insert(entered.begin(), entered.end());
    WaysInto into;
    ForEachWay([&into](int from, int to, const std::string& how) { into[to][from].insert(how); });
    std::vector<std::string> out;
    int byChoice = 0, byBody = 0, behind = 0, none = 0;
    for (int p = 1; p <= decltype(content.gopr)::Bound(); ++p) {
        if (HasText(p) && !painted.count(p) && entered.count(p) && enteredLines != nullptr)
            enteredLines->push_back(EnteredLine(p, into, shown));
        if (!HasText(p) || shown.count(p)) continue;
        std::string line = std::to_string(p) + ": ";
        std::set<int> notIn;
        std::string taken;
        bool choice = false;
        for (const auto& [q, how] : into[p]) {
            if (!shown.count(q)) {
                notIn.insert(q);
                continue;
            }
            std::string hows;
            for (const std::string& h : how) hows += (hows.empty() ? "" : ", ") + h;
            taken += (taken.empty() ? "" : " ") + std::to_string(q) + " (" + hows + ")";
            choice = choice || how.count(kByAChoice);
        }
        if (!taken.empty()) {
            ++(choice ? byChoice : byBody);
            line += "(a) a way in from a shown page was never taken: " + taken;
            if (!notIn.empty()) line += "; from " + JoinSet(notIn, 8) + " (never shown)";
        } else if (into[p].empty()) {
            ++none;
            line += "(c) nothing leads to it";
        } else if (const std::set<int> gates = GatesBehind(p, into, shown); gates.empty()) {
            ++none;
            line += "(c) from " + JoinSet(notIn, 8) + " (never shown), and nothing a play showed leads there";
        } else {
            ++behind;
            line += "(b) from " + JoinSet(notIn, 8) + " (never shown), behind " + JoinSet(gates, 8);
        }
        if (PageText(p).find_first_not_of("\n") == std::string::npos) line += " [no text]";
        out.push_back(line);
    }
    if (kinds != nullptr)
        *kinds = "(a) " + std::to_string(byChoice + byBody) + " next to a shown page (" + std::to_string(byChoice) +
                 " by a choice, " + std::to_string(byBody) + " only by a body or an item), (b) " +
                 std::to_string(behind) + " behind those, (c) " + std::to_string(none) +
                 " with no way from a shown page";
    return out;
}

}  // namespace explorer
