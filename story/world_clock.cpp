#include "story/world_clock.h"

#include "common/int16.h"
#include "common/state.h"

int MonthLength(int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12: return 31;
        default: return 30;
    }
}

namespace {

// Wears each battle modifier of slots 1 to 10 one point toward 0.
void WearBattleModifiers() {
    for (int slot = 1; slot <= 10; ++slot) {
        for (int field = kModStrength; field <= kModDefence; ++field) {
            auto& mod = game.BattleMod[field][slot];
            if (mod > 0) mod = Wrap16(mod - 1);
            if (mod < 0) mod = Wrap16(mod + 1);
        }
    }
}

// Steps 1 to 4 of the carry, each field carried at most once.
void CarryClockValue(ClockValue& clock, bool wear_modifiers) {
    if (clock[kClockMinute] >= 60) {
        clock[kClockMinute] = Wrap16(clock[kClockMinute] - 60);
        clock[kClockHour] = Wrap16(clock[kClockHour] + 1);
        if (wear_modifiers) WearBattleModifiers();
    }
    if (clock[kClockHour] >= 24) {
        clock[kClockHour] = Wrap16(clock[kClockHour] - 24);
        clock[kClockDay] = Wrap16(clock[kClockDay] + 1);
    }
    const int length = MonthLength(clock[kClockMonth]);
    if (clock[kClockDay] >= length + 1) {
        clock[kClockDay] = Wrap16(clock[kClockDay] - length);
        clock[kClockMonth] = Wrap16(clock[kClockMonth] + 1);
    }
    if (clock[kClockMonth] >= 13) clock[kClockMonth] = Wrap16(clock[kClockMonth] - 12);
}

constexpr int kDaysInYear = 367;  // seven months of 31 days, five of 30
// Appointments are made a few days ahead: a date counts as before another
// only within this many days of it; any other different date is after it.
constexpr int kDaysAheadAtMost = 31;

}  // namespace

void NormalizeClock() { CarryClockValue(game.GameClock, true); }

void NormalizeDeadline() { CarryClockValue(game.Deadline, false); }

int DateOrdinal(const ClockValue& date) { return date[kClockMonth] * 31 + date[kClockDay]; }

int DayOfYear(const ClockValue& date) {
    int month = date[kClockMonth];
    if (month < 1) month = 1;
    if (month > 12) month = 12;
    int days = 0;
    for (int m = 1; m < month; ++m) days += MonthLength(m);
    return days + date[kClockDay];
}

bool DateIsLater(const ClockValue& a, const ClockValue& b) {
    int ahead = (DayOfYear(a) - DayOfYear(b)) % kDaysInYear;
    if (ahead < 0) ahead += kDaysInYear;
    return ahead > 0 && ahead < kDaysInYear - kDaysAheadAtMost;
}

bool SameDate(const ClockValue& a, const ClockValue& b) {
    return a[kClockMonth] == b[kClockMonth] && a[kClockDay] == b[kClockDay];
}
