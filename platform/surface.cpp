#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/font_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Boxes wider or taller than this are not drawn: their coverage arithmetic
// would leave 64 bits, and no screen comes near it.
constexpr std::int64_t kMaxShapeExtent = 40000;

// The 8 x 8 diagonal cross-hatch, in surface coordinates.
inline bool HatchBit(int x, int y) { return ((x - y) & 7) == 0 || ((x + y) & 7) == 7; }

// The half-width term X of each row of the ellipse inscribed in a w x h box
// (row r of the box is inside from (w - 1 - X) / 2 to (w - 1 + X) / 2; -1
// when the row holds no pixel): pixel (x, y) is inside when its centre lies
// inside the ellipse through the box's outer edges.
std::int32_t EllipseHalfWidth(std::int64_t w, std::int64_t h, std::int64_t r) {
    const std::int64_t w2 = w * w, h2 = h * h;
    const std::int64_t Y = 2 * r + 1 - h;
    const std::int64_t rem = w2 * h2 - Y * Y * w2;  // need X^2 h^2 <= rem
    if (rem < 0) return -1;
    // The largest X with X^2 h^2 <= rem: a floating estimate, made exact.
    auto X = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rem)) / static_cast<double>(h));
    while (X > 0 && X * X * h2 > rem) --X;
    while ((X + 1) * (X + 1) * h2 <= rem) ++X;
    if (((X - w - 1) & 1) != 0) --X;  // X = 2 (x - l) + 1 - w has the parity of w + 1
    return X < 0 ? -1 : static_cast<std::int32_t>(X);
}

// The span of one row of an ellipse, as offsets from the box's left edge
// (a > b: the row holds no pixel).
struct RowSpan {
    std::int32_t a, b;
};

RowSpan SpanOfRow(std::int64_t w, std::int64_t h, std::int64_t r) {
    const std::int32_t X = EllipseHalfWidth(w, h, r);
    if (X < 0) return RowSpan{1, 0};
    return RowSpan{static_cast<std::int32_t>((w - 1 - X) / 2), static_cast<std::int32_t>((w - 1 + X) / 2)};
}

// The rows of the ellipse sizes drawn lately: spell effects draw tens of
// thousands of discs of a few dozen sizes. A size's rows live in the slot its
// size hashes to (a size that meets another's slot replaces it); sizes past
// kCachedExtent are worked out row by row.
constexpr int kCachedExtent = 1024;
constexpr std::size_t kCacheSlots = 2048;

struct CachedSize {
    std::uint32_t key = 0;  // (w << 16) | h; 0: empty (no ellipse is 0 wide)
    std::vector<RowSpan> rows;
};

const std::vector<RowSpan>* CachedEllipseRows(int w, int h) {
    if (w > kCachedExtent || h > kCachedExtent) return nullptr;
    thread_local std::vector<CachedSize> cache(kCacheSlots);
    const std::uint32_t key = (static_cast<std::uint32_t>(w) << 16) | static_cast<std::uint32_t>(h);
    CachedSize& slot = cache[(key * 2654435761u) >> 21];  // the top 11 bits of a multiplicative hash
    if (slot.key != key) {
        slot.key = key;
        slot.rows.resize(static_cast<std::size_t>(h));
        for (int r = 0; r < h; ++r) slot.rows[static_cast<std::size_t>(r)] = SpanOfRow(w, h, r);
    }
    return &slot.rows;
}

// The ellipse inscribed in a half-open box, row by row.
struct EllipseRows {
    int l, t, w, h;
    const std::vector<RowSpan>* cached;

    EllipseRows(int left, int top, int width, int height)
        : l(left), t(top), w(width), h(height), cached(CachedEllipseRows(width, height)) {}

    // Span of row y as [xa, xb]; false when the row holds no pixel.
    bool Row(int y, int& xa, int& xb) const {
        if (y < t || y >= t + h) return false;
        const RowSpan span = cached != nullptr ? (*cached)[static_cast<std::size_t>(y - t)] : SpanOfRow(w, h, y - t);
        if (span.a > span.b) return false;
        xa = l + span.a;
        xb = l + span.b;
        return true;
    }
};

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0) {}

