// The calendar and the clock: month lengths, the carry of a clock value after
// a caller has added to one of its fields, and the one date comparison that
// every caller uses.
#pragma once

#include "common/state_world.h"

// Days in a month: 31 for months 1, 3, 5, 7, 8, 10 and 12, 30 for every other.
int MonthLength(int month);

// Carries GameClock back into range after a caller added a small amount to
// one field (each field is carried at most once). An hour carry also wears
// the battle modifiers (BattleMod fields 2, 3, 4 of slots 1 to 10) one point
// toward 0.
void NormalizeClock();
// The same carry on Deadline, without touching the battle modifiers.
void NormalizeDeadline();

// The day number month * 31 + day (orders two dates of the same year).
int DateOrdinal(const ClockValue& date);
// Day 1 to 367 of the game's year (twelve months of 30 or 31 days).
int DayOfYear(const ClockValue& date);
// True when the date (month and day) of `a` comes after that of `b`. The
// calendar has no year, so the comparison runs round the turn of the year:
// appointments lie a few days ahead, so a date up to 31 days before `b` is
// earlier and every other different date is later. A deadline set on 12/30
// for 1/1 is therefore not yet missed on 12/31, and an appointment ignored
// for months still counts as missed.
bool DateIsLater(const ClockValue& a, const ClockValue& b);
// True when both month and day are the same.
bool SameDate(const ClockValue& a, const ClockValue& b);
