// The loaders of the content tables, one per kind of data file. Each takes
// the CP932 bytes of its data file (the built-in data in the game, other
// bytes in tests), stores its tables in `content` and reports every fault of
// the data through ReportContentProblem; none of them stops the game.
#pragma once

#include <string_view>

#include "content/problems.h"

// The built-in data files (CP932), compiled into the program.
extern const std::string_view kVocabularyData;    // data/vocabulary.txt
extern const std::string_view kRuneData;          // data/runes.txt
extern const std::string_view kRuneTargetData;    // data/rune_targets.txt
extern const std::string_view kRangeData;         // data/range.txt
extern const std::string_view kMemberTacticData;  // data/member_tactics.txt
extern const std::string_view kItemData;          // data/items.txt
extern const std::string_view kAreaData;          // data/areas.txt
extern const std::string_view kMonsterData;       // data/monsters.txt
extern const std::string_view kMonsterTextData;   // data/monster_texts.txt
extern const std::string_view kHitLocationData;   // data/hit_locations.txt
extern const std::string_view kShopData;          // data/shops.txt

// One named text table of the vocabulary file (columns table, index, text):
// every row of that table stored at its index, in file order.
void LoadVocabulary(std::string_view bytes, std::string_view table);

// The rune tables: RuneText rows 1..5 and RuneInfo rows 1..3, from the
// target-mode file (mode, word, code, factor) and the rune file (rune, name,
// code, char, cost, aimed).
void LoadRuneTables(std::string_view targetBytes, std::string_view runeBytes);

// RangeModPct from its file (kind, class, d0..d3).
void LoadRangeTable(std::string_view bytes);

// StartingMemberTactic from its file (slot, order).
void LoadMemberTactics(std::string_view bytes);

// The item records numbered first..last, in ascending order (items 1..59
// carry weight, slot, columns and description; items 100..369 slot, power,
// weight and columns).
void LoadItemRecords(std::string_view bytes, int first, int last);

// Areas 0..44: name and encounter columns 1..6.
void LoadAreaRecords(std::string_view bytes);

// Monster types in ascending order: the seven texts, the four hit locations,
// then the numbers.
void LoadMonsterRecords(std::string_view numberBytes, std::string_view textBytes, std::string_view hitBytes);

// ShopStock, shop by shop, slot by slot, fields 1, 2, 3.
void LoadShopStock(std::string_view bytes);
