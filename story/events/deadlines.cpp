// Deadlines and the time of day: the tournament's appointment, and the
// paragraphs that the hour or the day of the month chooses. Every test reads
// the clock after the entry's ten-minute step.
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

using Row = const EventBody&;
using Dc = platform::Surface&;

// The hour lies in [args[0], args[1]] or, when args[2] is not -1, in
// [args[2], args[3]] (a window that runs over midnight is two ranges).
bool HourInWindow(Row row) {
    if (HourAtLeast(row.args[0]) && HourAtMost(row.args[1])) return true;
    return row.args[2] != -1 && HourAtLeast(row.args[2]) && HourAtMost(row.args[3]);
}

// A paragraph chosen by the hour: inside the window, the row's redirect.
void NightParagraph(Row row, Dc) {
    if (HourInWindow(row)) RedirectTo(row.redirects[0]);
}

// The tournament's notice: the day is fixed two days ahead when it is read.
void Deadline17(Row, Dc) {
    if (FlagIs(17, 1) && FlagIs(23, 0)) {
        RedirectTo(68);
        if (FlagIs(18, 0)) {
            SetFlag(18, 1);
            SetDeadline(14);
        }
    }
}

// The graveyard by night and in the evening.
void Deadline22(Row, Dc) {
    if (FlagIs(46, 3) && FlagIs(47, 0) && (HourAtMost(4) || HourAtLeast(18))) {
        SetFlag(47, 1);
        RedirectTo(124);
    }
    // The big man at the graves, met once (never after his call back, 257).
    if (FlagIs(8, 1) && FlagIs(9, 0) && FlagIs(116, 0) && HourAtLeast(18) && HourAtMost(23)) RedirectTo(49);
    if (FlagIs(9, 1) && FlagIs(17, 0)) {
        // Rastin met again at night: not while he is parked, nor once gone.
        if (PartySizeIs(1) && !CompanionIsParked() && FlagIs(116, 0)) RedirectTo(64);
        if (PartySizeIs(2)) RedirectTo(296);
    }
}

// The town square: the tournament on its day in the afternoon; any later
// day, the appointment missed. The day is the deadline's month and day, and
// "later" runs round the turn of the year.
void Deadline34(Row, Dc) {
    if (FlagIs(24, 1) && FlagIs(23, 0) && DateIsDeadlineDate() && HourAtLeast(12) && HourAtMost(17)) RedirectTo(69);
    if (FlagIs(18, 1) && DatePassedDeadline()) {
        SetFlag(18, 0);
        SetFlag(24, 0);
        RedirectTo(256);
    }
}

// The theatre's evening play changes with the day's parity.
void Deadline67(Row, Dc) {
    if (!FlagIs(93, 1) || !HourAtLeast(17) || !HourAtMost(23)) return;
    if (DayIsEven()) {
        SetFlag(82, 1);
        RedirectTo(900);
    } else {
        SetFlag(82, 2);
        RedirectTo(945);
    }
}

constexpr EventBody kDeadlineBodies[] = {
    {17, Deadline17, {}, {68}},
    {22, Deadline22, {}, {49, 64, 124, 296}},
    {34, Deadline34, {}, {69, 256}},
    {67, Deadline67, {}, {900, 945}},
    {1300, NightParagraph, {0, 5, 20, 23}, {1302}},
    {1301, NightParagraph, {0, 5, 20, 23}, {1303}},
    {1650, NightParagraph, {0, 4, 20, 23}, {1651}},
};

}  // namespace

std::span<const EventBody> DeadlineBodies() { return kDeadlineBodies; }
