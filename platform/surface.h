// Software drawing surface: the stand-in for a device context and its bitmap.
//
// A surface keeps, until changed, the selected pen, brush and font, the text
// colour, the background mode, the current position and the viewport origin,
// like a device context does: routines may draw with what an earlier routine
// left selected. Every shape is offset by the viewport origin and clipped
// silently to the surface. Boxes are half-open: (l, t, r, b) covers x l..r-1
// and y t..b-1. Colours are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace platform {

using Color = std::uint32_t;  // 0x00RRGGBB

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) | static_cast<Color>(b & 0xFF);
}
constexpr int RedOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>(c & 0xFF); }

// A solid pen, one pixel wide. Cheap to make and to drop.
struct Pen {
    Color color = 0;
    bool null = false;  // draws nothing (no outline)
};
// A brush: solid, or the diagonal cross-hatch (8 x 8, aligned to the surface
// origin; with the transparent background the gaps are left untouched).
struct Brush {
    enum Style : std::uint8_t { kSolid, kDiagCross, kNull };
    Color color = 0;
    Style style = kSolid;
};

inline Pen CreatePen(Color c) { return Pen{c, false}; }
inline Brush CreateSolidBrush(Color c) { return Brush{c, Brush::kSolid}; }
inline Brush CreateHatchBrush(Color c) { return Brush{c, Brush::kDiagCross}; }

struct Point {
    int x = 0;
    int y = 0;
};

enum class BackgroundMode { kTransparent, kOpaque };

// What the recording mode keeps besides the pixels.
struct RecordedText {
    int x, y;           // position as given (before the viewport origin)
    Color color;        // text colour
    std::string bytes;  // CP932
    const Font* font;
};
struct RecordedShape {
    enum Kind { kRectangle, kEllipse, kPie, kPolygon, kLine, kBlit } kind;
    int l, t, r, b;  // box, line ends or destination rectangle, as given
    Color pen;
    Color brush;
    int ox = 0, oy = 0;  // the viewport origin it was drawn at
};
struct Recording {
    std::vector<RecordedText> texts;
    std::vector<RecordedShape> shapes;
    void Clear() {
        texts.clear();
        shapes.clear();
    }
};

class Surface {
public:
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels, row after row, 0x00RRGGBB.
    std::uint32_t* Pixels() {
        ++version_;
        Settle();
        return pixels_.data();
    }
    const std::uint32_t* Pixels() const {
        Settle();
        return pixels_.data();
    }
    std::uint32_t PixelAt(int x, int y) const;  // 0 outside the surface
    void SetPixel(int x, int y, Color c);       // surface coordinates, clipped

    // Device-context state; each Select returns what was selected before.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    const Font* SelectFont(const Font* font);
    Color SetTextColor(Color c);
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    Color SetBackgroundColor(Color c);
    Point SetViewportOrigin(int x, int y);
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const Font* CurrentFont() const { return font_; }
    Color TextColor() const { return text_color_; }
    Point ViewportOrigin() const { return origin_; }
    Point CurrentPosition() const { return position_; }

    // Shapes (pen outlines, brush fills). The one-pixel pen draws the border
    // inside the box; a null pen draws none. Corners given in reverse order
    // are normalised; an empty box draws nothing.
    // Rectangle: the border, and the brush inside it. With a null pen the
    // brush covers the box less its right column and bottom row.
    void Rectangle(int l, int t, int r, int b);
    // Ellipse: the pixels whose centres lie inside the ellipse through the
    // box's outer edges; the border is those with a neighbour outside.
    void Ellipse(int l, int t, int r, int b);
    // The sector of the ellipse of the box from the ray towards (x1, y1)
    // counterclockwise on screen to the ray towards (x2, y2); the arc and
    // both radii outlined. Two rays in the same direction give the whole ellipse.
    void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    // Closed, alternate (even-odd) fill; every edge outlined with all vertices.
    // A polygon of a box's corners fills what Rectangle fills.
    void Polygon(const Point* points, int count);
    void Polygon(const std::vector<Point>& points) { Polygon(points.data(), static_cast<int>(points.size())); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // the end point is not drawn
    // Copies w x h pixels from (sx, sy) of `source` to (x, y), clipped to
    // both surfaces; where the source rectangle leaves the source nothing is
    // copied and the destination keeps its pixels.
    void BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy);
    // Fills the whole surface with one colour, ignoring the origin and selection.
    void Clear(Color c);