std::uint32_t Surface::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    Settle();
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Surface::SetPixel(int x, int y, Color c) {
    ++version_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Settle();
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c & 0xFFFFFF;
}

Pen Surface::SelectPen(const Pen& pen) {
    ++version_;
    Pen old = pen_;
    pen_ = pen;
    return old;
}

Brush Surface::SelectBrush(const Brush& brush) {
    ++version_;
    Brush old = brush_;
    brush_ = brush;
    return old;
}

const Font* Surface::SelectFont(const Font* font) {
    ++version_;
    const Font* old = font_;
    font_ = font;
    return old;
}

Color Surface::SetTextColor(Color c) {
    ++version_;
    Color old = text_color_;
    text_color_ = c & 0xFFFFFF;
    return old;
}

BackgroundMode Surface::SetBackgroundMode(BackgroundMode mode) {
    ++version_;
    BackgroundMode old = background_mode_;
    background_mode_ = mode;
    return old;
}

Color Surface::SetBackgroundColor(Color c) {
    ++version_;
    Color old = background_color_;
    background_color_ = c & 0xFFFFFF;
    return old;
}

Point Surface::SetViewportOrigin(int x, int y) {
    ++version_;
    Point old = origin_;
    origin_ = Point{x, y};
    return old;
}

void Surface::Clear(Color c) {
    ++version_;
    pending_ = Box{};
    discs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), c & 0xFFFFFF);
}

// ---- the pending one-colour box ----

Surface::Box Surface::ClipBox(int x0, int y0, int x1, int y1) const {
    return Box{std::max(x0, 0), std::max(y0, 0), std::min(x1, width_ - 1), std::min(y1, height_ - 1)};
}

void Surface::FillBox(const Box& box, Color c) const {
    if (box.Empty()) return;
    for (int y = box.y0; y <= box.y1; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + box.x0, row + box.x1 + 1, c);
    }
}

void Surface::Settle() const {
    SettleDiscs();
    if (pending_.Empty()) return;
    const Box box = pending_;
    pending_ = Box{};
    FillBox(box, pending_color_);
}

// Fills the pending box less what `cover` (clipped, and about to be drawn over) covers.
void Surface::SettleOutside(const Box& cover) const {
    SettleDiscs();
    if (pending_.Empty()) return;
    const Box p = pending_;
    pending_ = Box{};
    const Box in{std::max(p.x0, cover.x0), std::max(p.y0, cover.y0), std::min(p.x1, cover.x1),
                 std::min(p.y1, cover.y1)};
    if (cover.Empty() || in.Empty()) {
        FillBox(p, pending_color_);
        return;
    }
    FillBox(Box{p.x0, p.y0, p.x1, in.y0 - 1}, pending_color_);
    FillBox(Box{p.x0, in.y0, in.x0 - 1, in.y1}, pending_color_);
    FillBox(Box{in.x1 + 1, in.y0, p.x1, in.y1}, pending_color_);
    FillBox(Box{p.x0, in.y1 + 1, p.x1, p.y1}, pending_color_);
}

