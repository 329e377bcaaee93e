// The real runs' purse: the gold a player who fights and sells his way
// through the story has in hand at a point of it.
#include <algorithm>
#include <functional>
#include <iterator>

#include "tools/explorer/goal.h"

namespace explorer {

int RealRunPurseAt(const RealRunPurse& run, const std::function<bool(int flag, int value)>& holds) {
    if (run.gold.empty()) return 0;
    const std::size_t last = run.gold.size() - 1;
    // The most it carries after any of the steps `from`..`to`.
    const auto most = [&](std::size_t from, std::size_t to) {
        return *std::max_element(run.gold.begin() + static_cast<std::ptrdiff_t>(std::min(from, last)),
                                 run.gold.begin() + static_cast<std::ptrdiff_t>(std::min(to, last)) + 1);
    };
    int held = 0;  // after the last `flag` line the state holds
    for (const RealRunPurse::Mark& mark : run.marks)
        if (holds(mark.flag, mark.value)) held = run.gold[std::min(mark.line, last)];
    const auto lacking = std::find_if(run.marks.begin(), run.marks.end(),
                                      [&](const RealRunPurse::Mark& mark) { return !holds(mark.flag, mark.value); });
    if (lacking == run.marks.end()) return std::max(held, most(run.marks.empty() ? 0 : run.marks.back().line, last));
    // From the `flag` line before it (or the run's start) up to the step
    // before the act that gains it; a flag the run gained before that line
    // is worth the gold it carried just before its act.
    const std::size_t to = lacking->gained == 0 ? 0 : lacking->gained - 1;
    const std::size_t from = lacking == run.marks.begin() ? 0 : std::min(std::prev(lacking)->line, to);
    return std::max(held, most(from, to));
}

int PurseToJudgeAgainWith(int carried, int here, int atStall, int goldAtStall) {
    const int spentShort = goldAtStall < atStall ? carried + (atStall - goldAtStall) : 0;
    return std::max({here, atStall, spentShort, 0});
}

}  // namespace explorer
