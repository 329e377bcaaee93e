// The rows of the debug screens in the table of screens: the debug menu and
// its pages.
#pragma once

#include <span>

#include "ui/screen_table.h"

std::span<const ScreenRow> DebugScreenRows();
