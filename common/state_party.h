// The party: the character record of every slot, bags, spell books.
#pragma once

#include <cstdint>

#include "common/table.h"

struct PartyState {
    std::int16_t PartySize = 0;
};
