// Japanese text through FreeType and fontconfig: the two faces the game uses,
// synthetic bold and italic, and a glyph cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class FontFace {
    kMincho,  // stands for "ＭＳ Ｐ明朝" (IPA P Mincho)
    kGothic,  // stands for "ＭＳ Ｐゴシック" (IPA P Gothic)
};

// As a Windows logical font: height is the cell height and width the average
// character width (0 x 0 is the default size: a full-width character 16 px
// wide in 20-px rows); weight 0 is normal, 700 and up bold (synthesised).
struct FontSpec {
    FontFace face = FontFace::kMincho;
    int height = 0;
    int width = 0;
    int weight = 0;
    bool italic = false;
};

class FontImpl;

// A font made once and kept; drawing uses it through Surface::SelectFont.
class Font {
public:
    explicit Font(const FontSpec& spec);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int CellHeight() const;
    FontImpl& Impl() const { return *impl_; }

private:
    std::unique_ptr<FontImpl> impl_;
};

// Finds the font files through fontconfig. False (with a message naming the
// missing package in `error`) when a face cannot be found.
bool InitFonts(std::string* error);

}  // namespace platform
