// One row of the table of scripted paragraph bodies.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

struct EventBody;
using EventBodyRun = void (*)(const EventBody& row, platform::Surface& dc);

// Constants a row carries for its run function, so that bodies of one shape
// are one function and a row each.
constexpr int kEventBodyArgs = 6;
// The paragraphs a body may redirect to (0 ends the list; no body redirects to
// paragraph 0). The most any body has is the shops' way out, one per shop
// entry (18 today); the room above that lets a shop be added without
// touching this header, and the shops' table asserts that they fit.
constexpr int kEventBodyRedirects = 24;

struct EventBody {
    std::int16_t key = 0;  // the paragraph that owns the body
    // The body; null while the body is declared but not written yet (the
    // script then runs nothing for the key).
    EventBodyRun run = nullptr;
    std::array<std::int16_t, kEventBodyArgs> args{};
    // Every paragraph the body may move pr to. The content checker reads these,
    // and a test runs each body over random states to hold it to them.
    std::array<std::int16_t, kEventBodyRedirects> redirects{};
};
