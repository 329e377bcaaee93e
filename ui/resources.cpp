/*
 * Defines the shared pens, brushes and fonts and gives them their values in a single function.
 * Pens and brushes are global objects assigned in place, while the fonts live in a private owning
 * array and are reached through plain global pointers. CreateDrawingResources must run before any
 * drawing code: until then the font pointers are null and the pens and brushes are only
 * default-constructed.
 */
#include "ui/resources.h"

#include <memory>

using platform::Rgb;

platform::Pen PenBlack;
platform::Pen PenBlue;
platform::Pen PenRed;
platform::Pen PenMagenta;
platform::Pen PenGreen;
platform::Pen PenCyan;
platform::Pen PenYellow;
platform::Pen PenWhite;
platform::Pen PenLightGrey;
platform::Pen PenDarkBlue;
platform::Pen PenDarkRed;
platform::Pen PenDarkMagenta;
platform::Pen PenDarkGreen;
platform::Pen PenDarkCyan;
platform::Pen PenOlive;
platform::Pen PenGrey125;
platform::Pen PenPaleBlue;
platform::Pen PenPaleGreen;
platform::Pen PenGrey140;
platform::Pen PenPaleRed;
platform::Pen PenSlate;
platform::Pen PenDarkSage;
platform::Pen PenGrey60;
platform::Pen PenDarkBrown;
platform::Brush BrushBlack;
platform::Brush BrushBlue;
platform::Brush BrushRed;
platform::Brush BrushMagenta;
platform::Brush BrushGreen;
platform::Brush BrushCyan;
platform::Brush BrushYellow;
platform::Brush BrushWhite;
platform::Brush BrushLightGrey;
platform::Brush BrushDarkBlue;
platform::Brush BrushDarkRed;
platform::Brush BrushDarkMagenta;
platform::Brush BrushDarkGreen;
platform::Brush BrushDarkCyan;
platform::Brush BrushOlive;
platform::Brush BrushGrey125;
platform::Brush BrushPurple;
platform::Brush BrushPurpleHatch;
platform::Brush BrushPaleBlue;
platform::Brush BrushPaleGreen;
platform::Brush BrushGrey140;
platform::Brush BrushPaleRed;
platform::Brush BrushSlate;
platform::Brush BrushDarkSage;
platform::Brush BrushGrey60;
platform::Brush BrushDarkBrown;

// Borrowed pointers into g_fonts, so users must not delete them. A copy kept elsewhere goes stale
// when CreateDrawingResources runs again, because that call replaces the fonts.
const platform::Font* FontBody = nullptr;
const platform::Font* FontHeavyItalic = nullptr;
const platform::Font* FontLarge = nullptr;
const platform::Font* FontTitle = nullptr;

namespace {
// Sole owner of the fonts, in the order FontBody, FontHeavyItalic, FontLarge, FontTitle; each
// lives until a repeat call replaces it or the program's statics are destroyed.
std::unique_ptr<platform::Font> g_fonts[4];
}  // namespace