// Draws the pending discs, the last drawn first, each only where no later one
// covers. Their spans on a row all hold the row's middle point (they share
// L + R, and a span [xa, xb] of an ellipse has xa + xb = L + R - 1), so what
// the later discs cover on a row is one span, and each pixel is written once.
void Surface::SettleDiscs() const {
    if (discs_.empty()) return;
    int y_first = height_, y_last = -1;
    for (const PendingDisc& d : discs_) {
        y_first = std::min(y_first, std::max(d.t, 0));
        y_last = std::max(y_last, std::min(d.t + d.h - 1, height_ - 1));
    }
    if (y_first > y_last) {
        discs_.clear();
        return;
    }
    // The covered span of each row from y_first, at first the empty span
    // just right of the middle: a disc's span reaches past it on both sides
    // (or starts at it), so it is filled as two parts, left and right.
    const int middle = discs_.front().l + discs_.front().w / 2;  // the same for every disc of the run
    const auto rows_spanned = static_cast<std::size_t>(y_last - y_first + 1);
    disc_cover_.resize(2 * rows_spanned);
    for (std::size_t i = 0; i < rows_spanned; ++i) {
        disc_cover_[2 * i] = middle;
        disc_cover_[2 * i + 1] = middle - 1;
    }
    for (auto d = discs_.rbegin(); d != discs_.rend(); ++d) {
        const std::vector<RowSpan>& rows = *CachedEllipseRows(d->w, d->h);
        const int ya = std::max(d->t, 0), yb = std::min(d->t + d->h - 1, height_ - 1);
        const RowSpan* span = rows.data() + (ya - d->t);
        int* cover = disc_cover_.data() + 2 * static_cast<std::size_t>(ya - y_first);
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(ya) * width_;
        const std::uint32_t c = d->color;
        const int l = d->l;
        const bool inside = l >= 0 && l + d->w <= width_;
        auto fill = [row_width = width_, inside](std::uint32_t* row, int xa, int xb, std::uint32_t c) {
            if (!inside) {
                xa = std::max(xa, 0);
                xb = std::min(xb, row_width - 1);
                if (xa > xb) return;
            }
            std::fill(row + xa, row + xb + 1, c);
        };
        for (int y = ya; y <= yb; ++y, ++span, cover += 2, row += width_) {
            const int xa = l + span->a, xb = l + span->b;
            if (xa > xb) continue;
            if (xa < cover[0]) {
                fill(row, xa, cover[0] - 1, c);
                cover[0] = xa;
            }
            if (xb > cover[1]) {
                fill(row, cover[1] + 1, xb, c);
                cover[1] = xb;
            }
        }
    }
    discs_.clear();
}

// ---- raster helpers (surface coordinates) ----

void Surface::PenSpan(int y, int xa, int xb) {
    if (pen_.null || y < 0 || y >= height_) return;
    xa = std::max(xa, 0);
    xb = std::min(xb, width_ - 1);
    if (xa > xb) return;
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + xa, row + xb + 1, pen_.color & 0xFFFFFF);
}

