#include "story/world_route_map.h"

#include <cstdint>
#include <memory>

#include "common/int16.h"
#include "common/state.h"
#include "content/content.h"
#include "ui/drawing.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

platform::Surface* MapCanvasDC = nullptr;

namespace {

std::unique_ptr<platform::Surface> map_canvas;
// The canvas's version right after it was drawn anew for a new map (with the
// party on its start cell); 0 when it has been touched since. A new-map page
// painted again finds that map still there and draws nothing.
std::uint64_t fresh_map_version = 0;

int CellCentre(int cell) { return cell * 20 + 10; }

void DrawCellRing(platform::Surface& dc, int x, int y) { dc.Ellipse(x * 20 + 5, y * 20 + 5, x * 20 + 16, y * 20 + 16); }

}  // namespace

void CreateMapCanvas() {
    map_canvas = std::make_unique<platform::Surface>(1024, 768);
    map_canvas->Clear(0);
    MapCanvasDC = map_canvas.get();
    fresh_map_version = 0;
}

void DrawMapGrid(platform::Surface& dc) {
    ClearScreen(dc);
    dc.SelectPen(PenGrey125);
    for (int i = 0; i <= 38; ++i) {
        dc.MoveTo(0, 20 * i);
        dc.LineTo(1000, 20 * i);
    }
    for (int j = 0; j <= 50; ++j) {
        dc.MoveTo(20 * j, 0);
        dc.LineTo(20 * j, 760);
    }
}

void DrawMapStep(platform::Surface& dc) {
    dc.SelectPen(PenCyan);
    dc.MoveTo(CellCentre(game.MapPrevX), CellCentre(game.MapPrevY));
    dc.LineTo(CellCentre(game.MapPosX), CellCentre(game.MapPosY));
    dc.SelectPen(PenWhite);
    DrawCellRing(dc, game.MapPosX, game.MapPosY);
    DrawCellRing(dc, game.MapPrevX, game.MapPrevY);
}

void MovePartyOnMap(int dx, int dy) {
    game.MapPrevX = game.MapPosX;
    game.MapPrevY = game.MapPosY;
    game.MapPosX = Wrap16(game.MapPosX + dx);
    game.MapPosY = Wrap16(game.MapPosY + dy);
}

void ApplyChoiceMapStep(int choice) {
    const int record = content.gopr[game.pr];
    const int dx = content.ChoiceStepX[choice][record];
    const int dy = content.ChoiceStepY[choice][record];
    if (dx == kNewMapStep && dy == kNewMapStep) {
        game.MapResetPending = 1;
        return;
    }
    MovePartyOnMap(dx, dy);
}

void UpdateMapCanvas(platform::Surface& frame) {
    if (!MapCanvasDC) CreateMapCanvas();
    platform::Surface& canvas = *MapCanvasDC;

    const bool new_map = content.ParaAttr[kAttrKind][content.gopr[game.pr]] == kNewMapKind || game.MapResetPending == 1;
    if (new_map) {
        game.MapPosX = kMapStartCell;
        game.MapPosY = kMapStartCell;
        game.MapPrevX = game.MapPosX;
        game.MapPrevY = game.MapPosY;
        game.MapResetPending = 0;
    }
    if (!new_map || canvas.Version() != fresh_map_version) {
        if (new_map) DrawMapGrid(canvas);
        DrawMapStep(canvas);
        fresh_map_version = new_map ? canvas.Version() : 0;
    }

    if (screen.tit != kParagraph || screen.InfoTab != 5) return;
    // The window of the canvas centred on the party's cell; what lies outside
    // the canvas keeps the tab body as the info panel drew it.
    const int sx = StoreReal(game.MapPosX * 20 + 10 - 507 / 2.0);
    const int sy = StoreReal(game.MapPosY * 20 + 10 - 378 / 2.0);
    frame.BitBlt(514, 388, 507, 378, canvas, sx, sy);
    frame.SelectBrush(BrushCyan);
    frame.SelectPen(PenCyan);
    frame.Ellipse(763, 555, 774, 566);
    for (int k = 1; k <= 19; ++k) {
        frame.MoveTo(758 + k, 565);
        frame.LineTo(768, 580);
    }
}

void DrawMapViewScreen(platform::Surface& dc) { DrawMapStep(dc); }

void HandleMapViewClick() {
    screen.RepaintWanted = 1;
    if (game.MapViewToggle == 0) {
        game.MapViewToggle = 1;
        return;
    }
    game.MapViewToggle = 0;
    screen.tit = kParagraph;
}
