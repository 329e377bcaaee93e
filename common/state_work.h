// Work buffers and work values shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>

#include "common/table.h"

struct WorkState {
    // Scratch texts: they belong to whichever routine is running; a caller
    // keeps nothing in them across a call.
    std::string TextScratch;
    std::string LineBuffer;
    std::string LineBuffer2;
    std::string ComposedSpellName;

    // Global text variables.
    std::string PicturePath;
    std::string SaveFileName;
    std::string CastMessageName;

    // Item protocol (WorkValue 1000 after a success).
    std::int16_t WorkValue = 0;
    std::int16_t WorkValue2 = 0;
    std::int16_t ItemQuiet = 0;
    std::int16_t ObtainUnidentified = 0;

    // The shared argument of many routines: the amount a spell or an item
    // heals or feeds, the power of a blow or a spell, 1 when a fixed battle is
    // armed or a battle begins. The shop, inn and auction price the party is
    // at have registers of their own (ServiceShop and the others).
    std::int16_t WorkArg = 0;

    // The work value of the current check (poison damage, a spell's cost, ...).
    std::int16_t CheckValue = 0;

    bool operator==(const WorkState&) const = default;
};
