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
// checksum) must end with a checked block: one headed kCheckedHead, which
// this game writes, or one headed kCheckedHeadBeforeLines, which it wrote
// before the block covered the lines the checksum leaves out. A record with
// any other value there was written before the mark existed: a block headed
// kExtensionHead may follow it, or nothing that belongs to the record.
//
// The checked block holds, one a line: the registers ("key value"), the
// floor entries the plain layout cannot hold, "RecordSum" with the checksum
// line's value, "NamesFile" with the names file's size and hash, and (in
// kCheckedHead only) "UnsummedLines" with the count and the hash of the
// lines outside the checksum: the settings on lines 2 to 6 and every name
// length, each written as the record writes it (the value and CR LF), in
// record order. So a change to one of those lines, which the checksum
// cannot see, is refused as surely as a change to a summed line.
inline constexpr std::string_view kExtensionHead = "#extension 1";
inline constexpr std::string_view kCheckedHeadBeforeLines = "#extension 2";
inline constexpr std::string_view kCheckedHead = "#extension 3";
inline constexpr std::string_view kExtensionEnd = "#end ";
inline constexpr std::int16_t kCheckedBlockMark = 21;
// Extension lines that are not registers.
inline constexpr std::string_view kFloorKey = "FloorItem";         // record item count
inline constexpr std::string_view kNamesKey = "NamesFile";         // size hash
inline constexpr std::string_view kRecordSumKey = "RecordSum";     // the checksum line's value
inline constexpr std::string_view kUnsummedKey = "UnsummedLines";  // count hash
// The value that line 1 carries in a record without the mark.
inline constexpr const char* kCarriedKey = "SavedFieldTwenty";

// The lines of a record that the checksum leaves out, gathered in record
// order by the writer and the reader alike.
struct UnsummedLines {
    long long count = 0;
    std::string text;  // each value as written, with its line end
    void Add(long long value);
};

// FNV-1a, 32 bits.
std::uint32_t Hash32(std::string_view bytes);

// A plain decimal number as the writer prints it: an optional "-", digits
// without leading zeros ("0" alone), inside [low, high]. False for anything else.
bool ReadPlainNumber(std::string_view text, long long low, long long high, long long& value);

}  // namespace save_text
