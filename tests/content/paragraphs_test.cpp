// Paragraph records: the data file parser, the loading steps and the
// built-in story data.
#include "content/paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "content/content.h"

namespace {

// The literals here are UTF-8, while the parser and the tables hold CP932 bytes, so both the input
// and the expected texts go through this.
std::string Cp(const std::string& utf8) { return Utf8ToCp932(utf8); }

// Parses a piece of story data under the name "fixture", which the parser puts at the front of
// each problem. Faults are added to problems and do not stop the parse.
std::vector<ParagraphSource> Parse(const std::string& utf8, std::vector<std::string>& problems) {
    const std::string bytes = Cp(utf8);
    return ParseParagraphData("fixture", bytes, problems);
}

// Looks for a part of the message, so a test does not depend on the full wording or on the order
// of the problems.
bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(ParagraphParser, ReadsHeaderTextPagesAndChoices) {
    std::vector<std::string> problems;
    auto records = Parse(
        "# a comment\n"
        "== 12 area=3 kind=2 enc=1 ground=100 statm=1\n"
        "?? rastin  !freya.dead\n"
        "?? night\n"
        "?= 夜が明けた the night told as past\n"
        "?=　月の光みてえに  a likeness\n"
        ":: the well\n"
        ":: second synopsis line\n"
        "\n"
        "井戸の底だ。\n"
        "　\n"
        "\n"
        "水の音がする。\n"
        "\n"
        "-> 13 (0,-1) 北へ進む\n"
        "-> 0 使われない\n"
        "-> 15 町へ戻る\n"
        "-> 16 (100, 100)\n",
        problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(records.size(), 1u);
    const ParagraphSource& r = records[0];
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(r.line, 2);
    // The order is that of the header's keys: area, kind, enc, ground, statm. The same index
    // selects the row in ParaAttr.
    EXPECT_EQ(r.attr, (std::array<std::int16_t, 5>{3, 2, 1, 100, 1}));
    EXPECT_EQ(r.synopsis, "the well second synopsis line");
    EXPECT_EQ(r.presumes, (std::vector<std::string>{"rastin", "!freya.dead", "night"}));
    EXPECT_EQ(r.presumesLine, 3);
    // An excused phrase runs to the first ASCII blank; the reason follows.
    ASSERT_EQ(r.excused.size(), 2u);
    EXPECT_EQ(r.excused[0].phrase, Cp("夜が明けた"));
    EXPECT_EQ(r.excused[0].reason, "the night told as past");
    EXPECT_EQ(r.excused[0].line, 5);
    // The full-width blank at the start belongs to the phrase, since it is not the ASCII blank
    // that ends one.
    EXPECT_EQ(r.excused[1].phrase, Cp("　月の光みてえに"));
    EXPECT_EQ(r.excused[1].reason, "a likeness");
    // Layout lines before the first and after the last text line are dropped;
    // the page break and the visible blank line stay.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0], Cp("井戸の底だ。"));
    EXPECT_EQ(r.lines[1], Cp("　"));
    EXPECT_EQ(r.lines[2], "");
    EXPECT_EQ(r.lines[3], Cp("水の音がする。"));
    ASSERT_EQ(r.choices.size(), 4u);
    EXPECT_EQ(r.choices[0].target, 13);
    EXPECT_TRUE(r.choices[0].hasStep);
    EXPECT_EQ(r.choices[0].stepX, 0);
    EXPECT_EQ(r.choices[0].stepY, -1);
    EXPECT_EQ(r.choices[0].label, Cp("北へ進む"));
    // A choice with target 0 keeps its place in the list. Dropping it would move the later choices
    // up a slot.
    EXPECT_EQ(r.choices[1].target, 0);
    EXPECT_EQ(r.choices[1].label, Cp("使われない"));
    EXPECT_FALSE(r.choices[2].hasStep);
    // A blank after the comma in "(100, 100)" is accepted, and a choice may end without a label.
    EXPECT_EQ(r.choices[3].stepX, 100);
    EXPECT_EQ(r.choices[3].stepY, 100);
    EXPECT_EQ(r.choices[3].label, "");
}

// CP932 trail bytes range over 0x40..0xFC; characters whose trail byte is
// '\\', '[', '|', '}' or '@' must survive as text and labels.
TEST(ParagraphParser, KeepsCp932TrailBytesIntact) {
    std::vector<std::string> problems;
    auto records = Parse(
        "== 1 area=11 kind=1 enc=0 ground=0 statm=0\n"
        "＝＝ソ表ー能 ＃予\n"
        "-> 2 (1,0) ソ表ー能＞予\n",
        problems);
    // The text line begins with two full-width equals signs, which must not be taken for the "=="
    // of a header.
    ASSERT_TRUE(problems.empty());
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].lines.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(records[0].lines[0]), "＝＝ソ表ー能 ＃予");
    EXPECT_EQ(Cp932ToUtf8(records[0].choices[0].label), "ソ表ー能＞予");
}

