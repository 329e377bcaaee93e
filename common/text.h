// CP932 text helpers.
//
// The game holds every text as CP932 bytes in a std::string, whole. Literal
// texts are written in UTF-8 in the source and converted once with SJIS("...").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 to CP932. A character CP932 cannot hold becomes "?"; invalid UTF-8
// bytes become "?" as well. Never fails.
std::string Utf8ToCp932(std::string_view utf8);

// CP932 to UTF-32 code points. A byte sequence that is not valid CP932
// becomes U+FFFD (one per offending byte). Never fails.
std::u32string Cp932ToUnicode(std::string_view cp932);

// CP932 to UTF-8 (for messages, tests and tools), with the same replacement.
std::string Cp932ToUtf8(std::string_view cp932);

// True when the byte starts a two-byte CP932 character.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The longest head of a CP932 text that fits in max_bytes without splitting
// a two-byte character (for texts stored in buffers of a fixed size).
std::string CutCp932(std::string_view cp932, std::size_t max_bytes);

// The CP932 bytes of a UTF-8 literal, converted once per use site.
#define SJIS(utf8_literal)                                               \
    ([]() -> const std::string& {                                        \
        static const std::string converted_ = Utf8ToCp932(utf8_literal); \
        return converted_;                                               \
    }())
