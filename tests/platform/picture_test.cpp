// Picture files (Windows BMP, any extension) and PNG frame captures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/surface.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own, named after the test, so the same file name can be
// used in two tests without one seeing the other's file.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("platform_picture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An existing directory is accepted here, so what an aborted run left behind does not fail
        // the set-up.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Low byte first, as BMP fields are stored: 24 becomes 18 00 in hex.
    static void Put16(std::vector<std::uint8_t>& b, int v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    // The four low bytes, lowest first: 54 becomes 36 00 00 00 in hex.
    static void Put32(std::vector<std::uint8_t>& b, std::int64_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }

    // A 24-bit bottom-up BMP; pixels given top row first as 0xRRGGBB.
    static std::vector<std::uint8_t> Bmp24(int w, int h, const std::vector<std::uint32_t>& pixels) {
        // BMP rows are padded to a multiple of four bytes. Width 3 gives (9 + 3) & ~3 = 12, width
        // 2 gives (6 + 3) & ~3 = 8, and width 16 needs no padding at 48.
        const int stride = (w * 3 + 3) & ~3;
        std::vector<std::uint8_t> b;
        b.push_back('B');
        b.push_back('M');
        // The headers take 14 + 40 = 54 bytes, so a 3 x 2 picture makes a file of 54 + 12 * 2 =
        // 78.
        Put32(b, 54 + stride * h);
        Put32(b, 0);
        Put32(b, 54);
        Put32(b, 40);
        // Width lands at byte 18 and height at byte 22. The tests that forge a header patch those
        // offsets, so the fields before them must keep their order and size.
        Put32(b, w);
        Put32(b, h);
        Put16(b, 1);
        Put16(b, 24);
        Put32(b, 0);
        Put32(b, stride * h);
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, 0);
        Put32(b, 0);
        // A positive height means the bottom row is stored first, so the rows given top first are
        // written in reverse.
        for (int y = h - 1; y >= 0; --y) {
            int n = 0;
            for (int x = 0; x < w; ++x, n += 3) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
                // Stored as blue, green, red: the low byte of 0xRRGGBB goes first.
                b.push_back(static_cast<std::uint8_t>(p & 0xFF));
                b.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
                b.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
            }
            // n stands at w * 3 after the pixels; width 3 has written 9 bytes and gets 3 zeros.
            for (; n < stride; ++n) b.push_back(0);
        }
        return b;
    }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the path is returned. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(PictureTest, LoadsABmpWhateverItsExtensionAndBlitsIt) {
    // Six different colours, one with three different bytes, so flipped rows, mirrored columns or
    // swapped channels would all show.
    const std::vector<std::uint32_t> px = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    const std::string path = Write("grh12.gdt", Bmp24(3, 2, px));
    auto picture = platform::LoadPicture(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 3);
    ASSERT_EQ(picture->Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->PixelAt(x, y), px[static_cast<std::size_t>(y * 3 + x)]);
    // A larger copy than the picture fills only its own size.
    platform::Surface frame(10, 10);
    frame.Clear(0x777777);
    // The 3 x 2 source limits the copy to columns 5 to 7 and rows 4 to 5. The checks below take
    // its first and last pixel, then the neighbours just to the right and just below, which keep
    // the background.
    frame.BitBlt(5, 4, 507, 378, *picture, 0, 0);
    EXPECT_EQ(frame.PixelAt(5, 4), 0xFF0000u);
    EXPECT_EQ(frame.PixelAt(7, 5), 0x000000u);
    EXPECT_EQ(frame.PixelAt(8, 4), 0x777777u);
    EXPECT_EQ(frame.PixelAt(5, 6), 0x777777u);
}

