// The scene behind the paragraph text: the backdrop (sky, moon with its
// phase, ground bands, rain and lightning), its composition with the status
// line and the info panel, and the paragraph picture of the picture tab.
#pragma once

#include "platform/surface.h"

// The whole backdrop: sky and moon in the open air, the ground bands always,
// the weather in the open air.
void DrawSceneBackdrop(platform::Surface& dc);
// Sky, moon and the moon's phase shadow; writes SkyShade, MoonX, MoonY, MoonDay.
void DrawSkyAndMoon(platform::Surface& dc);
// The ten ground bands in the paragraph's ground colour.
void DrawTerrainBands(platform::Surface& dc);
// The colour of ground band b (1..10) for a ground colour (0..5; any other
// value is the black ground). The battlefield uses the nearest band, 10.
platform::Color GroundBandColor(int ground, int b);
// Rain from weather 4 up and lightning at 6; draws from the game's random generator.
void DrawWeather(platform::Surface& dc);

// The common background of the paragraph screen and of the screens drawn over
// it: the backdrop, then DrawStatusAndInfoPanel.
void DrawSceneAndStatus(platform::Surface& dc);
// The picture-tab switch, then the status line and the info panel.
void DrawStatusAndInfoPanel(platform::Surface& dc);

// The paragraph picture of the paint: while InfoTab is 4 on the paragraph
// screen (tit 0), the battle-help screen (24) or a message pause (tit 1 with
// ScreenStep 6), "./grh/grh" + pr + ".gdt" is copied 507 x 378 to (514, 388);
// a picture that cannot be loaded shows "画像読込み失敗！！" instead.
void DrawParagraphPicture(platform::Surface& dc);
