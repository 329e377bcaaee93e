// The pages never shown: every written record no play of the sweep showed,
// with the ways into it and why none was taken.
#include <algorithm>
#include <deque>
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
    const int last = decltype(content.gopr)::Bound();
    // paragraph -> the paragraphs with a way into it -> how ("a choice", "the body", "item N")
    std::map<int, std::map<int, std::set<std::string>>> into;
    for (int p = 0; p <= last; ++p) {
        const int rec = content.gopr[p];
        if (p != 0 && rec == 0) continue;
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) into[content.ChoiceTarget[c][rec]][p].insert("a choice");
    }
    for (const EventBody& body : Bodies())
        for (int t : body.redirects)
            if (t != 0) into[t][body.key].insert("the body");
    for (const ItemStoryHook& hook : kItemStoryHooks)
        into[hook.to][hook.at].insert("item " + std::to_string(hook.item));
    for (const CounterScene& scene : kCounterScenes) into[scene.to][scene.at].insert("an item laid on the counter");
    // A paragraph no play showed that has a way in from one a play showed.
    const auto nextToShown = [&](int p) {
        return std::any_of(into[p].begin(), into[p].end(), [&](const auto& way) { return shown.count(way.first) > 0; });
    };
    std::vector<std::string> out;
    int byChoice = 0, byBody = 0, behind = 0, none = 0;
    for (int p = 1; p <= last; ++p) {
        if (HasText(p) && !painted.count(p) && entered.count(p) && enteredLines != nullptr) {
            std::set<int> from;
            for (const auto& [q, how] : into[p])
                if (shown.count(q) && how.count("a choice")) from.insert(q);
            enteredLines->push_back(std::to_string(p) + ": entered by a choice from " + JoinSet(from, 8) +
                                    ", its body sends the party on before the page is painted");
        }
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
            choice = choice || how.count("a choice");
        }
        if (!taken.empty()) {
            ++(choice ? byChoice : byBody);
            line += "(a) a way in from a shown page was never taken: " + taken;
            if (!notIn.empty()) line += "; from " + JoinSet(notIn, 8) + " (never shown)";
        } else {
            // The records of kind (a) it lies behind: back along the ways in
            // through paragraphs no play showed.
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
            if (into[p].empty()) {
                ++none;
                line += "(c) nothing leads to it";
            } else if (gates.empty()) {
                ++none;
                line += "(c) from " + JoinSet(notIn, 8) + " (never shown), and nothing a play showed leads there";
            } else {
                ++behind;
                line += "(b) from " + JoinSet(notIn, 8) + " (never shown), behind " + JoinSet(gates, 8);
            }
        }
        const std::string page = PageText(p);
        if (page.find_first_not_of("\n") == std::string::npos) line += " [no text]";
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