TEST_F(PictureTest, FaultyFilesFailCleanly) {
    const std::vector<std::uint32_t> px(16 * 16, 0xABCDEF);
    const std::vector<std::uint8_t> good = Bmp24(16, 16, px);
    // 30 bytes end inside the 40-byte info header, which runs to byte 54.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
    // Whole headers, but 100 of the 16 * 48 = 768 pixel bytes they announce.
    std::vector<std::uint8_t> short_pixels(good.begin(), good.begin() + 54 + 100);
    std::vector<std::uint8_t> huge = good;
    huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;  // width 2^31 - 1
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(platform::LoadPicture(Write("truncated.gdt", truncated)), nullptr);
    EXPECT_EQ(platform::LoadPicture(Write("short.gdt", short_pixels)), nullptr);
    EXPECT_EQ(platform::LoadPicture(Write("huge.gdt", huge)), nullptr);
    EXPECT_EQ(platform::LoadPicture(Write("text.gdt", text)), nullptr);
    EXPECT_EQ(platform::LoadPicture(Write("empty.gdt", {})), nullptr);
    EXPECT_EQ(platform::LoadPicture((dir_ / "missing.gdt").string()), nullptr);
    EXPECT_EQ(platform::LoadPicture(dir_.string()), nullptr);  // a directory
}

TEST_F(PictureTest, AKeptPictureIsReadAgainOnlyWhenItsFileChanges) {
    const std::string path = Write("grh3.gdt", Bmp24(2, 1, {0x112233, 0x445566}));
    // The pointer is borrowed: the test never frees it, and does not follow it once the file has
    // been rewritten.
    const platform::Surface* first = platform::KeptPicture(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PixelAt(1, 0), 0x445566u);
    EXPECT_EQ(platform::KeptPicture(path), first);  // kept, not read again

    // Another picture of the same size, written a moment later, is read anew.
    const auto written = fs::last_write_time(path);
    Write("grh3.gdt", Bmp24(2, 1, {0x112233, 0x778899}));
    // The new file has the same 62 bytes in length as the old one, so the time has to tell them
    // apart. It is set by hand because two quick writes can get the same time stamp.
    fs::last_write_time(path, written + std::chrono::seconds(1));
    const platform::Surface* second = platform::KeptPicture(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PixelAt(1, 0), 0x778899u);
    // Three pixels need a 12-byte row in place of 8, so the length goes from 62 to 66 bytes; the
    // time is not set by hand here.
    Write("grh3.gdt", Bmp24(3, 1, {0, 0, 0xABCDEF}));  // a different size
    ASSERT_NE(platform::KeptPicture(path), nullptr);
    EXPECT_EQ(platform::KeptPicture(path)->PixelAt(2, 0), 0xABCDEFu);

    // A file that is gone, or no longer a picture, draws nothing.
    Write("grh3.gdt", {'n', 'o'});
    EXPECT_EQ(platform::KeptPicture(path), nullptr);
    fs::remove(path);
    EXPECT_EQ(platform::KeptPicture(path), nullptr);
    EXPECT_EQ(platform::KeptPicture(dir_.string()), nullptr);
}

TEST_F(PictureTest, SavesASurfaceAsPng) {
    platform::Surface s(7, 3);
    s.Clear(0x102030);
    const std::string path = (dir_ / "frame.png").string();
    ASSERT_TRUE(platform::SaveSurfacePng(s, path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4).
    // More than 33 means something follows them, and makes the fixed offsets below valid.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // PNG numbers are stored high byte first, unlike those of a BMP.
    auto be32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    // The IHDR data begins after the signature, the chunk length and the chunk type: 8 + 4 + 4 =
    // 16.
    EXPECT_EQ(be32(16), 7);  // IHDR width
    EXPECT_EQ(be32(20), 3);  // IHDR height
    // Directories missing on the way to the file are a failure reported by the return value.
    EXPECT_FALSE(platform::SaveSurfacePng(s, (dir_ / "no" / "such" / "dir.png").string()));
}

}  // namespace

