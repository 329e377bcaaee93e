// The story's paragraph records: sparse paragraph numbers, dense records.
// Filled once at start-up; read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/table.h"

struct ParagraphTables {
    Int16Table<10000> gopr{"gopr"};                     // record index of paragraph n (0 when none)
    Int16Table<3000> ParaFirstLine{"ParaFirstLine"};    // first line slot of record k; end mark at ParaRecordCount
    Int16Table<8, 2000> ParaAttr{"ParaAttr"};           // [column 0..4][record]: area, danger, enclosure, ground, statm
    TextTable<26000> ParaLineText{"ParaLineText"};      // text lines from slot 1; "" ends a page
    TextTable<16000> ChoiceLabel{"ChoiceLabel"};        // record * 8 + choice - 1
    Int16Table<10, 2000> ChoiceTarget{"ChoiceTarget"};  // [choice 1..8][record]
    Int16Table<10, 2000> ChoiceStepX{"ChoiceStepX"};    // east positive
    Int16Table<10, 2000> ChoiceStepY{"ChoiceStepY"};    // south positive
    std::int16_t ParaRecordCount = 0;
};

// Stores every paragraph record of the built-in data into `tables` in
// ascending paragraph number (the last step of loading the content) and
// reports the faults of the data.
void LoadParagraphRecords(ParagraphTables& tables);

// ---------------------------------------------------------------------------
// The paragraph data files, as written (content/data/paragraphs/*.txt,
// compiled into the program as CP932 bytes). A file is a sequence of records:
//
//   # a comment (a line whose first byte is '#')
//   == 12 area=3 kind=2 enc=0 ground=3 statm=0
//   ?? rastin !freya.dead night
//   ?= 夜が明けた  the night before, told as past
//   :: synopsis for the writers (never loaded as text)
//   text line
//   <empty line: the page ends>
//   text line of the next page
//   -> 13 (0,-1) label of choice 1
//   -> 0 label kept with no target (not drawn)
//   -> 15 label of choice 3, step (0,0)
//
// Every delimiter is an ASCII byte below 0x40 at the start of a line ('#',
// '=', ':', '-', '>') or inside the all-ASCII header and choice syntax, so a
// trail byte of a CP932 character is never taken for one. Empty lines before
// a record's first text line and after its last are layout, not page ends.
// Choice lines come after the text; "-> 0" keeps a slot without a choice.
// A "??" line declares what the record's text presupposes of the story: the
// names of facts of the story's facts table (tools/continuity/facts.h), each
// bare (the fact holds whenever the record is shown), after '!' (it does not
// hold). It is written right after the header; the continuity check reads
// it, the game does not load it.
// A "?=" line names a phrase of the record's text or labels that speaks of
// an hour, a weather, a party or a fact without presuming it (a negation, a
// memory, a likeness: 「夜が明けた」「月の光みてえに」), then after a blank
// why; the continuity check lets the words inside it pass and lists every
// such excuse. It too is written before the text, and the game ignores it.
// A record meant to stay without text (its lines are drawn by the page, or
// it only moves the party on) has a synopsis that begins with 「（本文なし）」.

// The five attributes, in ParaAttr column order.
enum ParagraphAttribute { kAttrArea = 0, kAttrKind = 1, kAttrEnclosure = 2, kAttrGround = 3, kAttrStatm = 4 };

struct ParagraphChoiceSource {
    std::int16_t target = 0;
    std::int16_t stepX = 0;
    std::int16_t stepY = 0;
    bool hasStep = false;  // the line gave "(x,y)"
    std::string label;     // CP932
    int line = 0;
};

// A phrase of a record's text that uses a word without presuming what the
// word presumes (a "?=" line).
struct ParagraphExcuse {
    std::string phrase;  // CP932, as it stands in the text or a label
    std::string reason;  // why it presumes nothing (ASCII or CP932)
    int line = 0;
};

struct ParagraphSource {
    std::int16_t number = 0;
    std::string file;  // the name the bytes were parsed under
    int line = 0;      // line of the "==" header
    std::array<std::int16_t, 5> attr{};
    std::string synopsis;                        // CP932, the "::" lines joined by a blank
    std::vector<std::string> presumes;           // the "??" lines' words, in order (ASCII)
    std::vector<ParagraphExcuse> excused;        // the "?=" lines, in order
    int presumesLine = 0;                        // line of the first "??" line (0: none)
    std::vector<std::string> lines;              // CP932 text lines; "" ends a page
    std::vector<ParagraphChoiceSource> choices;  // in slot order, at most 8
};

// Parses paragraph data (CP932 bytes). Every fault is appended to `problems`
// as "name:line: message"; a faulty line is left out, never fatal.
std::vector<ParagraphSource> ParseParagraphData(std::string_view name, std::string_view bytes,
                                                std::vector<std::string>& problems);

// Loads parsed records into the paragraph tables `tables` by the loading
// steps: records sorted by ascending number, record counter and line counter
// from 0, choices 1..4 stored for every record. The tables are cleared first.
// A duplicate number or a record that overflows a table is left out and
// described in `problems`.
void StoreParagraphRecords(ParagraphTables& tables, std::vector<ParagraphSource> records,
                           std::vector<std::string>& problems);

// The built-in paragraph data (all files of content/data/paragraphs, CP932).
extern const std::string_view kParagraphData;