void Surface::PenPixel(int x, int y) {
    if (pen_.null || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = pen_.color & 0xFFFFFF;
}

void Surface::BrushSpan(int y, int xa, int xb) {
    if (brush_.style == Brush::kNull || y < 0 || y >= height_) return;
    xa = std::max(xa, 0);
    xb = std::min(xb, width_ - 1);
    if (xa > xb) return;
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    const std::uint32_t c = brush_.color & 0xFFFFFF;
    if (brush_.style == Brush::kSolid) {
        std::fill(row + xa, row + xb + 1, c);
        return;
    }
    const bool opaque = background_mode_ == BackgroundMode::kOpaque;
    for (int x = xa; x <= xb; ++x) {
        if (HatchBit(x, y)) row[x] = c;
        else if (opaque) row[x] = background_color_;
    }
}

void Surface::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    if (pen_.null) return;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const bool x_major = adx >= ady;
    const std::int64_t major = x_major ? adx : ady;
    const std::int64_t minor = x_major ? ady : adx;
    if (major == 0) return;  // the end point is never drawn
    // Steps k = 0 .. major-1 (the end point is left out). Only the steps whose
    // major coordinate lies on the surface need visiting.
    const std::int64_t m0 = x_major ? x0 : y0;
    const int ms = x_major ? sx : sy;
    const std::int64_t limit = x_major ? width_ : height_;
    std::int64_t k_first = 0, k_last = major - 1;
    if (ms > 0) {
        k_first = std::max<std::int64_t>(k_first, -m0);
        k_last = std::min<std::int64_t>(k_last, limit - 1 - m0);
    } else {
        k_first = std::max<std::int64_t>(k_first, m0 - (limit - 1));
        k_last = std::min<std::int64_t>(k_last, m0);
    }
    if (k_first > k_last) return;
    const std::uint32_t c = pen_.color & 0xFFFFFF;
    if (minor == 0) {
        // Straight across or straight down: one span or one column.
        const std::int64_t from = m0 + ms * k_first, to = m0 + ms * k_last;
        const std::int64_t lo = std::min(from, to), hi = std::max(from, to);
        if (x_major) {
            if (y0 < 0 || y0 >= height_) return;
            std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y0) * width_;
            std::fill(row + lo, row + hi + 1, c);
        } else {
            if (x0 < 0 || x0 >= width_) return;
            for (std::int64_t y = lo; y <= hi; ++y)
                pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x0)] = c;
        }
        return;
    }
    // The minor offset of step k is (2 k minor + major) / (2 major), rounded
    // down: the nearest pixel, halves away from the start. Worked out once
    // for the first step, then carried from step to step.
    const std::int64_t two_major = 2 * major;
    std::int64_t off, rem;
    if (major < (std::int64_t{1} << 30)) {
        const std::int64_t num = 2 * k_first * minor + major;
        off = num / two_major;
        rem = num % two_major;
    } else {
        const __int128 num = __int128{2} * k_first * minor + major;
        off = static_cast<std::int64_t>(num / two_major);
        rem = static_cast<std::int64_t>(num % two_major);
    }
    const std::int64_t step = 2 * minor;
    for (std::int64_t k = k_first; k <= k_last; ++k) {
        const std::int64_t px = x_major ? x0 + sx * k : x0 + sx * off;
        const std::int64_t py = x_major ? y0 + sy * off : y0 + sy * k;
        if (px >= 0 && py >= 0 && px < width_ && py < height_)
            pixels_[static_cast<std::size_t>(py) * width_ + static_cast<std::size_t>(px)] = c;
        rem += step;
        if (rem >= two_major) {
            rem -= two_major;
            ++off;
        }
    }
}

void Surface::Record(RecordedShape::Kind kind, int l, int t, int r, int b) {
    ++version_;
    if (recording_ == nullptr) return;
    recording_->shapes.push_back(RecordedShape{kind, l, t, r, b, pen_.color, brush_.color, origin_.x, origin_.y});
}

// ---- shapes ----

void Surface::Rectangle(int l, int t, int r, int b) {
    Record(RecordedShape::kRectangle, l, t, r, b);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const std::int64_t L = std::int64_t{l} + origin_.x, R = std::int64_t{r} + origin_.x;
    const std::int64_t T = std::int64_t{t} + origin_.y, B = std::int64_t{b} + origin_.y;
    if (R <= L || B <= T) return;
    // Clamp far-off edges to just outside the surface: nothing visible changes.
    auto cx = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -2, width_ + 2)); };
    auto cy = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -2, height_ + 2)); };
    const int x0 = cx(L), x1 = cx(R - 1), y0 = cy(T), y1 = cy(B - 1);
    if (brush_.style != Brush::kSolid) {
        Settle();
    } else {
        // A solid brush covers the whole box (less its right column and
        // bottom row without a pen): what is pending under it need not be filled.
        const Box cover = pen_.null ? ClipBox(x0, y0, x1 - 1, y1 - 1) : ClipBox(x0, y0, x1, y1);
        SettleOutside(cover);
        const Color fill = brush_.color & 0xFFFFFF;
        if (pen_.null || (pen_.color & 0xFFFFFF) == fill) {
            pending_ = cover;
            pending_color_ = fill;
            return;
        }
    }
    if (pen_.null) {
        // Without an outline the fill covers the box less its right column and bottom row.
        for (int y = std::max(y0, 0); y <= std::min(y1 - 1, height_ - 1); ++y) BrushSpan(y, x0, x1 - 1);
        return;
    }
    const int ya = std::max(y0 + 1, 0), yb = std::min(y1 - 1, height_ - 1);
    for (int y = ya; y <= yb; ++y) {
        PenPixel(x0, y);
        if (x1 != x0) PenPixel(x1, y);
        if (x1 - x0 >= 2) BrushSpan(y, x0 + 1, x1 - 1);
    }
    PenSpan(y0, x0, x1);
    if (y1 != y0) PenSpan(y1, x0, x1);
}

