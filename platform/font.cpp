#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/text.h"
#include "platform/font_impl.h"

namespace platform {

// The face reads its file through `stream` (see OpenFace), which must outlive it.
struct FaceHandle {
    FT_Face face = nullptr;
    FT_StreamRec stream{};
};

namespace {

struct FaceSource {
    const char* family;   // fontconfig family name
    const char* display;  // for messages
    const char* package;  // the Debian package that holds it
};
constexpr FaceSource kFaceSources[2] = {
    {"IPAPMincho", "IPA P Mincho", "fonts-ipafont-mincho"},
    {"IPAPGothic", "IPA P Gothic", "fonts-ipafont-gothic"},
};

struct FontFiles {
    bool tried = false;
    bool ok = false;
    std::string error;
    std::string path[2];
    int index[2] = {0, 0};
    int fd[2] = {-1, -1};  // opened at the first face of the file, kept to the end
    unsigned long size[2] = {0, 0};
};

FontFiles& Files() {
    static FontFiles files;
    return files;
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

// The file of one family as fontconfig lists it; false when it has none.
bool FindFamily(const char* family, std::string& path, int& index) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    bool found = false;
    if (set != nullptr) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcChar8* file = nullptr;
            int face_index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &face_index) != FcResultMatch) face_index = 0;
            path = reinterpret_cast<const char*>(file);
            index = face_index;
            found = true;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// FreeType's own file access maps the whole font file, and every glyph read
// from it then maps whole runs of pages around it: the few dozen glyphs of
// the title page kept megabytes of the Mincho file resident, once for each
// of the three fonts of that face. Reading through pread instead keeps only
// the tables FreeType copies and the glyphs the game renders.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 is success
    const auto fd = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// Opens face `f`'s file (once) and the face over it; false when either fails.
bool OpenFace(int f, FaceHandle& handle) {
    FontFiles& files = Files();
    if (files.fd[f] < 0) {
        const int fd = ::open(files.path[f].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
            ::close(fd);
            return false;
        }
        files.fd[f] = fd;
        files.size[f] = static_cast<unsigned long>(st.st_size);
    }
    handle.stream = FT_StreamRec{};
    handle.stream.size = files.size[f];
    handle.stream.descriptor.value = files.fd[f];
    handle.stream.read = ReadFontFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &handle.stream;
    return FT_Open_Face(Library(), &args, files.index[f], &handle.face) == 0;
}

}  // namespace

// fontconfig keeps a block from parsing its configuration until the process
// ends; leak-checking builds (the test build) are told so here, once for every
// program that draws text.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

bool InitFonts(std::string* error) {
    FontFiles& files = Files();
    if (!files.tried) {
        files.tried = true;
        files.ok = true;
        if (FcInit() == FcFalse) {
            files.ok = false;
            files.error = "fontconfig could not be initialised; install the package fontconfig";
        }
        for (int f = 0; f < 2 && files.ok; ++f) {
            if (!FindFamily(kFaceSources[f].family, files.path[f], files.index[f])) {
                files.ok = false;
                files.error = std::string("The font ") + kFaceSources[f].display +
                              " was not found by fontconfig. Install the Debian package " + kFaceSources[f].package +
                              " (tools/setup.sh installs it).";
            }
        }
        if (files.ok && Library() == nullptr) {
            files.ok = false;
            files.error = "FreeType could not be initialised";
        }
    }
    if (!files.ok && error != nullptr) *error = files.error;
    return files.ok;
}

// ---- Font ----

Font::Font(const FontSpec& spec) : impl_(std::make_unique<FontImpl>(spec)) {}
Font::~Font() = default;
int Font::CellHeight() const { return impl_->CellHeight(); }

// ---- FontImpl ----