TEST(ParagraphParser, ReportsFaultsWithoutStopping) {
    struct Case {
        const char* data;
        const char* problem;
    };
    // Each case gives the data and a part of the problem expected. 20000 is refused because
    // paragraph numbers end at 10000, and the last case has nine choices, one more than a record
    // can hold.
    const Case cases[] = {
        {"text first\n", "text outside a record"},
        {"== x area=1 kind=0 enc=0 ground=0 statm=0\n", "paragraph number"},
        {"== 20000 area=1 kind=0 enc=0 ground=0 statm=0\n", "paragraph number"},
        {"== 5 area=1 kind=0 enc=0 ground=0\n", "lacks attribute 'statm'"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0 colour=3\n", "unknown attribute"},
        {"== 5 area=one kind=0 enc=0 ground=0 statm=0\n", "needs a whole number"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\n-> 6\nlate text\n", "text after the choices"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\n-> 6 (1 2) x\n", "(x,y)"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\n-> six\n", "target paragraph"},
        {"-> 6\n", "outside a record"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\ntext\n?? rastin\n", "declared before its text"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\ntext\n?= 夜が明けた past\n", "excused before its text"},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\n?= 夜が明けた\ntext\n", "\"?= phrase why\""},
        {"== 5 area=1 kind=0 enc=0 ground=0 statm=0\n-> 1\n-> 1\n-> 1\n-> 1\n-> 1\n-> 1\n-> 1\n-> 1\n-> 1\n",
         "at most 8 choices"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        Parse(c.data, problems);
        EXPECT_TRUE(AnyContains(problems, c.problem)) << c.data;
        // An empty list has already failed the check above. It is tested again because front()
        // needs an element.
        if (!problems.empty()) {
            EXPECT_EQ(problems.front().rfind("fixture:", 0), 0u) << problems.front();
        }
    }
}

class ParagraphStore : public ::testing::Test {
protected:
    // gtest runs this even when an ASSERT has ended the test early, so the shared tables do not
    // keep a fixture's records.
    void TearDown() override {
        // Other tests read the built-in story: put it back.
        LoadParagraphRecords(content);
    }
};

TEST_F(ParagraphStore, FollowsTheLoadingStepsInAscendingOrder) {
    std::vector<std::string> problems;
    // The records are written as 7, 0, 3 and must be stored as 0, 3, 7, which gives them the
    // indexes 2, 0 and 1.
    auto records = Parse(
        "== 7 area=2 kind=0 enc=0 ground=1 statm=0\n"
        "seven a\n\nseven b\n"
        "-> 0 (1,1)\n-> 3 (2,-3) go\n"
        "== 0 area=0 kind=3 enc=1 ground=100 statm=0\n"
        "zero\n"
        "-> 1 start\n"
        "== 3 area=5 kind=1 enc=2 ground=0 statm=1\n"
        "-> 7 a\n-> 7 b\n-> 7 c\n-> 7 d\n-> 7 (-1,0) e\n-> 0 f\n",
        problems);
    ASSERT_TRUE(problems.empty());
    StoreParagraphRecords(content, records, problems);
    ASSERT_TRUE(problems.empty());

    EXPECT_EQ(content.ParaRecordCount, 3);
    EXPECT_EQ(content.gopr[0], 0);
    EXPECT_EQ(content.gopr[3], 1);
    EXPECT_EQ(content.gopr[7], 2);
    // Index 0 has two meanings: paragraph 0 itself and any number that has no record.
    EXPECT_EQ(content.gopr[5], 0);  // no record: the welcome page
    // Lines are numbered from slot 1 across the records in number order.
    EXPECT_EQ(content.ParaFirstLine[0], 1);
    // A record's lines run from its own start up to the start of the next. Record 1 starts at 2
    // and so does record 2, which leaves it none; record 2 has 5 - 2 = 3 lines, its page break
    // included.
    EXPECT_EQ(content.ParaFirstLine[1], 2);  // record 1 (paragraph 3) holds no text
    EXPECT_EQ(content.ParaFirstLine[2], 2);
    EXPECT_EQ(content.ParaFirstLine[3], 5);  // the end mark
    EXPECT_EQ(content.ParaLineText[0], "");
    EXPECT_EQ(content.ParaLineText[1], "zero");
    EXPECT_EQ(content.ParaLineText[2], "seven a");
    EXPECT_EQ(content.ParaLineText[3], "");
    EXPECT_EQ(content.ParaLineText[4], "seven b");
    EXPECT_EQ(content.ParaAttr[3][0], 100);
    EXPECT_EQ(content.ParaAttr[4][1], 1);
    EXPECT_EQ(content.ParaAttr[0][2], 2);
    // Choices keep their slots; steps only where given.
    EXPECT_EQ(content.ChoiceTarget[1][2], 0);
    EXPECT_EQ(content.ChoiceStepX[1][2], 1);
    EXPECT_EQ(content.ChoiceTarget[2][2], 3);
    EXPECT_EQ(content.ChoiceStepY[2][2], -3);
    // Labels lie in one row of eight per record, counted from 0, while slots count from 1: slot 2
    // of record 2 is 2 * 8 + 1 = 17.
    EXPECT_EQ(content.ChoiceLabel[2 * 8 + 1], "go");
    EXPECT_EQ(content.ChoiceTarget[5][1], 7);
    EXPECT_EQ(content.ChoiceStepX[5][1], -1);
    EXPECT_EQ(content.ChoiceLabel[1 * 8 + 5], "f");
    EXPECT_EQ(content.ChoiceTarget[6][1], 0);
    EXPECT_EQ(content.ChoiceLabel[0 * 8 + 0], "start");
}

TEST_F(ParagraphStore, ClearsEarlierTablesAndKeepsTheFirstOfTwoEqualNumbers) {
    std::vector<std::string> problems;
    // The first store leaves paragraph 9, its text and a choice to 4 behind, so that the second
    // one has something to clear.
    StoreParagraphRecords(content, Parse("== 9 area=1 kind=0 enc=0 ground=0 statm=0\nold\n-> 4 x\n", problems),
                          problems);
    auto records = Parse(
        "== 2 area=1 kind=0 enc=0 ground=0 statm=0\nfirst\n"
        "== 2 area=4 kind=0 enc=0 ground=0 statm=0\nsecond\n",
        problems);
    StoreParagraphRecords(content, records, problems);
    EXPECT_TRUE(AnyContains(problems, "record 2 is written twice"));
    EXPECT_EQ(content.ParaRecordCount, 1);
    EXPECT_EQ(content.gopr[9], 0);
    // The old choice to 4 was in this same place, because a single record gets index 0 whatever
    // its number.
    EXPECT_EQ(content.ChoiceTarget[1][0], 0);
    // Area 1 comes from the first of the two records; the second has area 4.
    EXPECT_EQ(content.ParaAttr[0][0], 1);
    EXPECT_EQ(content.ParaLineText[1], "first");
    EXPECT_EQ(content.ParaLineText[2], "");
    EXPECT_EQ(content.ParaFirstLine[1], 2);
}

// Records built by hand (not through the parser) can carry what the tables
// cannot hold: they are left out or cut, and described, never stored out of
// bounds.
TEST_F(ParagraphStore, LeavesOutWhatTheTablesCannotHold) {
    std::vector<ParagraphSource> records(4);
    records[0].number = -1;
    records[1].number = 10001;
    records[2].number = 0;
    records[2].choices.push_back(ParagraphChoiceSource{1, 0, 0, false, "start", 0});
    records[3].number = 4;
    // Ten choices are two more than the table's eight slots.
    for (int c = 1; c <= 10; ++c)
        records[3].choices.push_back(
            ParagraphChoiceSource{static_cast<std::int16_t>(c), 0, 0, false, "c" + std::to_string(c), 0});
    std::vector<std::string> problems;
    StoreParagraphRecords(content, records, problems);
    EXPECT_TRUE(AnyContains(problems, "record -1 has no paragraph number"));
    EXPECT_TRUE(AnyContains(problems, "record 10001 has no paragraph number"));
    EXPECT_TRUE(AnyContains(problems, "record 4 has more than 8 choices"));
    // -1 and 10001 are left out, so paragraphs 0 and 4 take indexes 0 and 1 without a gap.
    EXPECT_EQ(content.ParaRecordCount, 2);
    EXPECT_EQ(content.gopr[0], 0);
    EXPECT_EQ(content.gopr[4], 1);
    EXPECT_EQ(content.ChoiceTarget[8][1], 8);
    EXPECT_EQ(content.ChoiceLabel[1 * 8 + 7], "c8");
    EXPECT_EQ(content.ChoiceTarget[9][1], 0);
    EXPECT_EQ(content.ChoiceTarget[10][1], 0);
    EXPECT_EQ(content.ChoiceTarget[0][1], 0);
    // A ninth label of record 1 would land here: 1 * 8 + 8 = 16 is also the first label of record
    // 2.
    EXPECT_EQ(content.ChoiceLabel[2 * 8], "");  // record 2's slots stay untouched
}

// The built-in story as the game loads it.
TEST(BuiltInParagraphs, LoadCleanlyWithTheWelcomePageAtRecordZero) {
    LoadParagraphRecords(content);
    std::vector<std::string> problems;
    // Parses the same data again, so that the loaded tables can be compared with the records they
    // came from.
    const std::vector<ParagraphSource> parsed = ParseParagraphData("paragraphs", kParagraphData, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Every parsed record is loaded (the checker holds the count to the
    // story's figure), the last in the last slot.
    ASSERT_FALSE(parsed.empty());
    EXPECT_EQ(content.ParaRecordCount, static_cast<int>(parsed.size()));
    // The end mark lies one past the last line of all records; slot 0 holds none.
    std::size_t lines = 0;
    for (const ParagraphSource& r : parsed) lines += r.lines.size();
    // The first line lies in slot 1, so the end mark is the number of lines plus 1.
    EXPECT_EQ(content.ParaFirstLine[content.ParaRecordCount], static_cast<int>(lines) + 1);
    EXPECT_EQ(content.ParaLineText[0], "");
    // This needs the story data to be written in rising order, with the highest number last, since
    // loading sorts the records by number.
    EXPECT_EQ(content.gopr[parsed.back().number], content.ParaRecordCount - 1);
    EXPECT_EQ(content.gopr[3000], 0);
    EXPECT_EQ(content.gopr[1644], 0);
    EXPECT_EQ(content.ChoiceTarget[1][0], 1);
    EXPECT_EQ(content.ChoiceLabel[0], SJIS("進む"));
    EXPECT_EQ(content.ParaAttr[1][0], 3);
    EXPECT_EQ(content.ParaAttr[3][0], 100);
    // Paragraph 2 is looked up through gopr because its index depends on how many lower numbers
    // have a record.
    const int rec2 = content.gopr[2];
    EXPECT_EQ(content.ChoiceStepY[1][rec2], -3);
    EXPECT_EQ(content.ChoiceStepX[2][rec2], 2);
    EXPECT_EQ(content.ChoiceStepY[3][rec2], 1);
}

}  // namespace
