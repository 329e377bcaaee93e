#include "app/application.h"

#include <cstdio>
#include <iostream>

#include "app/dispatch.h"
#include "app/new_game.h"
#include "app/screen_texts.h"
#include "app/shell.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "content/problems.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "save/save_game.h"
#include "ui/resources.h"

namespace {

std::unique_ptr<platform::Window> g_window;
std::unique_ptr<platform::MusicDevice> g_music;

const char kCaptionUtf8[] = "ＴＨＥ　ＴＩＮ　ＱＵＩＬＬ　ＡＮＤ　ＡＭＢＥＲ　ＨＥＲＯＮ";

}  // namespace

bool StartApplication(const ApplicationDevices& devices, std::string* error) {
    SetRandomSeed(platform::TickCount());
    LoadGameContent();
    InstallBattleHooks();
    // The built-in content is checked by the tests; should a fault slip
    // through, the game still runs without the faulty rows and says so.
    for (const std::string& problem : ContentLoadProblems()) std::fprintf(stderr, "content: %s\n", problem.c_str());
    LoadScreenTexts();
    InitScreenTable();
    InitNewGameState();
    game.MemberTactic = content.StartingMemberTactic;  // kept by later new games, as the rest screen set them
    StartNewGameHook = InitNewGameState;
    // A save that the last run did not finish gives back the files before it.
    FinishInterruptedSave();

    std::string problem;
    if (!platform::InitFonts(&problem)) {
        if (error) *error = "cannot load the game's fonts: " + problem;
        return false;
    }
    CreateDrawingResources();

    g_window = devices.make_window(&problem);
    if (!g_window) {
        if (error) *error = "cannot open the game window: " + problem;
        return false;
    }
    // The opening track is picked now, in its place in the random sequence;
    // the audio device opens once the title's first pass is on the window,
    // and the opening starts there.
    CreateMainWindow(g_window.get(), nullptr);
    AfterNextPass([make_music = devices.make_music] {
        g_music = make_music ? make_music() : platform::CreateSilentMusicDevice();
        AttachMusicDevice(g_music.get());
    });
    return true;
}

LoopEnd RunMainLoop() {
    platform::Event event;
    for (;;) {
        if (QuitPosted()) return LoopEnd::kQuit;
        if (MainWindow->PollEvent(event)) {
            HandleWindowMessage(event);
        } else if (PaintPending()) {
            PaintFrame();
        } else if (screen.RevealActive == 1) {
            RevealNextLine();
        } else if (MainWindow->WaitEvent(event)) {
            HandleWindowMessage(event);
        } else {
            return LoopEnd::kNoMoreInput;
        }
    }
}

void EndApplication() {
    ReleaseMainWindow();
    g_music.reset();
    g_window.reset();
    game.PicturePath.clear();
    game.SaveFileName.clear();
    game.CastMessageName.clear();
}

ApplicationDevices HeadlessDevices(platform::HeadlessWindow** window) {
    ApplicationDevices devices;
    devices.make_window = [window](std::string*) {
        auto w = std::make_unique<platform::HeadlessWindow>();
        if (window) *window = w.get();
        return std::unique_ptr<platform::Window>(std::move(w));
    };
    devices.make_music = [] { return platform::CreateSilentMusicDevice(); };
    return devices;
}

int RunApplication() {
    ApplicationDevices devices;
    devices.make_window = [](std::string* error) { return platform::CreateSdlWindow(kCaptionUtf8, error); };
    devices.make_music = [] { return platform::CreateMusicDevice(); };
    std::string error;
    if (!StartApplication(devices, &error)) {
        std::cerr << "tinquill: " << error << "\n";
        EndApplication();
        return 1;
    }
    RunMainLoop();
    EndApplication();
    return 0;
}
