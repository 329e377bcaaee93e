// The fixed drawing objects: 24 pens, 26 brushes and 4 fonts, made once at
// start-up (CreateDrawingResources) and used by every drawing routine by name.
#pragma once

#include "platform/font.h"
#include "platform/surface.h"

// Pens, in the order they are made.
extern platform::Pen PenBlack;
extern platform::Pen PenBlue;
extern platform::Pen PenRed;
extern platform::Pen PenMagenta;
extern platform::Pen PenGreen;
extern platform::Pen PenCyan;
extern platform::Pen PenYellow;
extern platform::Pen PenWhite;
extern platform::Pen PenLightGrey;
extern platform::Pen PenDarkBlue;
extern platform::Pen PenDarkRed;
extern platform::Pen PenDarkMagenta;
extern platform::Pen PenDarkGreen;
extern platform::Pen PenDarkCyan;
extern platform::Pen PenOlive;
extern platform::Pen PenGrey125;
extern platform::Pen PenPaleBlue;
extern platform::Pen PenPaleGreen;
extern platform::Pen PenGrey140;
extern platform::Pen PenPaleRed;
extern platform::Pen PenSlate;
extern platform::Pen PenDarkSage;
extern platform::Pen PenGrey60;
extern platform::Pen PenDarkBrown;

// Brushes, in the order they are made.
extern platform::Brush BrushBlack;
extern platform::Brush BrushBlue;
extern platform::Brush BrushRed;
extern platform::Brush BrushMagenta;
extern platform::Brush BrushGreen;
extern platform::Brush BrushCyan;
extern platform::Brush BrushYellow;
extern platform::Brush BrushWhite;
extern platform::Brush BrushLightGrey;
extern platform::Brush BrushDarkBlue;
extern platform::Brush BrushDarkRed;
extern platform::Brush BrushDarkMagenta;
extern platform::Brush BrushDarkGreen;
extern platform::Brush BrushDarkCyan;
extern platform::Brush BrushOlive;
extern platform::Brush BrushGrey125;
extern platform::Brush BrushPurple;
extern platform::Brush BrushPurpleHatch;
extern platform::Brush BrushPaleBlue;
extern platform::Brush BrushPaleGreen;
extern platform::Brush BrushGrey140;
extern platform::Brush BrushPaleRed;
extern platform::Brush BrushSlate;
extern platform::Brush BrushDarkSage;
extern platform::Brush BrushGrey60;
extern platform::Brush BrushDarkBrown;

// Fonts: body text, the status line title, the title words, the battle numbers.
extern const platform::Font* FontBody;
extern const platform::Font* FontHeavyItalic;
extern const platform::Font* FontLarge;
extern const platform::Font* FontTitle;

// Makes the pens, brushes and fonts in table order. Safe to call again (tests).
void CreateDrawingResources();
