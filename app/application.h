// The program's start-up, main loop and end.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/music.h"
#include "platform/window.h"

// How start-up makes the window and the music device: the real ones for the
// game, a headless window and the silent device for tests.
struct ApplicationDevices {
    std::function<std::unique_ptr<platform::Window>(std::string* error)> make_window;
    std::function<std::unique_ptr<platform::MusicDevice>()> make_music;
};

// Devices for running the game without a screen or sound (scenario tests,
// frame capture, benchmarks): a headless window, whose address is left in
// *window for the caller to drive, and the silent music device.
ApplicationDevices HeadlessDevices(platform::HeadlessWindow** window);

// Start-up in its fixed order: the random seed, the content, the screen
// texts, the new-game state, the fonts and drawing objects, the window with
// its surfaces and the opening track's draw. The music device is made and
// the opening started in the pause after the first revealed pass. False,
// with `error` naming the problem, when the fonts or the window cannot be made.
bool StartApplication(const ApplicationDevices& devices, std::string* error);

// How the main loop ended.
enum class LoopEnd {
    kQuit,         // the quit message: the window was destroyed
    kNoMoreInput,  // the window had no further event (a test ran out of input)
};

// The main loop: hands each event to the window procedure; with none waiting
// it paints when a paint is due, else moves the reveal one line on, else
// waits for the next event.
LoopEnd RunMainLoop();

// After the loop: releases the window, the devices and the global texts.
void EndApplication();

// The whole program with the real window and music: returns the exit code
// (0 after every way of quitting; 1 when start-up fails, with a message on
// stderr).
int RunApplication();
