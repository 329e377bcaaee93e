// Small pieces of the save files' text shared by the writer and the reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace save_text {

inline constexpr std::string_view kLineEnd = "\r\n";
// The extension block after the checksum line: its first line, and the start
// of its last line, which carries the hash of the block's lines before it.
// A record whose third value of line 1 is kCheckedBlockMark (inside the
// checksum) must end with a block headed kCheckedHead; one with any other
// value there was written before the mark existed: a block headed
// kExtensionHead may follow it, or nothing that belongs to the record.
inline constexpr std::string_view kExtensionHead = "#extension 1";
inline constexpr std::string_view kCheckedHead = "#extension 2";
inline constexpr std::string_view kExtensionEnd = "#end ";
inline constexpr std::int16_t kCheckedBlockMark = 21;
// Extension lines that are not registers.
inline constexpr std::string_view kFloorKey = "FloorItem";      // record item count
inline constexpr std::string_view kNamesKey = "NamesFile";      // size hash
inline constexpr std::string_view kRecordSumKey = "RecordSum";  // the checksum line's value
// The value that line 1 carries in a record without the mark.
inline constexpr const char* kCarriedKey = "SavedFieldTwenty";

// FNV-1a, 32 bits.
std::uint32_t Hash32(std::string_view bytes);

// A plain decimal number as the writer prints it: an optional "-", digits
// without leading zeros ("0" alone), inside [low, high]. False for anything else.
bool ReadPlainNumber(std::string_view text, long long low, long long high, long long& value);

}  // namespace save_text