void Surface::Ellipse(int l, int t, int r, int b) {
    Record(RecordedShape::kEllipse, l, t, r, b);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const std::int64_t L = std::int64_t{l} + origin_.x, R = std::int64_t{r} + origin_.x;
    const std::int64_t T = std::int64_t{t} + origin_.y, B = std::int64_t{b} + origin_.y;
    const std::int64_t w = R - L, h = B - T;
    if (w <= 0 || h <= 0 || w > kMaxShapeExtent || h > kMaxShapeExtent) return;
    if (R <= 0 || B <= 0 || L >= width_ || T >= height_) return;
    const bool one_colour =
        pen_.null || (brush_.style == Brush::kSolid && (brush_.color & 0xFFFFFF) == (pen_.color & 0xFFFFFF));
    if (one_colour && w <= kCachedExtent && h <= kCachedExtent && (!pen_.null || brush_.style == Brush::kSolid)) {
        // One solid colour, a size whose rows are cached: the disc waits with
        // the discs of its middle column drawn just before it (SettleDiscs).
        const PendingDisc disc{static_cast<int>(L), static_cast<int>(T), static_cast<int>(w), static_cast<int>(h),
                               (pen_.null ? brush_.color : pen_.color) & 0xFFFFFF};
        if (!discs_.empty() && 2 * disc.l + disc.w != 2 * discs_.back().l + discs_.back().w) SettleDiscs();
        if (!pending_.Empty()) Settle();
        discs_.push_back(disc);
        return;
    }
    // Settling first: drawing the waiting discs may take the cache slot of
    // this ellipse's size.
    Settle();
    const EllipseRows e(static_cast<int>(L), static_cast<int>(T), static_cast<int>(w), static_cast<int>(h));
    const int ya = static_cast<int>(std::max<std::int64_t>(T, 0));
    const int yb = static_cast<int>(std::min<std::int64_t>(B - 1, height_ - 1));
    if (one_colour) {
        // Rows mirror about the middle: each span serves the row and its mirror.
        const int last = static_cast<int>(B - 1);
        const int first = std::max(static_cast<int>(T), std::min(ya, static_cast<int>(T) + last - yb));
        for (int y = first; 2 * y <= static_cast<int>(T) + last; ++y) {
            const int mirror = static_cast<int>(T) + last - y;
            if (mirror < ya) break;
            const bool top_in = y >= ya && y <= yb, bottom_in = mirror != y && mirror >= ya && mirror <= yb;
            if (!top_in && !bottom_in) continue;
            int xa, xb;
            if (!e.Row(y, xa, xb)) continue;
            for (int row : {y, mirror}) {
                if (row == y ? !top_in : !bottom_in) continue;
                if (pen_.null) BrushSpan(row, xa, xb);
                else PenSpan(row, xa, xb);
            }
        }
        return;
    }
    // Outline: the pixels of the shape with a 4-neighbour outside it.
    int pa = 0, pb = -1, ca = 0, cb = -1, na = 0, nb = -1;
    bool has_p = e.Row(ya - 1, pa, pb), has_c = e.Row(ya, ca, cb), has_n = false;
    for (int y = ya; y <= yb; ++y) {
        has_n = e.Row(y + 1, na, nb);
        if (has_c) {
            int ia = ca + 1, ib = cb - 1;
            if (has_p && has_n) {
                ia = std::max({ia, pa, na});
                ib = std::min({ib, pb, nb});
            } else {
                ib = ia - 1;
            }
            if (ia <= ib) {
                PenSpan(y, ca, ia - 1);
                BrushSpan(y, ia, ib);
                PenSpan(y, ib + 1, cb);
            } else {
                PenSpan(y, ca, cb);
            }
        }
        pa = ca, pb = cb, has_p = has_c;
        ca = na, cb = nb, has_c = has_n;
    }
}

