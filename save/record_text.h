// Small pieces of the save files' text shared by the writer and the reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace save_text {

inline constexpr std::string_view kLineEnd = "\r\n";
// The extension block after the checksum line: its first line, and the start
// of its last line, which carries the hash of the block's lines before it.
inline constexpr std::string_view kExtensionHead = "#extension 1";
inline constexpr std::string_view kExtensionEnd = "#end ";
// Extension lines that are not registers.
inline constexpr std::string_view kFloorKey = "FloorItem";  // record item count
inline constexpr std::string_view kNamesKey = "NamesFile";  // size hash

// FNV-1a, 32 bits.
std::uint32_t Hash32(std::string_view bytes);

// A plain decimal number as the writer prints it: an optional "-", digits
// without leading zeros ("0" alone), inside [low, high]. False for anything else.
bool ReadPlainNumber(std::string_view text, long long low, long long high, long long& value);

}  // namespace save_text