FontImpl::FontImpl(const FontSpec& spec) {
    bold_ = spec.weight >= 700;
    italic_ = spec.italic;
    if (!InitFonts(nullptr)) return;
    const int f = spec.face == FontFace::kGothic ? 1 : 0;
    auto handle = std::make_unique<FaceHandle>();
    if (!OpenFace(f, *handle)) return;
    FT_Face face = handle->face;
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // The cell is the face's ascender and descender (for these faces exactly
    // one em, as for the faces they stand in for).
    int asc = face->ascender, desc = -face->descender;
    if (asc <= 0 || desc < 0) {
        asc = upem * 88 / 100;
        desc = upem - asc;
    }
    // Height as a logical font gives it: positive is the cell height,
    // negative the character (em) height, 0 the default body size.
    if (spec.height > 0) {
        em_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(spec.height) * upem / (asc + desc))));
        cell_height_ = spec.height;
    } else {
        em_ = spec.height < 0 ? -spec.height : 16;
        cell_height_ = static_cast<int>(std::lround(static_cast<double>(em_) * (asc + desc) / upem));
    }
    ascent_ = static_cast<int>(std::lround(static_cast<double>(em_) * asc / upem));
    // The average character width of these faces is the half-width cell,
    // half the em; a width given stretches or squeezes the glyphs to it.
    if (spec.width > 0) x_scale_ = spec.width / (em_ / 2.0);
    // Emboldening thickens the strokes with the size and widens each advance by one pixel.
    bold_extra_ = bold_ ? 1 : 0;
    bold_strength_ = bold_ ? std::max(64, static_cast<int>(std::lround(em_ * 64 / 20.0))) : 0;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em_)) != 0) {
        FT_Done_Face(face);
        return;
    }
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(x_scale_ * 65536.0));
    m.xy = italic_ ? static_cast<FT_Fixed>(std::lround(0.21 * 65536.0)) : 0;
    m.yx = 0;
    m.yy = 0x10000;
    FT_Set_Transform(face, &m, nullptr);
    replacement_ = FT_Get_Char_Index(face, 0xFFFD) != 0 ? U'\uFFFD' : U'?';
    face_ = handle.release();
}

FontImpl::~FontImpl() {
    if (face_ != nullptr) {
        FT_Done_Face(face_->face);
        delete face_;
    }
}

const Glyph& FontImpl::GlyphFor(char32_t code) {
    if (code < 0x10000) {
        const std::uint32_t i = bmp_index_[code];
        if (i != 0) return glyphs_[i - 1];
    } else {
        for (const auto& [c, i] : astral_)
            if (c == code) return glyphs_[static_cast<std::size_t>(i)];
    }
    return Render(code);
}

const Glyph& FontImpl::Render(char32_t code) {
    const auto index = static_cast<std::int32_t>(glyphs_.size());
    Glyph& g = glyphs_.emplace_back();
    if (code < 0x10000) bmp_index_[code] = static_cast<std::uint32_t>(index) + 1;
    else astral_.emplace_back(code, index);

    FT_Face face = face_->face;
    const char32_t drawn = code == U'\uFFFD' ? replacement_ : code;
    const FT_UInt glyph_index = FT_Get_Char_Index(face, drawn);
    if (FT_Load_Glyph(face, glyph_index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        g.advance = static_cast<int>(std::lround(em_ / 2.0 * x_scale_));
        return g;
    }
    FT_GlyphSlot slot = face->glyph;
    if (bold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_EmboldenXY(&slot->outline, bold_strength_, 0);
    g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0)) + bold_extra_;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.buffer == nullptr) return g;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::memcpy(g.alpha.data() + static_cast<std::size_t>(y) * g.width, src, static_cast<std::size_t>(g.width));
    }
    return g;
}

// ---- CP932 decoding ----

namespace {
constexpr char32_t kInvalid = 0xFFFFFFFE;

// The tables hold the complement of each code decoded (0: not decoded yet).
char32_t LookUp(ZeroedTable& table, std::size_t slot, std::string_view bytes) {
    std::uint32_t& entry = table[slot];
    if (entry == 0) {
        const std::u32string u = Cp932ToUnicode(bytes);
        entry = ~static_cast<std::uint32_t>((u.size() == 1 && u[0] != U'\uFFFD') ? u[0] : kInvalid);
    }
    return static_cast<char32_t>(~entry);
}
}  // namespace

ZeroedTable::ZeroedTable(std::size_t size) : data_(nullptr), size_(size), mapped_(true) {
    void* p = ::mmap(nullptr, size * sizeof(std::uint32_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        data_ = new std::uint32_t[size]();
        mapped_ = false;
    } else {
        data_ = static_cast<std::uint32_t*>(p);
    }
}

ZeroedTable::~ZeroedTable() {
    if (mapped_) ::munmap(data_, size_ * sizeof(std::uint32_t));
    else delete[] data_;
}

void DecodeCp932(std::string_view bytes, std::u32string& out) {
    static ZeroedTable single(0x100);
    static ZeroedTable pairs(0x10000);
    out.clear();
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (IsCp932LeadByte(b) && i + 1 < n) {
            const auto t = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t c = LookUp(pairs, (std::size_t{b} << 8) | t, bytes.substr(i, 2));
            if (c != kInvalid) {
                out.push_back(c);
                i += 2;
                continue;
            }
        }
        const char32_t c = LookUp(single, b, bytes.substr(i, 1));
        out.push_back(c == kInvalid ? U'\uFFFD' : c);
        ++i;
    }
}

const Font& DefaultFont() {
    static const Font font(FontSpec{});
    return font;
}

}  // namespace platform
