// Inside the platform layer only: the glyphs of one font, rendered once and
// kept, and the CP932 decoding that text drawing uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace platform {

// One rendered glyph: grey coverage 0..255, `left`/`top` from the pen
// position on the baseline (top counts upward), advance in whole pixels.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> alpha;
};

// A table of 32-bit entries that starts all zero without writing its memory
// (a fresh anonymous mapping): the pages of entries never written never become
// resident. For the tables indexed by a character code, of which the game
// draws a few hundred of 65536.
class ZeroedTable {
public:
    explicit ZeroedTable(std::size_t size);
    ~ZeroedTable();
    ZeroedTable(const ZeroedTable&) = delete;
    ZeroedTable& operator=(const ZeroedTable&) = delete;
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }

private:
    std::uint32_t* data_;
    std::size_t size_;
    bool mapped_;
};

struct FaceHandle;  // the FreeType face (font.cpp)

class FontImpl {
public:
    explicit FontImpl(const FontSpec& spec);
    ~FontImpl();
    FontImpl(const FontImpl&) = delete;
    FontImpl& operator=(const FontImpl&) = delete;

    // False when the face could not be loaded: such a font draws nothing.
    bool Usable() const { return face_ != nullptr; }
    int CellHeight() const { return cell_height_; }
    int Ascent() const { return ascent_; }
    // The glyph of a code point, rendered at first use and cached.
    const Glyph& GlyphFor(char32_t code);

private:
    const Glyph& Render(char32_t code);

    FaceHandle* face_ = nullptr;
    int em_ = 16;           // pixels per em, vertically
    double x_scale_ = 1.0;  // horizontal stretch from the average width
    bool bold_ = false;
    bool italic_ = false;
    int cell_height_ = 16;
    int ascent_ = 14;
    int bold_extra_ = 0;     // pixels added to each advance when emboldened
    int bold_strength_ = 0;  // stroke widening, 26.6 pixels
    char32_t replacement_ = U'?';
    ZeroedTable bmp_index_{0x10000};  // code < 0x10000 -> 1 + index in glyphs_, 0 not yet
    std::deque<Glyph> glyphs_;
    std::vector<std::pair<char32_t, std::int32_t>> astral_;  // codes beyond 0xFFFF
};

// CP932 bytes to code points, one per character; an invalid byte becomes
// U+FFFD. Uses a table filled lazily from Cp932ToUnicode.
void DecodeCp932(std::string_view bytes, std::u32string& out);

// The font a surface draws with when none has been selected (the body size).
const Font& DefaultFont();

}  // namespace platform
