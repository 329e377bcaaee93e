// The labels of the first days' choices. A label says where the choice leads
// and, in a note in brackets, what the act costs: coins, a day's sleep, or
// something the party will not get back. What a player should know about a
// place (a danger, a dead end, the way home) is told by the page itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "tests/story/story_ways.h"

namespace {

using story_ways::HasRecord;

// The notes in brackets of a label, each with its brackets.
std::vector<std::string> NotesOf(const std::string& label) {
    std::vector<std::string> notes;
    const std::string open = "（", close = "）";
    for (std::size_t at = label.find(open); at != std::string::npos; at = label.find(open, at + 1)) {
        const std::size_t end = label.find(close, at);
        if (end == std::string::npos) break;
        notes.push_back(label.substr(at, end + close.size() - at));
    }
    return notes;
}

std::string LabelOf(int rec, int choice) { return Cp932ToUtf8(content.ChoiceLabel[rec * 8 + choice - 1]); }

// The paragraphs whose entry shuts for good the return of a companion who
// waits apart from the party: the jail key handed over at the tavern's back
// seat, and the cemetery keeper's fee.
constexpr int kShutsTheReturn[] = {149, 128};

// Every choice into them warns of the companion away, whichever door the
// party takes: the dining room's back door to the tavern's seat once said
// only who sits there.
TEST(FirstDaysLabels, EveryWayToAnActThatShutsAnAwayCompanionsReturnWarnsOfIt) {
    LoadGameContent();
    int ways = 0;
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c) {
            const int t = content.ChoiceTarget[c][rec];
            if (std::find(std::begin(kShutsTheReturn), std::end(kShutsTheReturn), t) == std::end(kShutsTheReturn))
                continue;
            ++ways;
            const std::string label = LabelOf(rec, c);
            bool warned = false;
            for (const std::string& note : NotesOf(label))
                warned = warned || note.find("離れている仲間") != std::string::npos;
            EXPECT_TRUE(warned) << n << " -> " << t << " 「" << label << "」";
        }
    }
    EXPECT_GE(ways, 3);  // the tavern's door and back door, the cemetery
}

}  // namespace