void Surface::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Record(RecordedShape::kPie, l, t, r, b);
    Settle();
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const std::int64_t L = std::int64_t{l} + origin_.x, R = std::int64_t{r} + origin_.x;
    const std::int64_t T = std::int64_t{t} + origin_.y, B = std::int64_t{b} + origin_.y;
    const std::int64_t w = R - L, h = B - T;
    if (w <= 0 || h <= 0 || w > kMaxShapeExtent || h > kMaxShapeExtent) return;
    if (R <= -1 || B <= -1 || L > width_ || T > height_) return;
    const EllipseRows e(static_cast<int>(L), static_cast<int>(T), static_cast<int>(w), static_cast<int>(h));
    // Doubled coordinates around the centre, y pointing up so that the
    // counterclockwise turn on screen is the positive one.
    const std::int64_t sum_x = L + R, sum_y = T + B;
    auto vx = [&](std::int64_t x) { return 2 * x + 1 - sum_x; };
    auto vy = [&](std::int64_t y) { return -(2 * y + 1 - sum_y); };
    const std::int64_t sx = vx(std::int64_t{x1} + origin_.x), sy = vy(std::int64_t{y1} + origin_.y);
    const std::int64_t ex = vx(std::int64_t{x2} + origin_.x), ey = vy(std::int64_t{y2} + origin_.y);
    auto cross = [](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) { return ax * by - ay * bx; };
    const std::int64_t cse = cross(sx, sy, ex, ey);
    const std::int64_t dse = sx * ex + sy * ey;
    const bool whole = cse == 0 && dse >= 0;  // both rays the same: the whole ellipse
    auto in_sector = [&](std::int64_t px, std::int64_t py) {
        if (whole) return true;
        if (cse > 0) return cross(sx, sy, px, py) >= 0 && cross(px, py, ex, ey) >= 0;
        if (cse == 0) return cross(sx, sy, px, py) >= 0;  // a half: the rays are opposite
        return !(cross(ex, ey, px, py) > 0 && cross(px, py, sx, sy) > 0);
    };
    auto inside = [&](int x, int y) {
        int xa, xb;
        if (!e.Row(y, xa, xb) || x < xa || x > xb) return false;
        return in_sector(vx(x), vy(y));
    };
    const int ya = static_cast<int>(std::max<std::int64_t>(T, 0));
    const int yb = static_cast<int>(std::min<std::int64_t>(B - 1, height_ - 1));
    for (int y = ya; y <= yb; ++y) {
        int xa, xb;
        if (!e.Row(y, xa, xb)) continue;
        xa = std::max(xa, 0);
        xb = std::min(xb, width_ - 1);
        for (int x = xa; x <= xb; ++x) {
            if (!inside(x, y)) continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && !pen_.null) PenPixel(x, y);
            else BrushSpan(y, x, x);
        }
    }
}