// Assigns every global anew on each call, with no check for an earlier run. Each pen colour recurs
// in the brush of the same name, so a colour change has to be made in both lists to keep the pair
// alike.
void CreateDrawingResources() {
    PenBlack = platform::CreatePen(Rgb(0, 0, 0));
    PenBlue = platform::CreatePen(Rgb(0, 0, 255));
    PenRed = platform::CreatePen(Rgb(255, 0, 0));
    PenMagenta = platform::CreatePen(Rgb(255, 0, 255));
    PenGreen = platform::CreatePen(Rgb(0, 255, 0));
    PenCyan = platform::CreatePen(Rgb(0, 255, 255));
    PenYellow = platform::CreatePen(Rgb(255, 255, 0));
    PenWhite = platform::CreatePen(Rgb(255, 255, 255));
    PenLightGrey = platform::CreatePen(Rgb(200, 200, 200));
    // The dark colours use 125 where the bright ones above use 255: PenDarkCyan is (0, 125, 125)
    // against (0, 255, 255) for PenCyan.
    PenDarkBlue = platform::CreatePen(Rgb(0, 0, 125));
    PenDarkRed = platform::CreatePen(Rgb(125, 0, 0));
    PenDarkMagenta = platform::CreatePen(Rgb(125, 0, 125));
    PenDarkGreen = platform::CreatePen(Rgb(0, 125, 0));
    PenDarkCyan = platform::CreatePen(Rgb(0, 125, 125));
    PenOlive = platform::CreatePen(Rgb(125, 125, 0));
    PenGrey125 = platform::CreatePen(Rgb(125, 125, 125));
    // Two tinted families start here, each raising one channel over a grey base: 120 raised to 200
    // for the pale pens, 60 raised to 100 for slate, sage and brown.
    PenPaleBlue = platform::CreatePen(Rgb(120, 120, 200));
    PenPaleGreen = platform::CreatePen(Rgb(120, 200, 120));
    PenGrey140 = platform::CreatePen(Rgb(140, 140, 140));
    PenPaleRed = platform::CreatePen(Rgb(200, 120, 120));
    PenSlate = platform::CreatePen(Rgb(60, 60, 100));
    PenDarkSage = platform::CreatePen(Rgb(60, 100, 60));
    PenGrey60 = platform::CreatePen(Rgb(60, 60, 60));
    PenDarkBrown = platform::CreatePen(Rgb(100, 60, 60));
    BrushBlack = platform::CreateSolidBrush(Rgb(0, 0, 0));
    BrushBlue = platform::CreateSolidBrush(Rgb(0, 0, 255));
    BrushRed = platform::CreateSolidBrush(Rgb(255, 0, 0));
    BrushMagenta = platform::CreateSolidBrush(Rgb(255, 0, 255));
    BrushGreen = platform::CreateSolidBrush(Rgb(0, 255, 0));
    BrushCyan = platform::CreateSolidBrush(Rgb(0, 255, 255));
    BrushYellow = platform::CreateSolidBrush(Rgb(255, 255, 0));
    BrushWhite = platform::CreateSolidBrush(Rgb(255, 255, 255));
    BrushLightGrey = platform::CreateSolidBrush(Rgb(200, 200, 200));
    BrushDarkBlue = platform::CreateSolidBrush(Rgb(0, 0, 125));
    BrushDarkRed = platform::CreateSolidBrush(Rgb(125, 0, 0));
    BrushDarkMagenta = platform::CreateSolidBrush(Rgb(125, 0, 125));
    BrushDarkGreen = platform::CreateSolidBrush(Rgb(0, 125, 0));
    BrushDarkCyan = platform::CreateSolidBrush(Rgb(0, 125, 125));
    BrushOlive = platform::CreateSolidBrush(Rgb(125, 125, 0));
    BrushGrey125 = platform::CreateSolidBrush(Rgb(125, 125, 125));
    // The two purple brushes have no matching pen, which is why the brushes outnumber the pens by
    // two; they share one colour and differ only in solid or hatched fill.
    BrushPurple = platform::CreateSolidBrush(Rgb(65, 40, 65));
    BrushPurpleHatch = platform::CreateHatchBrush(Rgb(65, 40, 65));
    BrushPaleBlue = platform::CreateSolidBrush(Rgb(120, 120, 200));
    BrushPaleGreen = platform::CreateSolidBrush(Rgb(120, 200, 120));
    BrushGrey140 = platform::CreateSolidBrush(Rgb(140, 140, 140));
    BrushPaleRed = platform::CreateSolidBrush(Rgb(200, 120, 120));
    BrushSlate = platform::CreateSolidBrush(Rgb(60, 60, 100));
    BrushDarkSage = platform::CreateSolidBrush(Rgb(60, 100, 60));
    BrushGrey60 = platform::CreateSolidBrush(Rgb(60, 60, 60));
    BrushDarkBrown = platform::CreateSolidBrush(Rgb(100, 60, 60));
    using platform::FontFace;
    using platform::FontSpec;
    g_fonts[0] = std::make_unique<platform::Font>(FontSpec{FontFace::kMincho, 0, 0, 0, false});
    g_fonts[1] = std::make_unique<platform::Font>(FontSpec{FontFace::kMincho, 0, 0, 900, true});
    g_fonts[2] = std::make_unique<platform::Font>(FontSpec{FontFace::kMincho, 48, 28, 900, false});
    g_fonts[3] = std::make_unique<platform::Font>(FontSpec{FontFace::kGothic, 76, 38, 0, false});
    // Comes after all four fonts are built: on a repeat call the assignments above have destroyed
    // the old fonts, and these pointers refer to them until they are set here. The indexes must
    // match the slots filled above.
    FontBody = g_fonts[0].get();
    FontHeavyItalic = g_fonts[1].get();
    FontLarge = g_fonts[2].get();
    FontTitle = g_fonts[3].get();
}
