// The window procedure and the frame cycle: the one window, the back buffer,
// the music device, and what each event does.
//
// A click counts only once the frame it answers is on the window: while a
// paint is pending or a reveal runs, it is lost.
//
// Only a repaint that input asked for composes a frame and runs the step of
// the current screen: a click whose case set RepaintWanted, a key on screen 1,
// and the first showing of the window. A repaint the window system asks for
// re-presents the last revealed frame (the window back end does it) and runs
// nothing.
#pragma once

#include <functional>

#include "platform/music.h"
#include "platform/surface.h"
#include "platform/window.h"

// The main window, its back buffer (every frame is composed here) and the
// music device. Set by CreateMainWindow; the surfaces live to the end.
extern platform::Window* MainWindow;
extern platform::Surface* BackBufferDC;
extern platform::MusicDevice* MusicDevice;

// The window creation: makes the back buffer and the map canvas, picks the
// opening track at even odds and plays it, and asks for the first paint.
// Without a music device (start-up opens it after the first pass, see
// AttachMusicDevice) the opening is picked and recorded as playing all the same.
void CreateMainWindow(platform::Window* window, platform::MusicDevice* music);

// Work that waits until a frame is on the window: run once, in the pause
// after the next revealed pass (start-up opens the audio device there, so
// that the title shows without waiting for it).
void AfterNextPass(std::function<void()> work);

// Hands the game its music device once it is open and starts on it the track
// the game is playing (the opening, picked at the window's creation).
void AttachMusicDevice(platform::MusicDevice* music);

// Handles one event of the window: a left-button release, a key, a close
// request or the music-finished notification.
void HandleWindowMessage(const platform::Event& event);

// True while a paint has been asked for and has not run yet.
bool PaintPending();
// Composes the next frame into the back buffer (DispatchScreen and what the
// paint adds), starts its reveal and brings the music up to date.
void PaintFrame();
// Asks for a paint of the whole window (composed before the next reveal line).
void InvalidateMainWindow();

// Destroys the main window: closes the music device and posts the quit
// message. Nothing further is revealed.
void DestroyMainWindow();
// True once the quit message has been posted.
bool QuitPosted();
// The game's quit: releases the drawing objects and destroys the window.
void QuitGame();

// Copies one line of the back buffer onto the window and moves the reveal on
// (RevealActive must be 1): after each pass of 39 lines the window is
// presented, the work waiting for a pass runs and the loop sleeps what is
// left of RevealDelay ms; after pass 19 the reveal ends.
void RevealNextLine();

// The track that the music device was last asked to play ("" when none).
const std::string& PlayingTrack();

// Forgets the window and the devices (after the loop, and between tests).
void ReleaseMainWindow();
