// The pictures the game ships in game/grh/: every picture a screen can ask
// for exists, loads through the platform's picture loader and has the size
// its place on the screen expects. The illustrated paragraphs are taken from
// the story's records, so a paragraph that gains an illustration fails here
// until its picture is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/paragraphs.h"
#include "platform/bitmap.h"

#ifndef GAME_RUN_DIR
#error "GAME_RUN_DIR must name the game's run directory"
#endif

namespace {

namespace fs = std::filesystem;

struct Wanted {
    std::string file;
    int width, height;
};

std::vector<Wanted> PicturesTheGameAsksFor() {
    std::vector<Wanted> wanted = {{"title.gdt", 931, 467},  {"op1.gdt", 438, 283},  {"intro1.gdt", 615, 461},
                                  {"intro2.gdt", 902, 355}, {"help.gdt", 197, 330}, {"tin.gdt", 26, 20},
                                  {"amber.gdt", 26, 20}};
    LoadGameContent();
    for (int n = 0; n < 10000; ++n) {
        const int record = content.gopr[n];
        if (record == 0 && n != 0) continue;  // no paragraph n (paragraph 0 is record 0)
        if (content.ParaAttr[kAttrStatm][record] == 1) wanted.push_back({"grh" + std::to_string(n) + ".gdt", 507, 378});
    }
    return wanted;
}

TEST(GamePicturesTest, EveryPictureExistsLoadsAndFitsItsPlace) {
    const std::vector<Wanted> wanted = PicturesTheGameAsksFor();
    ASSERT_GT(wanted.size(), 7u) << "no illustrated paragraph found in the story";
    for (const Wanted& w : wanted) {
        const std::string path = std::string(GAME_RUN_DIR) + "/grh/" + w.file;
        const auto picture = platform::LoadPicture(path);
        ASSERT_NE(picture, nullptr) << path << " is missing or not a picture the game can load";
        EXPECT_EQ(picture->Width(), w.width) << w.file;
        EXPECT_EQ(picture->Height(), w.height) << w.file;
        // A drawing, not a flat placeholder.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < picture->Height(); y += 2)
            for (int x = 0; x < picture->Width(); x += 2) colours.insert(picture->PixelAt(x, y));
        EXPECT_GT(colours.size(), 12u) << w.file;
    }
}

TEST(GamePicturesTest, AllPicturesTogetherStayUnderFortyMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_RUN_DIR) / "grh"))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, 40u * 1000 * 1000);
}

}  // namespace
