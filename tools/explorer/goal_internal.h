// What the judge's files share among themselves (the search, the sweep, the
// losses, the report and the never-shown list): not for other tools.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/explorer/goal.h"

namespace explorer {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t);

// The bag rows the party's members have taken, all told.
int RowsTaken();

// The party as a reader sees it, to tell what an act took.
struct Holding {
    std::map<int, int> flags;  // the flags that are not 0
    std::set<int> items;
    std::vector<std::string> members;
    int gold = 0;
    int pr = 0;
};
Holding HoldingNow();
// What the party lost from `before` to `after` (and took up), one clause each.
std::string Lost(const Holding& before, const Holding& after);

// The page's text of paragraph `p` (UTF-8), its lines joined.
std::string PageText(int p);
// Whether the record of paragraph `p` has a line of text.
bool HasText(int p);

// Every written record no play showed, each with why; `kinds` receives how
// many of each kind.
std::vector<std::string> NeverShown(const std::set<int>& shown, std::string* kinds);

std::string FormatSoftLock(const FoundSoftLock& lock);
std::string FormatLoss(const FoundLoss& loss);

}  // namespace explorer
