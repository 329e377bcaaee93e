// The route map: the party's cell on a grid of 20-pixel cells, the canvas on
// which every step since the last new map is drawn, the map tab view and the
// map view screen (tit 14).
#pragma once

#include "platform/surface.h"

// The map's rules: a new map starts, with the party on the start cell (both
// coordinates), at a paragraph of this kind or after a choice whose step is
// (kNewMapStep, kNewMapStep).
inline constexpr int kMapStartCell = 20;
inline constexpr int kNewMapKind = 3;
inline constexpr int kNewMapStep = 100;

// The map canvas, 1024 x 768, made by CreateMapCanvas when the window is
// created and kept until the program ends; its content lasts from paint to
// paint. nullptr before CreateMapCanvas.
extern platform::Surface* MapCanvasDC;
// Makes (or, when called again, makes anew, all black) the map canvas.
void CreateMapCanvas();

// Clears the surface to black and rules the grey grid of 50 x 38 cells.
void DrawMapGrid(platform::Surface& dc);
// Draws the last step: a cyan line between the two cell centres, then a white
// ring on the current cell and one on the previous cell.
void DrawMapStep(platform::Surface& dc);

// A move, the one rule for every routine that moves the party: the position
// becomes the previous cell, then moves by (dx, dy) cells.
void MovePartyOnMap(int dx, int dy);
// The map part of taking choice `choice` of the current paragraph: the step
// (100, 100) starts a new map at the next paint, any other step is a move.
// Call it before pr changes to the choice's target.
void ApplyChoiceMapStep(int choice);

// The end of every paint, whatever the screen: a new map when the current
// paragraph starts one or a reset is pending, then the last step on the
// canvas; on the paragraph screen with the map tab open, the canvas window
// centred on the party and the pin, drawn into `frame`.
void UpdateMapCanvas(platform::Surface& frame);

// The map view screen (tit 14): its paint draws the last step on the frame.
void DrawMapViewScreen(platform::Surface& dc);
// Its click, wherever it falls: the first shows the screen again, the second
// returns to the paragraph screen. Every click wants a repaint.
void HandleMapViewClick();
