// The heaviest kind of spell frame, drawn through the surface alone: eight
// rows of rising spikes, each spike a column of discs one pixel apart, every
// disc with a fresh scratch pen and brush (8 rows x 85 spikes x 88 discs =
// 59,840 ellipses of 6 to 30 px). Shared by the drawing benchmark and the
// kept-frame test, so that what is timed is what is kept.
#pragma once

#include <vector>

#include "platform/surface.h"

namespace disc_frame {

struct Disc {
    int l, t, r, b;
    platform::Color colour;
};

inline std::vector<Disc> SpellDiscs() {
    std::vector<Disc> discs;
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7FFF) % n;
    };
    for (int row = 0; row < 8; ++row) {
        const int x0 = row < 4 ? 582 : 0, y0 = 80 * (row % 4);
        for (int k = 1; k <= 85; ++k) {
            const int size = 6 + next(25);
            const int sx = x0 + 210 + (next(2 * k + 5) - k - 2), sy = y0 + 55 + (next(k / 2 + 5) - k / 4 - 2);
            for (int j = 0; j < 88; ++j)
                discs.push_back(Disc{sx, sy - j, sx + size, sy + size * 10 / 12 - j,
                                     platform::Rgb(205 - j, 40 + j / 2, 20 + j / 2)});
        }
    }
    return discs;
}

inline void DrawDiscs(platform::Surface& frame, const std::vector<Disc>& discs) {
    const platform::Pen black_pen = platform::CreatePen(0);
    const platform::Brush black_brush = platform::CreateSolidBrush(0);
    for (const Disc& d : discs) {
        frame.SelectPen(platform::CreatePen(d.colour));
        frame.SelectBrush(platform::CreateSolidBrush(d.colour));
        frame.Ellipse(d.l, d.t, d.r, d.b);
        frame.SelectBrush(black_brush);
        frame.SelectPen(black_pen);
    }
}

}  // namespace disc_frame
