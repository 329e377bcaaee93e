// Picture files (Windows BMP, any extension) and PNG frame captures.
#include <gtest/gtest.h>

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

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("platform_picture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Put16(std::vector<std::uint8_t>& b, int v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    static void Put32(std::vector<std::uint8_t>& b, std::int64_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }

    // A 24-bit bottom-up BMP; pixels given top row first as 0xRRGGBB.
    static std::vector<std::uint8_t> Bmp24(int w, int h, const std::vector<std::uint32_t>& pixels) {
        const int stride = (w * 3 + 3) & ~3;
        std::vector<std::uint8_t> b;
        b.push_back('B');
        b.push_back('M');
        Put32(b, 54 + stride * h);
        Put32(b, 0);
        Put32(b, 54);
        Put32(b, 40);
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
        for (int y = h - 1; y >= 0; --y) {
            int n = 0;
            for (int x = 0; x < w; ++x, n += 3) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
                b.push_back(static_cast<std::uint8_t>(p & 0xFF));
                b.push_back(static_cast<std::uint8_t>((p >> 8) & 0xFF));
                b.push_back(static_cast<std::uint8_t>((p >> 16) & 0xFF));
            }
            for (; n < stride; ++n) b.push_back(0);
        }
        return b;
    }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(PictureTest, LoadsABmpWhateverItsExtensionAndBlitsIt) {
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
    frame.BitBlt(5, 4, 507, 378, *picture, 0, 0);
    EXPECT_EQ(frame.PixelAt(5, 4), 0xFF0000u);
    EXPECT_EQ(frame.PixelAt(7, 5), 0x000000u);
    EXPECT_EQ(frame.PixelAt(8, 4), 0x777777u);
    EXPECT_EQ(frame.PixelAt(5, 6), 0x777777u);
}

TEST_F(PictureTest, FaultyFilesFailCleanly) {
    const std::vector<std::uint32_t> px(16 * 16, 0xABCDEF);
    const std::vector<std::uint8_t> good = Bmp24(16, 16, px);
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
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
    const platform::Surface* first = platform::KeptPicture(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PixelAt(1, 0), 0x445566u);
    EXPECT_EQ(platform::KeptPicture(path), first);  // kept, not read again

    // Another picture of the same size, written a moment later, is read anew.
    const auto written = fs::last_write_time(path);
    Write("grh3.gdt", Bmp24(2, 1, {0x112233, 0x778899}));
    fs::last_write_time(path, written + std::chrono::seconds(1));
    const platform::Surface* second = platform::KeptPicture(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PixelAt(1, 0), 0x778899u);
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
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    auto be32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 7);  // IHDR width
    EXPECT_EQ(be32(20), 3);  // IHDR height
    EXPECT_FALSE(platform::SaveSurfacePng(s, (dir_ / "no" / "such" / "dir.png").string()));
}

}  // namespace