namespace {

TEST_F(PictureTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    // A named pipe would block an ordinary open for ever; a device never ends.
    const std::string fifo = (dir_ / "fifo.gdt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir_ / "link.gdt").string();
    // The link leads to the pipe, so a check has to look at what a path resolves to, not at the
    // link itself.
    fs::create_symlink(fifo, link);
    for (const std::string& path : {fifo, link, dir_.string(), std::string("/dev/zero")}) {
        // Nobody ever opens the pipe for writing, so a loader that simply opened it would hang the
        // test here rather than fail it.
        EXPECT_EQ(platform::LoadPicture(path), nullptr) << path;
        EXPECT_EQ(platform::KeptPicture(path), nullptr) << path;
    }
}

TEST_F(PictureTest, AForgedHeaderIsRefusedBeforeItsPixelsAreHeldAndNotTriedAgain) {
    const std::vector<std::uint32_t> px(4, 0x102030);
    const std::vector<std::uint8_t> good = Bmp24(2, 2, px);
    // A good 2 x 2 file with just its width and height overwritten, low byte first; the length and
    // the other fields still describe 2 x 2. A negative value is stored in two's complement, -2 as
    // FE FF FF FF.
    auto forged = [&](std::int64_t w, std::int64_t h) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) {
            b[18 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((w >> (8 * i)) & 0xFF);
            b[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((h >> (8 * i)) & 0xFF);
        }
        return b;
    };
    struct Case {
        const char* name;
        std::int64_t w, h;
        bool loads;
    };
    // The largest picture the game holds is the window; a header may not
    // claim more, whatever the file's real length (the file is tiny).
    const Case cases[] = {
        {"16k.gdt", 16384, 16384, false},
        {"60k.gdt", 60000, 60000, false},
        {"wide.gdt", platform::kMaxPictureWidth + 1, 2, false},
        {"tall.gdt", 2, platform::kMaxPictureHeight + 1, false},
        {"topdown.gdt", 2, -(platform::kMaxPictureHeight + 1), false},
        {"negative.gdt", -2, 2, false},
        {"zero.gdt", 0, 2, false},
        {"bottomup.gdt", 2, 2, true},
        {"topdown_ok.gdt", 2, -2, true},
    };
    // At four bytes a pixel, 16384 x 16384 would need 1 GiB, and 60000 x 60000 is 3,600,000,000
    // pixels, too many for a signed 32-bit count. A negative height means top row first and is
    // accepted within the limit; a negative width is not.
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const bool loaded = platform::LoadPicture(Write(c.name, forged(c.w, c.h))) != nullptr;
        EXPECT_EQ(loaded, c.loads) << c.name;
        // The time limit catches a loader that sets up the claimed pixels before it refuses them.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500)) << c.name;
    }

    // A picture that failed is read once per change of its file, not at every paint.
    const std::string path = Write("grh9.gdt", forged(16384, 16384));
    // The counter also holds reads made before this point, so the checks compare differences.
    const int before = platform::PictureFilesRead();
    // The first call reads the file and fails; the other four must be answered from the remembered
    // failure.
    for (int paint = 0; paint < 5; ++paint) EXPECT_EQ(platform::KeptPicture(path), nullptr);
    EXPECT_EQ(platform::PictureFilesRead(), before + 1);
    // Mended, with a new time: read again, and shown.
    const auto written = fs::last_write_time(path);
    // Forged and good file are both 70 bytes long, so again the later time is what marks the
    // change.
    Write("grh9.gdt", good);
    fs::last_write_time(path, written + std::chrono::seconds(1));
    EXPECT_NE(platform::KeptPicture(path), nullptr);
    EXPECT_EQ(platform::PictureFilesRead(), before + 2);
}

TEST_F(PictureTest, AFileLongerThanAnyPictureIsNotRead) {
    std::vector<std::uint8_t> bytes = Bmp24(2, 2, std::vector<std::uint32_t>(4, 0x102030));
    // The header still describes a valid 2 x 2 picture and zeros are appended, so the length is
    // the one reason to refuse it. The limit passed here is four bytes for each pixel of the
    // largest picture, plus 65 KiB.
    bytes.resize(static_cast<std::size_t>(platform::kMaxPictureWidth) * platform::kMaxPictureHeight * 4 + 65 * 1024);
    EXPECT_EQ(platform::LoadPicture(Write("long.gdt", bytes)), nullptr);
}

}  // namespace
