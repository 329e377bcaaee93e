#include "common/text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// One iconv conversion, replacing what cannot be converted and going on.
// `bad_input_step` is how many input bytes an unconvertible sequence skips.
template <typename OutChar>
std::basic_string<OutChar> Convert(const char* to, const char* from, std::string_view in,
                                   const std::basic_string<OutChar>& replacement) {
    std::basic_string<OutChar> out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;

    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    std::string bytes;
    while (src_left > 0) {
        char* dst = buffer.data();
        size_t dst_left = buffer.size();
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        bytes.append(buffer.data(), buffer.size() - dst_left);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: emit the replacement, skip one byte (or the
            // whole UTF-8 character when converting from UTF-8), start again.
            size_t skip = 1;
            if (std::strcmp(from, "UTF-8") == 0) {
                unsigned char lead = static_cast<unsigned char>(*src);
                size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                // Skip a whole well-formed but unconvertible character; a broken one byte by byte.
                bool whole = want <= src_left;
                for (size_t k = 1; whole && k < want; ++k) whole = (static_cast<unsigned char>(src[k]) & 0xC0) == 0x80;
                skip = whole ? want : 1;
            }
            src += skip;
            src_left -= skip;
            bytes.append(reinterpret_cast<const char*>(replacement.data()), replacement.size() * sizeof(OutChar));
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    out.assign(reinterpret_cast<const OutChar*>(bytes.data()), bytes.size() / sizeof(OutChar));
    return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) { return Convert<char>("CP932", "UTF-8", utf8, std::string("?")); }

std::u32string Cp932ToUnicode(std::string_view cp932) {
    // UTF-32LE carries no byte-order mark; this machine is little-endian.
    return Convert<char32_t>("UTF-32LE", "CP932", cp932, std::u32string(1, U'\uFFFD'));
}

std::string Cp932ToUtf8(std::string_view cp932) {
    return Convert<char>("UTF-8", "CP932", cp932, std::string("\xEF\xBF\xBD"));
}

std::string CutCp932(std::string_view cp932, std::size_t max_bytes) {
    std::size_t end = 0;
    while (end < cp932.size()) {
        const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(cp932[end])) ? 2 : 1;
        if (end + width > max_bytes || end + width > cp932.size()) break;
        end += width;
    }
    return std::string(cp932.substr(0, end));
}
