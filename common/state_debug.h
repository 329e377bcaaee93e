// The debug tools' own state: the page of the debug lists and the digits
// chosen on the debug menu. Neither is saved; both keep their values for the
// whole run (a new game and a load leave them alone).
#pragma once

#include <cstdint>

#include "common/table.h"

// The fields of DebugValueEdit: the four digits of the paragraph number of
// the menu's jump and the three of the item number of its grant.
enum DebugValueField : int {
    kJumpThousands = 1,
    kJumpUnits = 4,
    kGrantHundreds = 5,
    kGrantUnits = 7,
};

struct DebugState {
    // The page shown by the debug lists (monsters, paragraphs, items), 0..10.
    std::int16_t DebugListPage = 0;
    // [1..4] the digits of the jump's paragraph number (thousands first),
    // [5..7] those of the grant's item number (hundreds first), each 0..9.
    Int16Table<11> DebugValueEdit{"DebugValueEdit"};

    bool operator==(const DebugState&) const = default;
};
