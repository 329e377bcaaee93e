// The CP932-safe reader of the data tables.
#include "content/data_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"

using content_data::DataTable;

TEST(DataReader, SplitsHeaderRowsAndSkipsCommentsAndEmptyLines) {
    const std::string bytes = "# comment\n\nitem\tname\r\n1\tone\n# another\n2\t\n3\tthree";
    DataTable t("t.txt", bytes);
    ASSERT_EQ(t.Columns().size(), 2u);
    ASSERT_EQ(t.Rows().size(), 3u);
    EXPECT_EQ(t.Rows()[0].line, 4);
    EXPECT_EQ(t.Text(t.Rows()[1], 1), "");       // an empty field is the empty text
    EXPECT_EQ(t.Text(t.Rows()[2], 1), "three");  // last line without a line end
    EXPECT_TRUE(t.Problems().empty());
}

TEST(DataReader, NeverSplitsInsideATwoByteCharacter) {
    // "表" is 0x95 0x5C and "ソ" is 0x83 0x5C: trail bytes that look like '\'.
    // "＃" (0x81 0x94) and "ア" (0x83 0x41) at the start of a field stay text.
    const std::string utf8 = "k\tv\n1\t表ソ\n2\t＃ア\tx\n";
    const std::string bytes = Utf8ToCp932(utf8);
    DataTable t("t.txt", bytes);
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(Cp932ToUtf8(t.Text(t.Rows()[0], 1)), "表ソ");
    EXPECT_EQ(Cp932ToUtf8(t.Text(t.Rows()[1], 1)), "＃ア");
    ASSERT_EQ(t.Problems().size(), 1u);  // row 2 has three fields
    EXPECT_NE(t.Problems()[0].find("t.txt:3"), std::string::npos);
}

TEST(DataReader, NumbersAreCheckedAndFaultsNamed) {
    DataTable t("n.txt", "a\tb\n12\t-7\nx1\t40000\n\t5\n");
    const int a = t.ColumnIndex("a");
    const int b = t.ColumnIndex("b");
    EXPECT_EQ(t.ColumnIndex("missing"), -1);
    EXPECT_EQ(t.Number(t.Rows()[0], a, 0, 100), 12);
    EXPECT_EQ(t.Number(t.Rows()[0], b, -10, 10), -7);
    EXPECT_EQ(t.Number(t.Rows()[1], a, 0, 100, -1), -1);    // not a number
    EXPECT_EQ(t.Number(t.Rows()[1], b, 0, 32767, -1), -1);  // out of range
    EXPECT_EQ(t.Number(t.Rows()[2], a, 0, 100, -1), -1);    // empty
    EXPECT_EQ(t.Number(t.Rows()[0], b, 0, 10, 3), 3);       // below the range
    const auto& p = t.Problems();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NE(p[0].find("missing"), std::string::npos);
    EXPECT_NE(p[1].find("n.txt:3"), std::string::npos);
    EXPECT_NE(p[2].find("40000"), std::string::npos);
}

// A field past the header's columns (a row longer than the header, or a
// column asked for that the header lacks) is named by its place, never read
// out of the header's bounds.
TEST(DataReader, FieldsPastTheHeaderAreNamedByTheirPlace) {
    DataTable t("w.txt", "a\tb\n1\t2\tx\n");
    EXPECT_EQ(t.Number(t.Rows()[0], 2, 0, 9, -1), -1);  // row 2's third field: not a number
    EXPECT_EQ(t.Number(t.Rows()[0], 5, 0, 9, -1), -1);  // no such field at all
    const auto& p = t.Problems();
    ASSERT_EQ(p.size(), 3u);  // the long row, then the two fields
    EXPECT_NE(p[1].find("\"#3\""), std::string::npos) << p[1];
    EXPECT_NE(p[2].find("\"#6\""), std::string::npos) << p[2];
}

TEST(DataReader, AFileWithoutHeaderIsAProblem) {
    DataTable t("e.txt", "# only a comment\n\n");
    EXPECT_TRUE(t.Rows().empty());
    ASSERT_EQ(t.Problems().size(), 1u);
}

TEST(DataReader, WholeNumbers) {
    long v = 0;
    EXPECT_TRUE(content_data::ParseWholeNumber("0", v));
    EXPECT_TRUE(content_data::ParseWholeNumber("-32768", v));
    EXPECT_EQ(v, -32768);
    for (const char* bad : {"", "-", "1.5", " 1", "1 ", "+1", "99999999"})
        EXPECT_FALSE(content_data::ParseWholeNumber(bad, v)) << bad;
}