    // Text at the top-left corner of its cell, in the current font (the body
    // size when none is selected) and text colour, antialiased; CP932 bytes
    // (a byte that is not CP932 draws a replacement mark). With the opaque
    // background mode the cell is filled first. Returns the advance in pixels.
    int TextOut(int x, int y, std::string_view cp932);
    // The advance of a text in the current font, without drawing.
    int TextWidth(std::string_view cp932) const;

    // A count that moves at every call that may change the pixels or the
    // selected objects, the position or the origin: a caller that drew a
    // surface can tell that nothing has touched it since.
    std::uint64_t Version() const { return version_; }

    // Recording mode: while set, texts and shapes drawn are also listed here.
    void SetRecording(Recording* recording) { recording_ = recording; }

private:
    // A box of one colour, clipped to the surface, x0..x1 and y0..y1 inclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool Empty() const { return x0 > x1 || y0 > y1; }
    };
    // The last one-colour rectangle is filled only when something else is
    // drawn or the pixels are read: a rectangle drawn over it first saves
    // filling what it covers (the nested boxes of a gradient fill each pixel
    // once). Every other drawing and every read settles it first.
    void Settle() const;
    void SettleOutside(const Box& cover) const;
    // One-colour ellipses whose rows are cached are drawn late too: a run of
    // them sharing their middle column (nested or stacked discs, as the
    // spell pictures draw by the thousand) is drawn at once, each pixel once.
    // Every other drawing and every read settles them first.
    struct PendingDisc {
        int l, t, w, h;  // surface coordinates, unclipped
        Color color;
    };
    void SettleDiscs() const;
    void FillBox(const Box& box, Color c) const;
    Box ClipBox(int x0, int y0, int x1, int y1) const;

    // Raster helpers, in surface coordinates, clipped.
    void PenSpan(int y, int xa, int xb);
    void PenPixel(int x, int y);
    void BrushSpan(int y, int xa, int xb);
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);  // the end point is left out
    void Record(RecordedShape::Kind kind, int l, int t, int r, int b);
    const Font& FontInUse() const;

    int width_;
    int height_;
    mutable std::vector<std::uint32_t> pixels_;  // mutable: settling the pending box is no change
    mutable Box pending_{};
    mutable Color pending_color_ = 0;
    mutable std::vector<PendingDisc> discs_;
    mutable std::vector<int> disc_cover_;  // SettleDiscs' covered span per row
    Pen pen_{};
    Brush brush_{0xFFFFFF, Brush::kSolid};
    const Font* font_ = nullptr;
    Color text_color_ = 0;
    Color background_color_ = 0xFFFFFF;
    BackgroundMode background_mode_ = BackgroundMode::kOpaque;
    Point origin_{};
    Point position_{};
    Recording* recording_ = nullptr;
    std::uint64_t version_ = 0;
};

// Pixels left alone: while set, every surface keeps its pixels as they are
// and the window copies no line of the frame, while everything else a
// drawing call does goes on as before (the selections, the position, the
// version, the recording, the advance a text returns). Tools that play the
// headless game for its state alone and never look at a frame (the story
// explorer) set it; the game never reads its pixels back.
void SetPixelsLeftAlone(bool left_alone);
bool PixelsLeftAlone();

// Saves a surface as a PNG file (tests, frame captures). False on failure.
bool SaveSurfacePng(const Surface& surface, const std::string& path);

}  // namespace platform