void Surface::Polygon(const Point* points, int count) {
    ++version_;
    if (points == nullptr || count <= 0) return;
    Settle();
    if (recording_ != nullptr) {
        int l = points[0].x, t = points[0].y, r = l, b = t;
        for (int i = 1; i < count; ++i) {
            l = std::min(l, points[i].x), r = std::max(r, points[i].x);
            t = std::min(t, points[i].y), b = std::max(b, points[i].y);
        }
        Record(RecordedShape::kPolygon, l, t, r, b);
    }
    if (count < 2) return;
    std::vector<Point> p(points, points + count);
    int top = INT32_MAX, bottom = INT32_MIN;
    for (Point& q : p) {
        q.x = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{q.x} + origin_.x, -kMaxShapeExtent, kMaxShapeExtent));
        q.y = static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{q.y} + origin_.y, -kMaxShapeExtent, kMaxShapeExtent));
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    // Fill: alternate rule. A point (x, y) names pixel (x, y), as for lines
    // and boxes; a pixel on a left or top edge is inside, on a right or
    // bottom edge outside (a polygon of a box covers what Rectangle fills).
    std::vector<double> xs;
    const int ya = std::max(top, 0), yb = std::min(bottom, height_ - 1);
    for (int y = ya; y <= yb; ++y) {
        const double yc = y;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const Point& a = p[i];
            const Point& c = p[(i + 1) % count];
            if (a.y == c.y) continue;
            const int lo = std::min(a.y, c.y), hi = std::max(a.y, c.y);
            if (yc < lo || yc >= hi) continue;
            xs.push_back(a.x + (yc - a.y) * (c.x - a.x) / static_cast<double>(c.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const int xa = static_cast<int>(std::ceil(xs[k]));
            const int xb = static_cast<int>(std::ceil(xs[k + 1])) - 1;
            BrushSpan(y, xa, xb);
        }
    }
    // Outline: every edge, each leaving out its end point, which the next edge starts at.
    for (int i = 0; i < count; ++i) DrawLine(p[i].x, p[i].y, p[(i + 1) % count].x, p[(i + 1) % count].y);
}

void Surface::MoveTo(int x, int y) {
    ++version_;
    position_ = Point{x, y};
}

void Surface::LineTo(int x, int y) {
    Record(RecordedShape::kLine, position_.x, position_.y, x, y);
    Settle();
    DrawLine(std::int64_t{position_.x} + origin_.x, std::int64_t{position_.y} + origin_.y, std::int64_t{x} + origin_.x,
             std::int64_t{y} + origin_.y);
    position_ = Point{x, y};
}

void Surface::BitBlt(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    auto to_int = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    Record(RecordedShape::kBlit, x, y, to_int(std::int64_t{x} + w), to_int(std::int64_t{y} + h));
    if (w <= 0 || h <= 0) return;
    Settle();
    source.Settle();
    std::int64_t dx = std::int64_t{x} + origin_.x, dy = std::int64_t{y} + origin_.y;
    std::int64_t srcx = std::int64_t{sx} + source.origin_.x, srcy = std::int64_t{sy} + source.origin_.y;
    std::int64_t cw = w, ch = h;
    // Clip against the source, then the destination, moving both corners together.
    auto clip = [&](std::int64_t& a, std::int64_t& b, std::int64_t& len, std::int64_t limit_a, std::int64_t limit_b) {
        if (a < 0) {
            b -= a;
            len += a;
            a = 0;
        }
        if (b < 0) {
            a -= b;
            len += b;
            b = 0;
        }
        len = std::min({len, limit_a - a, limit_b - b});
    };
    clip(srcx, dx, cw, source.width_, width_);
    clip(srcy, dy, ch, source.height_, height_);
    if (cw <= 0 || ch <= 0) return;
    const std::size_t n = static_cast<std::size_t>(cw) * sizeof(std::uint32_t);
    const bool same = &source == this;
    auto copy_row = [&](std::int64_t r) {
        const std::uint32_t* from = source.pixels_.data() + static_cast<std::size_t>(srcy + r) * source.width_ + srcx;
        std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(dy + r) * width_ + dx;
        std::memmove(to, from, n);
    };
    if (same && dy > srcy)
        for (std::int64_t r = ch - 1; r >= 0; --r) copy_row(r);
    else
        for (std::int64_t r = 0; r < ch; ++r) copy_row(r);
}

// ---- text ----

