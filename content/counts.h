// How many monster types the content holds. A header of its own, so that a
// new type rebuilds only the loader, the checker and the tests that count
// types, not every file that reads the content tables.
#pragma once

#include "content/content.h"

// The monster types are numbered 0 to kLastMonster: the loader reads no type
// past it, and the content checker's and the tests' figures run to it.
constexpr int kLastMonster = 69;

static_assert(decltype(ContentTables::MonsterStat)::InRange(1, kLastMonster) &&
                  decltype(ContentTables::MonsterText)::InRange(0, kLastMonster * 10 + 9),
              "content/counts.h: the monster tables must hold every type up to kLastMonster");
