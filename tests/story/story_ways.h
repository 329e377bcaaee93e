// The ways between the story's paragraphs, read from the game's own tables:
// the records' choices (slots 1 to 8, the only ones the loader fills), the
// bodies' redirects (every paragraph a body may send the party to), the
// items' and the counters' story uses.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/text.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "story/event_script.h"

namespace story_ways {

inline bool HasRecord(int n) { return n > 0 && n < 10000 && content.gopr[n] != 0; }

// The text of `n`'s record, every page (UTF-8).
inline std::string PageTextOf(int n) {
    std::string text;
    const int rec = content.gopr[n];
    for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
        text += Cp932ToUtf8(content.ParaLineText[slot]) + "\n";
    return text;
}

// The pages each page sends the party on to without a click: the bodies'
// redirects and the items' and counters' story uses.
inline std::map<int, std::set<int>> SentOn() {
    std::map<int, std::set<int>> sent;
    for (const EventBody& body : GameEventBodies())
        for (int to : body.redirects)
            if (to != 0) sent[body.key].insert(to);
    for (const ItemStoryHook& hook : kItemStoryHooks) sent[hook.at].insert(hook.to);
    for (const CounterScene& scene : kCounterScenes) sent[scene.at].insert(scene.to);
    return sent;
}

// A choice of a record that leads somewhere: the page it is offered on, its
// slot (1 to 8), the page it leads to and its label (UTF-8).
struct Way {
    int from = 0;
    int slot = 0;
    int to = 0;
    std::string label;
};

// Calls `visit` for every choice with a target, page by page in ascending
// order, each page's in slot order.
inline void ForEachWay(const std::function<void(const Way&)>& visit) {
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c)
            if (const int t = content.ChoiceTarget[c][rec]; t != 0)
                visit({n, c, t, Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1])});
    }
}

// Every way out of each paragraph: the paragraphs it leads to.
inline std::map<int, std::set<int>> WaysOut() {
    std::map<int, std::set<int>> out = SentOn();
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][rec] != 0) out[n].insert(content.ChoiceTarget[c][rec]);
    }
    return out;
}

// Every way into each paragraph: the paragraphs it is reached from.
inline std::map<int, std::set<int>> WaysIn() {
    std::map<int, std::set<int>> in;
    for (const auto& [from, to] : WaysOut())
        for (int t : to) in[t].insert(from);
    return in;
}

// The pages a party standing at `start` can stand at within `clicks` clicks
// of the records' choices (`start` among them), entering only the written
// pages `enters` lets it.
inline std::set<int> WithinClicks(int start, int clicks, const std::function<bool(int)>& enters) {
    std::set<int> reached = {start};
    std::set<int> front = {start};
    for (int step = 0; step < clicks; ++step) {
        std::set<int> next;
        for (int p : front)
            for (int c = 1; c <= 8; ++c) {
                const int t = content.ChoiceTarget[c][content.gopr[p]];
                if (HasRecord(t) && enters(t) && reached.insert(t).second) next.insert(t);
            }
        front = next;
    }
    return reached;
}

}  // namespace story_ways
