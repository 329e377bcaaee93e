// The door locks: eight doors of the waterway, each with a lock of three
// dials whose product must be the door's number; the step through an opened
// door into its room; the way back to the door; and the way from the arena's
// waiting room to the next match.
//
// The door being worked lives in its own register (ServiceReturnParagraph),
// written only by the door approaches and the temple: the arena chain and
// the payment that set the shared ReturnParagraph can no longer send a
// door's way back elsewhere.
#include "common/int16.h"
#include "common/state.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/world_route_map.h"

namespace {

struct Door {
    int approach;  // the paragraph in front of the door
    int target;    // the product of the three dials that opens it
    int room;      // the room behind it
    int dx, dy;    // the map step into the room
};

constexpr Door kDoors[] = {
    {151, 80, 167, +1, 0},  {153, 108, 168, 0, +1}, {154, 42, 169, 0, +1}, {155, 28, 170, 0, +1},
    {157, 162, 165, -1, 0}, {159, 72, 164, 0, -1},  {160, 84, 163, 0, -1}, {161, 120, 162, 0, -1},
};

// The door whose lock opens without the locks' secret, and the way back when
// the register names no door.
constexpr int kOpenDoor = 155;
constexpr int kRustedDoor = 157;
constexpr int kTemple = 27;

const Door* DoorAt(int approach) {
    for (const Door& door : kDoors)
        if (door.approach == approach) return &door;
    return nullptr;
}

// A door approach or the temple: the place the lock's way back returns to.
void RecordReturn(const EventBody& row, platform::Surface&) { game.ServiceReturnParagraph = row.key; }

// Paragraph 200: without the locks' secret only door 155 turns; door 157's
// dial is rusted until it is oiled.
void CheckLock(const EventBody&, platform::Surface&) {
    const int door = ReadRegister(game.ServiceReturnParagraph);
    if (FlagIs(11, 0) && door != kOpenDoor) RedirectTo(196);
    if (door == kRustedDoor && FlagIs(11, 1) && FlagIs(13, 0)) RedirectTo(197);
}

// One dial (args: the value of its first digit less 1, and 1 for the first
// dial, which sets the code instead of multiplying it). The digit is the
// choice taken; any other choice leaves the code.
void TurnDial(const EventBody& row, platform::Surface&) {
    const int choice = game.ClickedChoice;
    if (choice < 1 || choice > 3) return;
    const int digit = row.args[0] + choice;
    game.ShopPick = row.args[1] == 1 ? Wrap16(digit) : Wrap16(static_cast<long long>(game.ShopPick) * digit);
}

// Paragraph 203: the last dial, then the code against the door's number.
void TurnLastDial(const EventBody& row, platform::Surface& dc) {
    TurnDial(row, dc);
    const Door* door = DoorAt(ReadRegister(game.ServiceReturnParagraph));
    if (door != nullptr && RegisterHolds(game.ShopPick, door->target)) RedirectTo(204);
}

// Paragraph 205: through the opened door into its room, one cell on the map.
void StepThrough(const EventBody&, platform::Surface&) {
    const Door* door = DoorAt(ReadRegister(game.ServiceReturnParagraph));
    if (door == nullptr) {
        RedirectTo(kOpenDoor);
        return;
    }
    RedirectTo(door->room);
    MovePartyOnMap(door->dx, door->dy);
}

// Paragraph 206: back to the door (or the temple) the lock was worked from.
void BackToDoor(const EventBody&, platform::Surface&) {
    const int back = ReadRegister(game.ServiceReturnParagraph);
    RedirectTo(back == kTemple || DoorAt(back) != nullptr ? back : kOpenDoor);
}

// Paragraph 141: from the arena's waiting room to the next match that the
// last victory recorded; without one the tournament's first match sorts the
// party by its flags again.
void NextMatch(const EventBody&, platform::Surface&) {
    const int next = ReadRegister(game.ReturnParagraph);
    RedirectTo(next >= 136 && next <= 139 ? next : 135);
}

constexpr EventBody kDoorBodies[] = {
    {27, RecordReturn, {}, {}},
    {141, NextMatch, {}, {135, 136, 137, 138, 139}},
    {151, RecordReturn, {}, {}},
    {153, RecordReturn, {}, {}},
    {154, RecordReturn, {}, {}},
    {155, RecordReturn, {}, {}},
    {157, RecordReturn, {}, {}},
    {159, RecordReturn, {}, {}},
    {160, RecordReturn, {}, {}},
    {161, RecordReturn, {}, {}},
    {200, CheckLock, {}, {196, 197}},
    {201, TurnDial, {0, 1}, {}},
    {202, TurnDial, {3, 0}, {}},
    {203, TurnLastDial, {6, 0}, {204}},
    {205, StepThrough, {}, {155, 162, 163, 164, 165, 167, 168, 169, 170}},
    {206, BackToDoor, {}, {27, 151, 153, 154, 155, 157, 159, 160, 161}},
};

}  // namespace

std::span<const EventBody> DoorBodies() { return kDoorBodies; }
