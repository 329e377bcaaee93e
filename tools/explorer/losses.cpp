// The losses named: what an act took from the party, and whether its label or
// the page before or after it says what it shuts; the stable lines of the
// unannounced ones.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/state.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/story_state.h"
#include "tools/routes/route_play.h"

namespace explorer {
namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

Holding HoldingNow() {
    Holding h;
    for (int f = 1; f <= 500; ++f)
        if (game.StoryFlag[f] != 0) h.flags[f] = game.StoryFlag[f];
    h.items = ItemsCarried();
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m) h.members.push_back(game.CombatantName[m]);
    h.gold = GoldCarried();
    h.pr = game.pr;
    return h;
}

std::string Lost(const Holding& before, const Holding& after) {
    std::ostringstream out;
    for (int item : before.items)
        if (!after.items.count(item)) out << " item " << item << " gone;";
    if (after.members.size() < before.members.size())
        out << " party " << before.members.size() + 1 << " -> " << after.members.size() + 1 << ";";
    if (after.gold < before.gold) out << " gold " << before.gold << " -> " << after.gold << ";";
    std::set<int> flags;
    for (const auto& [f, v] : before.flags) flags.insert(f);
    for (const auto& [f, v] : after.flags) flags.insert(f);
    for (int f : flags) {
        const auto b = before.flags.find(f), a = after.flags.find(f);
        const int vb = b == before.flags.end() ? 0 : b->second, va = a == after.flags.end() ? 0 : a->second;
        if (vb != va) out << " flag " << f << " " << vb << " -> " << va << ";";
    }
    for (int item : after.items)
        if (!before.items.count(item)) out << " item " << item << " taken up;";
    std::string s = out.str();
    if (s.empty())
        return "nothing the story reads changed but the place (" + std::to_string(before.pr) + " -> " +
               std::to_string(after.pr) + ")";
    return Trim(s);
}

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

namespace {
// A note that says that whatever is left undone is lost (the story's points
// of no return): it names every gain.
bool NamesAllLeftUndone(const std::string& note) {
    for (const char* words : {"やり残した", "すべて終えたら"})
        if (note.find(words) != std::string::npos) return true;
    return false;
}
}  // namespace

// Where the act's label or the page before or after it names what is lost:
// a note in brackets that holds one of `words` (the gain's words: the
// companion's name, the item's, the foe's, the words the story's facts use
// for a milestone), or one that says that everything left undone is lost.
// "" when none does.
std::string NamesWhatIsLost(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                            const std::set<std::string>& words) {
    const std::pair<const char*, const std::string*> texts[] = {
        {"the label: ", &label}, {"the page: ", &pageBefore}, {"the page after: ", &pageAfter}};
    for (const auto& [where, text] : texts)
        for (const std::string& note : NotesOf(*text)) {
            if (NamesAllLeftUndone(note)) return where + note;
            for (const std::string& w : words)
                if (!w.empty() && note.find(w) != std::string::npos) return where + note;
        }
    return "";
}

std::vector<std::string> LossLines(const SweepReport& r) {
    std::vector<std::string> out;
    for (const FoundLoss& loss : r.losses)
        if (!loss.announced) out.push_back("loss " + route::FormatStep(loss.route.back()) + " shuts " + loss.gain);
    return out;
}

}  // namespace explorer
