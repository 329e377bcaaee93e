// The drawing layer against its budgets (release build, median):
//   clear the frame and fill a full-screen rectangle    < 0.3 ms
//   a page of text: 13 lines and 9 choices, twice each  < 1 ms
//   60,000 filled ellipses of 6 to 30 px (a spell frame) < 15 ms
//   the 20-pass reveal of a frame into the window image < 1 ms
//   a paint's look-up of its picture, sound or forged     < 0.05 ms
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "tests/support/disc_frame.h"

namespace {

using platform::Surface;

void ClearAndFillScreen(benchmark::State& state) {
    Surface frame(1024, 768);
    for (auto _ : state) {
        frame.Clear(0);
        frame.SelectPen(platform::CreatePen(0));
        frame.SelectBrush(platform::CreateSolidBrush(0));
        frame.Rectangle(0, 0, 1024, 768);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(ClearAndFillScreen)->Unit(benchmark::kMillisecond);

void TextPage(benchmark::State& state) {
    std::string error;
    if (!platform::InitFonts(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const platform::Font body(platform::FontSpec{});
    Surface frame(1024, 768);
    frame.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    frame.SelectFont(&body);
    std::vector<std::string> lines;
    const char* kLines[] = {
        "北の街道を三日歩き続けて、一行はようやく錫の羽根ペン亭の灯りを見つけた。",
        "宿の主人は琥珀色の目をした老人で、鷺の彫り物を大切そうに磨いている。",
        "「この辺りでは夜になると霧が出る。森へ入るなら朝まで待つがいい」",
    };
    for (int i = 0; i < 13; ++i) lines.push_back(Utf8ToCp932(kLines[i % 3]));
    std::vector<std::string> choices;
    for (int i = 0; i < 9; ++i) choices.push_back(Utf8ToCp932("⇒宿屋の主人に話を聞く"));
    for (auto _ : state) {
        for (int i = 0; i < 13; ++i) {
            frame.SetTextColor(platform::Rgb(105, 55, 180));
            frame.TextOut(21, 21 + 20 * i, lines[static_cast<std::size_t>(i)]);
            frame.SetTextColor(0xFFFFFF);
            frame.TextOut(20, 20 + 20 * i, lines[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < 9; ++i) {
            const int x = i < 5 ? 20 : 520, y = 300 + 20 * (i % 5);
            frame.SetTextColor(platform::Rgb(105, 55, 180));
            frame.TextOut(x + 1, y + 1, choices[static_cast<std::size_t>(i)]);
            frame.SetTextColor(0xFFFFFF);
            frame.TextOut(x, y, choices[static_cast<std::size_t>(i)]);
        }
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(TextPage)->Unit(benchmark::kMillisecond);

// The heaviest spell frame (see tests/support/disc_frame.h).
void SpellEffectEllipses(benchmark::State& state) {
    Surface frame(1024, 768);
    const std::vector<disc_frame::Disc> discs = disc_frame::SpellDiscs();
    for (auto _ : state) {
        disc_frame::DrawDiscs(frame, discs);
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(SpellEffectEllipses)->Unit(benchmark::kMillisecond);

// A harder case than any frame: 60,000 discs scattered over the whole screen,
// so that nearly every row of every disc misses the cache.
void ScatteredEllipses(benchmark::State& state) {
    Surface frame(1024, 768);
    std::vector<int> boxes;
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7FFF) % n;
    };
    for (int i = 0; i < 60000; ++i) {
        const int size = 6 + next(25);
        boxes.push_back(next(1100) - 40);
        boxes.push_back(next(850) - 70);
        boxes.push_back(size);
    }
    const platform::Pen black_pen = platform::CreatePen(0);
    const platform::Brush black_brush = platform::CreateSolidBrush(0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); i += 3) {
            const auto colour = platform::Rgb(255, 40 + static_cast<int>(i % 13) * 15, 20);
            frame.SelectPen(platform::CreatePen(colour));
            frame.SelectBrush(platform::CreateSolidBrush(colour));
            frame.Ellipse(boxes[i], boxes[i + 1], boxes[i] + boxes[i + 2], boxes[i + 1] + boxes[i + 2]);
            frame.SelectBrush(black_brush);
            frame.SelectPen(black_pen);
        }
        benchmark::DoNotOptimize(frame.Pixels());
    }
}
BENCHMARK(ScatteredEllipses)->Unit(benchmark::kMillisecond);

// 20 passes of 39 lines, presented once per pass.
void Reveal(platform::Window& window, const Surface& frame) {
    for (int pass = 0; pass < 20; ++pass) {
        for (int line = 0; line < 39; ++line) window.CopyLine(frame, pass + 20 * line);
        window.Present();
    }
}

void RevealHeadless(benchmark::State& state) {
    Surface frame(1024, 768);
    frame.Clear(0x336699);
    platform::HeadlessWindow window;
    for (auto _ : state) {
        Reveal(window, frame);
        benchmark::DoNotOptimize(window.Image().Pixels());
    }
}
BENCHMARK(RevealHeadless)->Unit(benchmark::kMillisecond);

// The same into the SDL window (SDL's dummy video driver unless another is named).
void RevealSdl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = platform::CreateSdlWindow("bench", &error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    Surface frame(1024, 768);
    frame.Clear(0x336699);
    for (auto _ : state) {
        Reveal(*window, frame);
        benchmark::DoNotOptimize(window->Image().Pixels());
    }
}
BENCHMARK(RevealSdl)->Unit(benchmark::kMillisecond);

// What a paint pays for its picture after the first: the title picture, and
// a file whose header claims 16384 x 16384 pixels in 154 bytes (refused from
// its header once, and not read again while the file is unchanged).
void PictureAtEveryPaint(benchmark::State& state, bool forged) {
    std::string path = std::string(GAME_RUN_DIR) + "/grh/title.gdt";
    if (forged) {
        path = (std::filesystem::temp_directory_path() / "bench_forged_picture.gdt").string();
        std::string bytes(154, '\0');
        const unsigned char head[] = {'B', 'M', 154, 0, 0,    0, 0, 0, 0,    0, 54, 0, 0, 0,  40,
                                      0,   0,   0,   0, 0x40, 0, 0, 0, 0x40, 0, 0,  1, 0, 24, 0};
        bytes.replace(0, sizeof head, reinterpret_cast<const char*>(head), sizeof head);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    for (auto _ : state) benchmark::DoNotOptimize(platform::KeptPicture(path));
    if (forged) std::filesystem::remove(path);
}
void KeptTitlePicture(benchmark::State& state) { PictureAtEveryPaint(state, false); }
void ForgedPicture(benchmark::State& state) { PictureAtEveryPaint(state, true); }
BENCHMARK(KeptTitlePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(ForgedPicture)->Unit(benchmark::kMillisecond);

}  // namespace