namespace {
thread_local std::u32string g_codes;

// Blends `colour` over n pixels by the glyph's coverage: each channel becomes
// (colour x a + pixel x (255 - a) + 127) / 255, the division by 255 done as
// (v + 1 + (v >> 8)) >> 8, exact for every v below 65535 (v here stays at or
// below 255 x 255 + 127). Coverage 0 keeps the pixel and 255 gives the colour.
void BlendRow(const std::uint8_t* alpha, std::uint32_t* dst, int n, std::uint32_t colour) {
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    const __m128i text = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i c255 = _mm_set1_epi16(255), c127 = _mm_set1_epi16(127), c1 = _mm_set1_epi16(1);
    auto blend = [&](__m128i d, __m128i a) {
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(text, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
        v = _mm_add_epi16(v, c127);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, c1), _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, alpha + x, 4);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) {
            std::fill(dst + x, dst + x + 4, colour);
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in its four bytes
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    const std::uint32_t text_rb = colour & 0xFF00FF;
    const std::uint32_t text_g = (colour >> 8) & 0xFF;
    for (; x < n; ++x) {
        const std::uint32_t a = alpha[x];
        if (a == 0) continue;
        if (a == 255) {
            dst[x] = colour;
            continue;
        }
        const std::uint32_t d = dst[x];
        const std::uint32_t ia = 255 - a;
        // Red and blue side by side in the 16-bit halves of one word.
        std::uint32_t rb = text_rb * a + (d & 0xFF00FF) * ia + 0x7F007F;
        rb = ((rb + 0x10001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        const std::uint32_t g = text_g * a + ((d >> 8) & 0xFF) * ia + 127;
        dst[x] = rb | (((g + 1 + (g >> 8)) >> 8) << 8);
    }
}
}  // namespace

const Font& Surface::FontInUse() const { return font_ != nullptr ? *font_ : DefaultFont(); }

int Surface::TextOut(int x, int y, std::string_view cp932) {
    ++version_;
    if (recording_ != nullptr) recording_->texts.push_back(RecordedText{x, y, text_color_, std::string(cp932), font_});
    Settle();
    FontImpl& font = FontInUse().Impl();
    DecodeCp932(cp932, g_codes);
    const std::int64_t ox = std::int64_t{x} + origin_.x, oy = std::int64_t{y} + origin_.y;
    if (ox < -(1 << 24) || ox > (1 << 24) || oy < -(1 << 24) || oy > (1 << 24)) return TextWidth(cp932);
    int pen_x = static_cast<int>(ox);
    const int top = static_cast<int>(oy);
    if (!font.Usable()) return 0;
    const int baseline = top + font.Ascent();
    const int cell = font.CellHeight();
    int advance = 0;
    for (char32_t code : g_codes) advance += font.GlyphFor(code).advance;
    if (background_mode_ == BackgroundMode::kOpaque) {
        for (int yy = std::max(top, 0); yy < std::min(top + cell, height_); ++yy) {
            const int xa = std::max(pen_x, 0), xb = std::min(pen_x + advance, width_);
            if (xa < xb)
                std::fill_n(pixels_.data() + static_cast<std::size_t>(yy) * width_ + xa, xb - xa, background_color_);
        }
    }
    const std::uint32_t solid = text_color_ & 0xFFFFFF;
    for (char32_t code : g_codes) {
        const Glyph& g = font.GlyphFor(code);
        const int gx = pen_x + g.left, gy = baseline - g.top;
        const int ya = std::max(gy, 0), yb = std::min(gy + g.height, height_);
        const int xa = std::max(gx, 0), xb = std::min(gx + g.width, width_);
        for (int yy = ya; yy < yb; ++yy) {
            if (xa >= xb) break;
            const std::uint8_t* alpha =
                g.alpha.data() + static_cast<std::size_t>(yy - gy) * g.width + static_cast<std::size_t>(xa - gx);
            BlendRow(alpha, pixels_.data() + static_cast<std::size_t>(yy) * width_ + xa, xb - xa, solid);
        }
        pen_x += g.advance;
    }
    return advance;
}

int Surface::TextWidth(std::string_view cp932) const {
    FontImpl& font = FontInUse().Impl();
    if (!font.Usable()) return 0;
    DecodeCp932(cp932, g_codes);
    int advance = 0;
    for (char32_t code : g_codes) advance += font.GlyphFor(code).advance;
    return advance;
}

}  // namespace platform
