/*
 * Checks the conversion of text to a number and the files that are reached through a number. The
 * conversion cases need no fixture, while the file cases share one that gives each test its own
 * directory. They write a file as raw bytes, open it under a number, read fields into typed
 * targets or write text, and compare the returned count and the targets. A number stays open until
 * it is closed, so a test closes it before opening it again in another mode.
 */
#include "common/fileio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FileNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests that run at the same time out of each other's directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("fileio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Numbers stay open beyond the test object, so they are closed before the next test and
        // before the removal, which an open file can block on Windows.
        for (int n = 1; n <= kMaxFileNumber; ++n) CloseFileNumber(n);
        std::filesystem::remove_all(dir_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // Binary mode keeps \r\n as written. The unnamed stream is destroyed at the end of this
        // statement, so the file is closed before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST(ConvertTextToNumber, Forms) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},    {"-7", -7}, {"+3", 3},   {"  4", 4},    {"2.5", 2.5}, {"-0.25", -0.25},
        {"12abc", 12}, {"abc", 0}, {"", 0},     {".5", 0.5},   {"&H1F", 31}, {"&hff", 255},
        {"&O17", 15},  {"&o7", 7}, {"&HZZ", 0}, {"00012", 12}, {"1e5", 1},   {"-", 0},
    };
    // Conversion stops at the first character that does not fit, so "1e5" gives 1 and "12abc"
    // gives 12; without any digits the value is 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ConvertTextToNumber(c.text), c.value) << c.text;
}

TEST(ConvertTextToNumber, AbsurdLengthsConvertSafely) {
    // 100000 nines exceed the largest double, about 1.8e308, hence infinity.
    std::string huge(100000, '9');
    EXPECT_TRUE(std::isinf(ConvertTextToNumber(huge)));
    std::string zeros(100000, '0');
    EXPECT_EQ(ConvertTextToNumber(zeros + "42"), 42);
    std::string fraction = "1." + std::string(100000, '5');
    EXPECT_NEAR(ConvertTextToNumber(fraction), 1.5555555, 1e-6);
}

TEST_F(FileNumbers, ReadsNumbersAndTextsAcrossSeparators) {
    std::string path = Write("rec.txt", "12, -3\r\n\"a, b\",7\t8 ,9\nplain text  \n&H10 x\n");
    OpenFileNumber(path, kFileRead, 1);
    std::int16_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    std::string quoted, plain;
    EXPECT_EQ(ReadFieldsFromFileNumber(1, {a, b, quoted, c, d, e, plain, f}), 8);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -3);
    EXPECT_EQ(quoted, "a, b");
    EXPECT_EQ(c, 7);
    EXPECT_EQ(d, 8);
    EXPECT_EQ(e, 9);
    EXPECT_EQ(plain, "plain text");
    EXPECT_EQ(f, 16);
}

TEST_F(FileNumbers, NumbersStoreTruncatedLowSixteenBits) {
    std::string path = Write("n.txt", "70000 -2.9 40000.7\n");
    OpenFileNumber(path, kFileRead, 2);
    std::int16_t a = 0, b = 0, c = 0;
    ReadFieldsFromFileNumber(2, {a, b, c});
    // 70000 - 65536 = 4464, and further down 40000 - 65536 = -25536.
    EXPECT_EQ(a, 4464);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, -25536);
}

TEST_F(FileNumbers, EndOfFileBeforeAFieldKeepsThatAndEveryLaterTarget) {
    std::string path = Write("short.txt", "5,6");
    OpenFileNumber(path, kFileRead, 1);
    std::int16_t a = -1, b = -1, c = 99, d = 98;
    std::string s = "kept";
    // The file holds just 5 and 6, so two of the five targets are filled and the other three keep
    // their starting values.
    EXPECT_EQ(ReadFieldsFromFileNumber(1, {a, b, c, s, d}), 2);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(c, 99);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(d, 98);
}

TEST_F(FileNumbers, OverlongFieldsAreHeldWhole) {
    std::string longText(50000, 'x');
    std::string path = Write("long.txt", "\"" + longText + "\"," + std::string(70000, '1') + "\n");
    OpenFileNumber(path, kFileRead, 1);
    std::string s;
    // Starts at 3 so that a stored 0 can be told from no store.
    std::int16_t n = 3;
    EXPECT_EQ(ReadFieldsFromFileNumber(1, {s, n}), 2);
    EXPECT_EQ(s, longText);
    EXPECT_EQ(n, 0);  // an infinite value stores 0
}

TEST_F(FileNumbers, MissingFilesAreNeverCreatedByReading) {
    std::string path = (dir_ / "missing.dat").string();
    for (int mode : {kFileReadWrite, kFileRead}) {
        OpenFileNumber(path, mode, 1);
        EXPECT_FALSE(FileNumberIsOpen(1));
        std::string caption = "old";
        EXPECT_EQ(ReadFieldsFromFileNumber(1, {caption}), 0);
        EXPECT_EQ(caption, "old");
        CloseFileNumber(1);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(FileNumbers, WriteModesCreateEmptyAndAppend) {
    std::string path = Write("w.txt", "old contents");
    OpenFileNumber(path, kFileWrite, 3);
    EXPECT_TRUE(WriteFileNumber(3, "1,2\n"));
    CloseFileNumber(3);
    OpenFileNumber(path, kFileAppend, 3);
    EXPECT_TRUE(WriteFileNumber(3, "3\n"));
    CloseFileNumber(3);
    OpenFileNumber(path, kFileRead, 3);
    std::int16_t a = 0, b = 0, c = 0;
    EXPECT_EQ(ReadFieldsFromFileNumber(3, {a, b, c}), 3);
    EXPECT_EQ(a + b + c, 6);
    EXPECT_FALSE(WriteFileNumber(7, "nothing"));  // no handle under 7
    OpenFileNumber(path, kFileRead, 99);          // out of range numbers are ignored
    EXPECT_FALSE(FileNumberIsOpen(99));
}
