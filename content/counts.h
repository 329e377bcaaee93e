// How many monster types and runes the content holds. A header of its own,
// so that a new type or rune rebuilds only the files that count them (the
// loader, the rune effect tables, the debug menu, the checker and the tests
// that count), not every file that reads the content tables.
#pragma once

#include "content/content.h"

// The monster types are numbered 0 to kLastMonster: the loader reads no type
// past it, and the content checker's and the tests' figures run to it.
constexpr int kLastMonster = 69;

// The runes are numbered 1 to kLastRune; every table of rune effects, the
// composer and the debug menu's rune rows run to it.
constexpr int kLastRune = 21;

static_assert(decltype(ContentTables::MonsterStat)::InRange(1, kLastMonster) &&
                  decltype(ContentTables::MonsterText)::InRange(0, kLastMonster * 10 + 9),
              "content/counts.h: the monster tables must hold every type up to kLastMonster");
static_assert(decltype(ContentTables::RuneInfo)::InRange(0, kLastRune) &&
                  decltype(ContentTables::RuneText)::InRange(0, 60 + kLastRune),
              "content/counts.h: the rune tables must hold every rune up to kLastRune");
