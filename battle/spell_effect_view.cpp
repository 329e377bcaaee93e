#include "battle/spell_effect_view.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "common/int16.h"
#include "common/random.h"
#include "ui/resources.h"

namespace battle {

namespace {

// The last slot a battle can hold: five party slots and four monsters.
constexpr int kLastCombatSlot = kParkingSlot - 1;

// A colour level of a recipe, kept to 0..255 (a ring of the holy sparks can
// come out below 0).
int Level(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, 255)); }

platform::Color Colour(long long r, long long g, long long b) { return platform::Rgb(Level(r), Level(g), Level(b)); }

// A random angle 0 to just under 6.28 (2 x r x 3.14, the 3.14 in single
// precision), held in WorkFloat.
double RandomAngle() {
    game.WorkFloat = ToSingle(2.0 * (GenerateRandomFraction() * static_cast<double>(3.14f)));
    return game.WorkFloat;
}

// trunc(centre + radius x cos WorkFloat), and the same with the sine.
std::int16_t AlongCos(double centre, double radius) { return StoreReal(centre + radius * std::cos(game.WorkFloat)); }
std::int16_t AlongSin(double centre, double radius) { return StoreReal(centre + radius * std::sin(game.WorkFloat)); }

// A shape in one colour, outline and fill alike; the black pen and brush
// are selected again after it.
template <void (platform::Surface::*Shape)(int, int, int, int)>
void Filled(platform::Surface& dc, int l, int t, int r, int b, platform::Color c) {
    dc.SelectPen(platform::CreatePen(c));
    dc.SelectBrush(platform::CreateSolidBrush(c));
    (dc.*Shape)(l, t, r, b);
    dc.SelectBrush(BrushBlack);
    dc.SelectPen(PenBlack);
}
constexpr auto Disc = Filled<&platform::Surface::Ellipse>;
constexpr auto Bar = Filled<&platform::Surface::Rectangle>;

// One pixel at (x, y), drawn as a line to (x + 1, y + 1).
void Spark(platform::Surface& dc, int x, int y, platform::Color c) {
    dc.SelectPen(platform::CreatePen(c));
    dc.MoveTo(x, y);
    dc.LineTo(x + 1, y + 1);
    dc.SelectPen(PenBlack);
}

// Fire: 56 fireballs, the outermost first, each 13 nested discs from
// red-orange to yellow, scattered on an oval around (200, 25).
void Fireballs(platform::Surface& dc) {
    for (int k = 55; k >= 0; --k) {
        RandomAngle();
        screen.StarX = AlongCos(200, 15 + 2 * k);
        screen.StarY = AlongSin(25, 15 + k);
        screen.StarY2 = StoreReal(30 + 10 * GenerateRandomFraction());
        const int x = screen.StarX, y = screen.StarY, size = screen.StarY2;
        for (int j = 0; j <= 12; ++j) Disc(dc, x + j, y + j, x + size - j, y + size - j, Colour(255, 40 + 15 * j, 20));
    }
}

// Earth: a mound of 26 ellipses, then 85 spikes, each a column of small
// ellipses one pixel apart.
void MoundAndSpikes(platform::Surface& dc) {
    for (int k = 0; k <= 25; ++k)
        Disc(dc, 100 + k, StoreReal(40 + 0.5 * k), 330 - k, StoreReal(110 - 0.5 * k),
             Colour(205 - 2 * (25 - k), 40 + 2 * (25 - k), 20));
    for (int k = 1; k <= 85; ++k) {
        RandomAngle();
        screen.StarX = AlongCos(210, 2 + k);
        screen.StarY = AlongSin(55, 0.4 * k + 2);
        screen.StarY2 = StoreReal(80 + 10 * GenerateRandomFraction());
        const int x = screen.StarX, y = screen.StarY, height = screen.StarY2;
        for (int j = 0; j <= height; ++j)
            Disc(dc, x, y - j, x + 12, y + 10 - j,
                 Colour(StoreReal(205 - 1.2 * j), StoreReal(40 + 0.5 * j), StoreReal(20 + 0.5 * j)));
    }
}

// Death: 256 ellipses around (220, 40), from a black rim to a white heart.
void Orb(platform::Surface& dc) {
    for (int k = 0; k <= 255; ++k) {
        const int e = 255 - k;
        Disc(dc, StoreReal(220 - 0.5 * e), StoreReal(40 - 0.25 * e), StoreReal(220 + 0.5 * e), StoreReal(40 + 0.25 * e),
             Colour(k, k, k));
    }
}

// Holy light: two rings of sparks and the eight-pointed star.
void StarAndSparks(platform::Surface& dc) {
    for (int k = 0; k <= 15; ++k)
        for (screen.StarX2 = 0; screen.StarX2 <= 10; ++screen.StarX2) {
            RandomAngle();
            screen.StarX = AlongCos(220, 55 + k);
            screen.StarY = AlongSin(40, 25 + k);
            Spark(dc, screen.StarX, screen.StarY, Colour(0, 150, 150));
        }
    for (int k = 0; k <= 15; ++k)
        for (screen.StarX2 = 0; screen.StarX2 <= 60; ++screen.StarX2) {
            RandomAngle();
            screen.StarX = AlongCos(220, 70 + k);
            screen.StarY = AlongSin(40, 40 + k);
            screen.StarY2 = StoreReal(250 * GenerateRandomFraction() - 5 * k);
            Spark(dc, screen.StarX, screen.StarY, Colour(0, screen.StarY2, screen.StarY2));
        }
    // The star has a fill of its own, the battle view's dark cyan, whatever
    // brush an earlier drawing left selected; that brush is selected back.
    platform::Point points[16];
    for (int i = 0; i < 16; ++i) points[i] = {BurstShapeSmall[i].x, BurstShapeSmall[i].y};
    dc.SelectPen(platform::CreatePen(Colour(50, 150, 150)));
    const platform::Brush before = dc.SelectBrush(platform::CreateSolidBrush(Colour(0, 125, 125)));
    dc.Polygon(points, 16);
    dc.SelectBrush(before);
    dc.SetViewportOrigin(0, 0);
    dc.SelectPen(PenBlack);
}

