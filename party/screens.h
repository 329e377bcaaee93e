// The rows of the party's screens (item and spell use, popups, pick-up and
// the like) in the table of screens.
#pragma once

#include <span>

#include "ui/screen_table.h"

std::span<const ScreenRow> PartyScreenRows();
