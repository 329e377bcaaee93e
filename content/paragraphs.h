// The story's paragraph records: sparse paragraph numbers, dense records.
// Filled once at start-up; read-only afterwards.
#pragma once

#include <cstdint>

#include "common/table.h"

struct ParagraphTables {
    Int16Table<10000> gopr{"gopr"};                   // record index of paragraph n (0 when none)
    Int16Table<3000> ParaFirstLine{"ParaFirstLine"};  // first line slot of record k; end mark at ParaRecordCount
    Int16Table<8, 2000> ParaAttr{"ParaAttr"};         // [column 0..4][record]: area, danger, enclosure, ground, statm
    TextTable<26000> ParaLineText{"ParaLineText"};    // text lines from slot 1; "" ends a page
    TextTable<16000> ChoiceLabel{"ChoiceLabel"};      // record * 8 + choice - 1
    Int16Table<10, 2000> ChoiceTarget{"ChoiceTarget"};  // [choice 1..8][record]
    Int16Table<10, 2000> ChoiceStepX{"ChoiceStepX"};    // east positive
    Int16Table<10, 2000> ChoiceStepY{"ChoiceStepY"};    // south positive
    std::int16_t ParaRecordCount = 0;
};

// Stores every paragraph record in ascending paragraph number (the last step
// of loading the content).
void LoadParagraphRecords();