// Wind: 56 gusts, the innermost first, each 13 streaks 3 pixels high from
// blue at the ends to light blue in the middle.
void Gusts(platform::Surface& dc) {
    for (int k = 0; k <= 55; ++k) {
        RandomAngle();
        screen.StarX = AlongCos(180, 15 + 2 * k);
        screen.StarY = AlongSin(35, 12 + k);
        screen.StarY2 = StoreReal(55 + 10 * GenerateRandomFraction());
        const int x = screen.StarX, y = screen.StarY, length = screen.StarY2;
        for (int j = 0; j <= 12; ++j)
            Disc(dc, StoreReal(x + 1.5 * j), y, StoreReal(x + length - 1.5 * j), y + 3, Colour(20, 40 + 15 * j, 255));
    }
}

// Lightning: a glow of sparks above and below a beam of 21 bars along y 40.
void Lightning(platform::Surface& dc) {
    for (int i = 0; i < 256; ++i) {
        screen.StarX = StoreReal(420 * GenerateRandomFraction());
        screen.StarY = StoreReal(10 + 10 * GenerateRandomFraction());
        screen.StarY2 = Wrap16(20 * (screen.StarY - 10) + 50);
        Spark(dc, screen.StarX, screen.StarY, Colour(screen.StarY2, screen.StarY2, 50));
    }
    for (int i = 0; i < 256; ++i) {
        screen.StarX = StoreReal(420 * GenerateRandomFraction());
        screen.StarY = StoreReal(60 + 10 * GenerateRandomFraction());
        screen.StarY2 = Wrap16(50 - 20 * (screen.StarY - 70));
        Spark(dc, screen.StarX, screen.StarY, Colour(screen.StarY2, screen.StarY2, 50));
    }
    for (int k = 20; k >= 0; --k) Bar(dc, 0, 40 - k, 420, 40 + k, Colour(255, 255, 40 + 10 * (20 - k)));
}

// Flame: 21 tongues drifting right, each swelling for ten steps and then
// shrinking to nothing; a step is a disc overlaid by flatter, yellower
// ellipses.
void Tongues(platform::Surface& dc) {
    for (int tongue = 0; tongue < 21; ++tongue) {
        screen.StarX = 25;
        screen.StarY = StoreReal(30 + 20 * GenerateRandomFraction());
        screen.StarY2 = 0;
        int dy = StoreReal(6 * GenerateRandomFraction() - 3);
        const int dx = StoreReal(6 * GenerateRandomFraction() + 5);
        for (int k = 0; k <= 30; ++k) {
            screen.StarX = k < 25 ? Wrap16(screen.StarX + dx) : StoreReal(screen.StarX + dx / 1.5);
            if (screen.StarY > 30 && screen.StarY < 50) screen.StarX = Wrap16(screen.StarX + 2);
            screen.StarY = Wrap16(screen.StarY + dy);
            dy = StoreReal(dy + 4 * GenerateRandomFraction() - 2);
            if (screen.StarY < -10) ++dy;
            if (screen.StarY > 90) --dy;
            screen.StarY2 = Wrap16(k < 10 ? screen.StarY2 + 2 : screen.StarY2 - 1);
            const int x = screen.StarX, y = screen.StarY, size = screen.StarY2;
            for (int j = size; j >= 0; --j)
                Disc(dc, x + 2 * size - j, y + j, x - 2 * size + j, y - j, Colour(255, 255 - 11 * j, 20));
        }
    }
}

using Picture = void (*)(platform::Surface&);

// The picture of a spell, drawn at the viewport origin; none for a spell
// without one.
Picture PictureOf(int spell) {
    switch (spell) {
        case kRuneFire: return Fireballs;
        case kRuneEarth: return MoundAndSpikes;
        case kRuneDeath: return Orb;
        case kRunePurify: return StarAndSparks;
        case kRuneStorm: return Gusts;
        case kRuneThunder: return Lightning;
        case kRuneFlame: return Tongues;
        default: return nullptr;
    }
}

}  // namespace

void DrawSpellEffect(platform::Surface& dc) {
    // Every slot a battle can hold, the fourth monster beside a full party
    // of five (slot 9) included.
    for (int s = 1; s <= kLastCombatSlot; ++s) {
        const int damage = game.DamageTaken[s];
        if (damage < 1) continue;
        if (s <= game.PartySize) {
            game.PanelColA = 582;
            game.ShadowTextY = static_cast<std::int16_t>(s);
        } else {
            game.PanelColA = 0;
            game.ShadowTextY = Wrap16(s - game.PartySize);
        }
        const int x0 = game.PanelColA;
        const int y0 = 80 * (game.ShadowTextY - 1);
        if (const Picture picture = PictureOf(game.SpellId)) {
            dc.SetViewportOrigin(x0, y0);
            picture(dc);
            dc.SetViewportOrigin(0, 0);
        }
        if (game.SpellId != kRuneDeath) DrawDamageNumber(dc, x0, y0, damage);
    }
}

}  // namespace battle
