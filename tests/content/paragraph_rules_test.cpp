// The paragraph rules of the content checker: they pass on the story as
// written and find the faults a writer can make.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checker_fixture.h"
#include "common/text.h"
#include "content/content.h"
#include "tools/contentcheck/contentcheck.h"

namespace {

class ParagraphRules : public CheckerTest {
protected:
    // Turns a paragraph number into its index in the record tables. A number without a record also
    // gives 0, the welcome page, so a case must name a paragraph that has a record or it would
    // change the wrong one. The tables must be loaded before the call.
    static int Rec(int paragraph) { return content.gopr[paragraph]; }
};

TEST_F(ParagraphRules, PassOnTheStoryAsWritten) {
    // The list holds each rule that a case below breaks. Their 0 here is what gives meaning to the
    // "more than 0" there: the difference then comes from the break.
    for (const char* rule : {"paragraphs_numbers", "paragraphs_telling_rows", "paragraphs_attributes",
                             "paragraphs_choices", "paragraphs_script_needs", "paragraphs_script_chains",
                             "paragraphs_pages", "paragraphs_graph", "paragraphs_prose"})
        EXPECT_EQ(Differences(rule), 0) << rule;
}

// Each case breaks the loaded tables in one way a writer could and names
// the rule that must notice.
TEST_F(ParagraphRules, FindEachKindOfFault) {
    struct Case {
        const char* name;
        const char* rule;
        // Rec is called inside the function, not while the table of cases is built, so the index
        // comes from the freshly loaded tables.
        std::function<void()> breakIt;
    };
    // Choice tables are indexed by slot (1 to 8) and then record, labels by record * 8 + slot - 1.
    // Attributes are indexed in the header's order: 0 area, 1 kind, 2 enc, 3 ground, 4 statm. An
    // offset n from ParaFirstLine is the record's line n + 1, so + 13 reaches its 14th line.
    const Case cases[] = {
        {"a choice to an unreachable key", "paragraphs_script_needs", [] { content.ChoiceTarget[1][Rec(3)] = 1209; }},
        {"a choice to a number without a record", "paragraphs_script_needs",
         [] { content.ChoiceTarget[1][Rec(3)] = 1644; }},
        {"a battle paragraph with a choice", "paragraphs_script_needs", [] { content.ChoiceTarget[1][Rec(240)] = 3; }},
        // (The attribute cases swap values between two records, so that the
        // counts of each value stay and only the rule under test can notice.)
        {"the direction room open to the sky", "paragraphs_attributes",
         [] {
             content.ParaAttr[2][Rec(330)] = 0;
             content.ParaAttr[2][Rec(3)] = 2;
         }},
        {"a shop step that allows resting", "paragraphs_attributes",
         [] {
             content.ParaAttr[1][Rec(52)] = 0;
             content.ParaAttr[1][Rec(616)] = 1;
         }},
        {"an auction price that a rest could draw again", "paragraphs_attributes",
         [] {
             content.ParaAttr[1][Rec(647)] = 0;
             content.ParaAttr[1][Rec(616)] = 1;
         }},
        {"an auction purchase that a rest could repeat", "paragraphs_attributes",
         [] {
             content.ParaAttr[1][Rec(657)] = 0;
             content.ParaAttr[1][Rec(616)] = 1;
         }},
        {"random battles in the town", "paragraphs_attributes",
         [] {
             content.ParaAttr[1][Rec(3)] = 2;
             content.ParaAttr[1][Rec(101)] = 0;
         }},
        {"a blue ground under the open sky", "paragraphs_attributes",
         [] {
             content.ParaAttr[3][Rec(3)] = 2;
             content.ParaAttr[3][Rec(152)] = 0;
         }},
        {"a dial that skips a digit", "paragraphs_script_chains", [] { content.ChoiceTarget[2][Rec(201)] = 203; }},
        {"a door approach without its lock", "paragraphs_script_chains",
         [] { content.ChoiceTarget[3][Rec(157)] = 158; }},
        {"eight choices where the rest entry is needed", "paragraphs_choices",
         [] {
             // Paragraph 2 uses slots 1 to 3 in the story, so filling 4 to 8 leaves no slot free.
             const int k = Rec(2);
             for (int c = 4; c <= 8; ++c) content.ChoiceTarget[c][k] = 3;
         }},
        {"a step past the map's reach", "paragraphs_choices", [] { content.ChoiceStepX[1][Rec(5)] = 9; }},
        {"a dead end", "paragraphs_graph",
         [] {
             // Target 0 means that a slot leads nowhere, so clearing slots 1 to 8 takes away each
             // way out.
             const int k = Rec(3);
             for (int c = 1; c <= 8; ++c) content.ChoiceTarget[c][k] = 0;
         }},
        {"a corner with no way back to the town", "paragraphs_graph", [] { content.ChoiceTarget[1][Rec(84)] = 84; }},
        {"a way out of a cell that forgets the key's step into it", "paragraphs_graph",
         [] { content.ChoiceStepY[1][Rec(235)] = 0; }},
        {"a way back without the opposite step", "paragraphs_graph",
         [] {
             // The step becomes (1,0), which is not the opposite of a way back that runs south,
             // (0,1).
             content.ChoiceStepX[2][Rec(3)] = 1;  // north to the fountain square, whose way back runs south
             content.ChoiceStepY[2][Rec(3)] = 0;
         }},
        {"text where the page draws its own lines", "paragraphs_pages",
         [] {
             // The text must be written before the next line moves the start of 52, otherwise it
             // would land one line too far and stay outside record 51.
             content.ParaLineText[content.ParaFirstLine[Rec(52)]] = SJIS("余計な行");
             // A record's text ends where the next one starts. Records lie in number order, so
             // Rec(51) + 1 is the record of 52, and moving its start up by one hands the line just
             // written to 51.
             content.ParaFirstLine[Rec(51) + 1] = content.ParaFirstLine[Rec(52)] + 1;
         }},
        {"a wrong record count", "paragraphs_numbers", [] { content.ParaRecordCount = 1284; }},
        {"text past the end mark", "paragraphs_numbers",
         [] { content.ParaLineText[content.ParaFirstLine[content.ParaRecordCount]] = SJIS("迷子の行"); }},
        {"a record whose text runs backwards", "paragraphs_numbers", [] { content.ParaFirstLine[Rec(5)] = 0; }},
        {"the welcome page without its blank line", "paragraphs_telling_rows",
         [] { content.ParaLineText[content.ParaFirstLine[0] + 5] = SJIS("余計な行"); }},
        {"the welcome page's choice relabelled", "paragraphs_telling_rows",
         [] { content.ChoiceLabel[0] = SJIS("始める"); }},
        {"a page of 14 lines or more", "paragraphs_pages",
         [] { content.ParaLineText[content.ParaFirstLine[Rec(1028)] + 13] = SJIS("続きの行"); }},
        {"two page breaks in a row", "paragraphs_pages",
         [] { content.ParaLineText[content.ParaFirstLine[Rec(1028)] + 14] = ""; }},
        {"the notice's date lead-in moved", "paragraphs_pages",
         [] { content.ParaLineText[content.ParaFirstLine[Rec(68)] + 7] = SJIS("開催日は"); }},
        {"a text line longer than 132 bytes", "paragraphs_pages",
         [] { content.ParaLineText[content.ParaFirstLine[Rec(3)]] = std::string(134, 'a'); }},
        {"a picture flag other than 0 and 1", "paragraphs_attributes", [] { content.ParaAttr[4][Rec(3)] = 2; }},
        {"the daytime door inside the theatre's areas", "paragraphs_attributes",
         [] {
             content.ParaAttr[0][Rec(951)] = 33;
             content.ParaAttr[0][Rec(905)] = 11;
         }},
        {"a direction paragraph with no way to the learning", "paragraphs_script_chains",
         [] { content.ChoiceTarget[1][Rec(311)] = 27; }},
        {"a choice straight into a later match of the arena", "paragraphs_script_chains",
         [] { content.ChoiceTarget[5][Rec(3)] = 137; }},
        {"a night at the inn without paying", "paragraphs_script_chains",
         [] { content.ChoiceTarget[1][Rec(362)] = 363; }},
        {"a story choice in column 0", "paragraphs_choices", [] { content.ChoiceTarget[0][Rec(3)] = 4; }},
    };
    for (const Case& c : cases) {
        // A break stays in the shared tables, so each case starts from empty ones and loads the
        // content again. Without this a changed record count or line start would reach the later
        // cases, and a rule could differ because of an earlier fault.
        content = ContentTables();
        LoadGameContent();
        c.breakIt();
        EXPECT_GT(Differences(c.rule), 0) << c.name;
    }
}

}  // namespace
