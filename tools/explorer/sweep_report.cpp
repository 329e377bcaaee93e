// The sweep's report: the figures, the undecided states, the soft-locks and
// the losses, as the judge prints them.
#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/play/story_state.h"
#include "tools/routes/route_play.h"

namespace explorer {

// Turns a sweep's results into the text the judge prints. FormatSweep opens one string stream and
// passes it, with the report, through the printers in a fixed order, so the order of its calls is
// the order of the printed text. The printers only read the report and share nothing but that
// stream. FormatSoftLock and FormatLoss each build a string of their own for a single finding, and
// the printers for the full lists append those strings as they are, relying on the newline that
// ends each one.
std::string FormatSoftLock(const FoundSoftLock& lock) {
    std::ostringstream out;
    out << "Soft-lock (" << lock.from << ")\n";
    out << "  the party can still reach: " << JoinSet(lock.region) << "\n  the route from the title:\n";
    for (const route::Step& s : lock.route) out << "    " << route::FormatStep(s) << "\n";
    return out.str();
}

// The route must hold at least one step, since its last step is taken as the act that caused the
// loss. Its size doubles as that act's number, counted from one: a route of 12 steps prints "step
// 12 of the route".
std::string FormatLoss(const FoundLoss& loss) {
    std::ostringstream out;
    out << (loss.announced ? "Loss, announced" : "Loss, NOT announced") << " (" << loss.from << ", found by "
        << loss.count << " plays)\n";
    out << "  the act: " << route::FormatStep(loss.route.back()) << " (step " << loss.route.size()
        << " of the route)\n";
    out << "  it shut: " << loss.gain << "\n  it took: " << loss.took << "\n";
    // The source of the announcement is printed only for an announced loss; otherwise the first
    // line's "NOT announced" has to suffice.
    if (loss.announced) out << "  said by " << loss.said << "\n";
    out << "  the route from the title:\n";
    for (const route::Step& s : loss.route) out << "    " << route::FormatStep(s) << "\n";
    return out.str();
}

namespace {

// What was judged, and from how many the ending was reached.
void PrintJudged(std::ostream& out, const SweepReport& r) {
    out << "The soft-lock and loss judge (every verdict a search's own)";
    // A sweep run whole has one part and gets no suffix. The part number is printed as stored,
    // with nothing added.
    if (r.parts > 1) out << ", part " << r.part << " of " << r.parts;
    out << "\n";
    out << "  milestones judged: " << r.milestones << " (";
    // The separator goes before every count but the first, so 12, 9 and 7 print as "12 + 9 + 7".
    for (std::size_t w = 0; w < r.milestonesPerWalkthrough.size(); ++w)
        out << (w ? " + " : "") << r.milestonesPerWalkthrough[w];
    out << " in the walkthroughs), the ending reachable from " << r.milestonesReachable << "\n";
    out << "  around the milestones: " << r.around << " states, the ending reachable from " << r.aroundReachable
        << "\n";
    out << "  random walks: " << r.random << " (" << r.randomFromTitle << " from the title), the ending reachable from "
        << r.randomReachable << "\n";
    if (!r.orders.empty()) {
        out << "  the acts in other orders, played for losses:";
        for (const auto& [kind, count] : r.orders) out << " " << kind << " " << count << ";";
        out << "\n";
    }
}

// The records sought, by the walks and again from the milestones.
void PrintSought(std::ostream& out, const SweepReport& r) {
    // With nothing sought, the list of records never shown is left out along with the figures.
    if (r.sought > 0)
        out << "  records not yet painted that walks from the milestones sought: " << r.sought << ", found "
            << r.soughtFound << "; sought and never shown: " << JoinSet(r.soughtNotFound) << "\n";
    // Either list is enough to print this. If only untried records remain, the count sought is 0
    // and their names still appear. That count is the number of lines, so each record sought needs
    // exactly one line.
    if (!r.seekAgainLines.empty() || !r.seekAgainUntried.empty()) {
        out << "  records no play painted, sought again from the milestones: " << r.seekAgainLines.size() << ", found "
            << r.foundAgain << " (" << r.seekAgainStates
            << " states found by their searches); not sought, the states spent: " << JoinSet(r.seekAgainUntried)
            << "\n";
        for (const std::string& s : r.seekAgainLines) out << "    " << s << "\n";
    }
}

// The purse's decisions, the ways back and what the searches cost.
void PrintSearched(std::ostream& out, const SweepReport& r) {
    if (r.milestonesByPurse + r.aroundByPurse + r.randomByPurse > 0)
        out << "  of those, decided only with the real runs' purse: " << r.milestonesByPurse << " milestones, "
            << r.aroundByPurse << " around them, " << r.randomByPurse << " random\n";
    if (r.byOtherWalkthrough > 0)
        out << "  of those, decided only by following another walkthrough than the one the state is nearest along: "
            << r.byOtherWalkthrough << " (" << r.byOtherWalkthroughWithPurse << " with the real runs' purse)\n";
    out << "  the services' ways back, from the body families (no distance runs through them): " << JoinSet(r.waysBack)
        << "\n";
    // Actions from the searches and from the walks are added, so both the total and the rate below
    // cover the two together.
    const long played = r.searched.actions + r.walkActions;
    // The rate divides by the unrounded seconds, while the time shown is cut to whole seconds: 100
    // actions in 2.5 s print as 2 s and 40 a second. The floor of 0.001 s keeps a run timed at
    // zero from dividing by zero.
    out << "  searched: " << r.searched.states << " states found, " << played << " actions played in "
        << static_cast<long>(r.seconds) << " s: " << static_cast<long>(played / std::max(r.seconds, 1e-3))
        << " states a second; " << r.byEarlier
        << " found the way into a state an earlier search led to an ending; the reachability check asked "
        << r.searched.looks << " times (" << static_cast<long>(r.searched.lookSeconds) << " s), " << r.searched.pruned
        << " states proved dead by it\n";
    if (!r.work.empty()) {
        out << "  the work by what it was for (states found, actions played):";
        for (const auto& [what, work] : r.work) out << " " << what << " " << work.first << ", " << work.second << ";";
        out << "\n";
    }
}

// The undecided states and the soft-locks.
void PrintUndecidedAndLocks(std::ostream& out, const SweepReport& r) {
    out << "Undecided (" << r.undecided;
    // This is a share of the total just printed, not an addition to it.
    if (r.undecidedShort > 0)
        out << "; " << r.undecidedShort << " of them short of the real runs' purse, and undecided with it too";
    out << ")\n";
    for (const std::string& s : r.undecidedLines) out << "  " << s << "\n";
    out << "Soft-locks (" << r.softLocks.size() << ")\n";
    for (const FoundSoftLock& lock : r.softLocks) out << FormatSoftLock(lock);
}

// The losses, those not announced first.
void PrintLosses(std::ostream& out, const SweepReport& r) {
    // The count is signed, hence the cast below before it is taken from the unsigned size. It
    // can't exceed that size, as both come from the same list: 7 losses with 5 announced leave 2.
    const auto announced =
        std::count_if(r.losses.begin(), r.losses.end(), [](const FoundLoss& loss) { return loss.announced; });
    out << "Losses (" << r.losses.size() << " acts that shut one of the story's " << r.gains << " gains; " << announced
        << " announced by their label or page, " << r.losses.size() - static_cast<std::size_t>(announced)
        << " not; the reachability check asked " << r.lossLooks << " times for them, "
        << static_cast<long>(r.lossSeconds) << " s)\n";
    // Two passes group the losses without sorting the report, which is const, and keep the stored
    // order within each group. With A announced, B not and C announced, the output is B, A, C.
    for (const bool said : {false, true})
        for (const FoundLoss& loss : r.losses)
            if (loss.announced == said) out << FormatLoss(loss);
}

// A section of lines, where there are any: its head, then each line.
void PrintSection(std::ostream& out, const std::string& head, const std::vector<std::string>& lines) {
    // An empty section loses its head too, unlike the soft-locks and losses, whose heads are
    // printed even with a count of 0.
    if (lines.empty()) return;
    out << head << "\n";
    for (const std::string& s : lines) out << "  " << s << "\n";
}

}  // namespace

std::string FormatSweep(const SweepReport& r) {
    std::ostringstream out;
    PrintJudged(out, r);
    PrintSought(out, r);
    PrintSearched(out, r);
    PrintUndecidedAndLocks(out, r);
    PrintLosses(out, r);
    // The count in the head is taken from the same list that is printed, so the two agree. The
    // head is built even when the list is empty, and PrintSection then drops it.
    PrintSection(
        out, "Written records no play showed (" + std::to_string(r.neverShown.size()) + ": " + r.neverShownKinds + ")",
        r.neverShown);
    PrintSection(out, "Written records entered but never painted (" + std::to_string(r.enteredNotPainted.size()) + ")",
                 r.enteredNotPainted);
    return out.str();
}

}  // namespace explorer
