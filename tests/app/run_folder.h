// What the shell's kept-frame tests share: the folders they read (the kept
// pictures under tests/app/data and the game's run folder), and the run
// folder made current while a test runs.
#pragma once

#include <filesystem>

#ifndef APP_TEST_DATA_DIR
#error "APP_TEST_DATA_DIR must name tests/app/data"
#endif
#ifndef GAME_RUN_DIR
#error "GAME_RUN_DIR must name the game's run directory"
#endif

namespace app_test {

// Makes the game's run folder current for its lifetime: the game reads its
// pictures from the current directory, as it does when run from game/.
class InRunFolder {
public:
    InRunFolder() { std::filesystem::current_path(GAME_RUN_DIR); }
    ~InRunFolder() { std::filesystem::current_path(old_); }
    InRunFolder(const InRunFolder&) = delete;
    InRunFolder& operator=(const InRunFolder&) = delete;

private:
    std::filesystem::path old_ = std::filesystem::current_path();
};

}  // namespace app_test
