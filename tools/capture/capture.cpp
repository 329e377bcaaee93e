// Frame capture: runs the game headless, feeds it a list of clicks and keys,
// and saves the revealed window image as PNG after each "shot".
//
//   capture [--seed N] OUT_PREFIX STEP...
//
// Steps: "c:X,Y" clicks (left-button release), "k:N" presses key N,
// "shot" saves OUT_PREFIX-<n>.png. Run it from the run directory (game/) so
// that pictures and music are found as the game finds them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/surface.h"
#include "platform/window.h"
#include "tools/play/game_driver.h"

int main(int argc, char** argv) {
    int first = 1;
    long seed = -1;
    if (argc > 2 && std::string(argv[1]) == "--seed") {
        seed = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: capture [--seed N] OUT_PREFIX STEP...\n");
        return 2;
    }
    const std::string prefix = argv[first];

    play::Options options = play::Untitled();
    if (seed >= 0) options.seed = static_cast<std::uint32_t>(seed);
    play::Game driver;
    std::string error;
    if (!driver.Start(options, &error)) {
        std::fprintf(stderr, "capture: %s\n", error.c_str());
        return 1;
    }

    int shots = 0;
    for (int i = first + 1; i < argc; ++i) {
        std::string step = argv[i];
        if (driver.Settle() == LoopEnd::kQuit) break;
        if (step.rfind("c:", 0) == 0) {
            int x = 0, y = 0;
            if (std::sscanf(step.c_str() + 2, "%d,%d", &x, &y) == 2) driver.Click(x, y);
        } else if (step.rfind("k:", 0) == 0) {
            driver.Key(std::atoi(step.c_str() + 2));
        } else if (step == "shot") {
            std::string path = prefix + "-" + std::to_string(++shots) + ".png";
            if (!platform::SaveSurfacePng(driver.Window().Image(), path))
                std::fprintf(stderr, "capture: cannot write %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "capture: unknown step %s\n", step.c_str());
            return 2;
        }
    }
    driver.Settle();
    return 0;
}
