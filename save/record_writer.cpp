/*
 * Composes a save in memory: a visitor is led over the game's fields and adds each to the record's
 * text, the names or the list of extension lines. On the way it builds the running checksum and
 * the text of the lines outside it, so both are complete only after the visit. The checksum line
 * and the hashed extension block are appended then, in that order.
 */
#include "save/record_writer.h"

#include <vector>

#include "common/format.h"
#include "common/int16.h"
#include "common/text.h"
#include "save/record_text.h"

namespace {

// A name cut to its capacity, never inside a two-byte character.
std::string_view NameBytes(const std::string& name, int capacity) {
    // Whole characters are taken while they fit: with capacity 5, three two-byte characters give
    // 2, then 4, and 6 is too many, so 4 bytes stay. A lead byte that ends the name without its
    // second byte is dropped.
    std::size_t keep = 0;
    while (keep < name.size()) {
        const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(name[keep])) ? 2 : 1;
        if (keep + width > static_cast<std::size_t>(capacity) || keep + width > name.size()) break;
        keep += width;
    }
    return std::string_view(name).substr(0, keep);
}

// Both values share one 16-bit number: item 327 with count 67 gives 32767 and fits, with count 68
// it does not. A count above 99 would run into the item's digits.
bool FloorFits(int item, int count) { return count >= 0 && count <= 99 && item >= 0 && item * 100 + count <= 32767; }

class RecordWriter : public RecordVisitor {
public:
    SaveRecordBytes out;
    std::int16_t sum = 0;
    save_text::UnsummedLines unsummed;
    std::vector<std::string> extension;

    void BeginLine(char separator) override {
        separator_ = separator;
        first_ = true;
    }
    void EndLine() override { out.record += save_text::kLineEnd; }

    void Value(std::int16_t& value, bool summed, FieldRange) override { Put(value, summed); }

    void NameLength(std::int16_t& length, std::string& name, int capacity) override {
        const std::string_view bytes = NameBytes(name, capacity);
        // The names are joined without separators, so this length, taken after the cut, is what
        // tells where each one ends.
        length = static_cast<std::int16_t>(bytes.size());
        out.names += bytes;
        Put(length, false);
    }

    void Floor(std::int16_t& item, std::int16_t& count, int record) override {
        if (FloorFits(item, count)) {
            Put(static_cast<std::int16_t>(item * 100 + count), true);
            return;
        }
        // Kept exactly in the extension block; the plain body says "nothing".
        Put(0, true);
        extension.push_back(std::string(save_text::kFloorKey) + " " + FormatNumber(record) + " " + FormatNumber(item) +
                            " " + FormatNumber(count));
    }

    void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) override {
        int packed = 0;
        // Entry k sets bit k: entries 0 and 2 alone give 1 + 4 = 5.
        for (std::size_t k = 0; k < seen.size(); ++k)
            if (*seen[k] != 0) packed += 1 << k;
        Put(static_cast<std::int16_t>(packed), true);
    }

    void MarkedValue(std::int16_t& value) override {
        // The mark takes the value's place on the line and in the checksum; the value itself moves
        // to the extension block.
        Put(save_text::kCheckedBlockMark, true);
        Extension(save_text::kCarriedKey, value, {});
    }

    void Extension(const char* key, std::int16_t& value, FieldRange) override {
        extension.push_back(std::string(key) + " " + FormatNumber(value));
    }

private:
    void Put(std::int16_t value, bool summed) {
        if (!first_) out.record += separator_;
        first_ = false;
        out.record += FormatNumber(value);
        if (summed) sum = Wrap16(static_cast<long long>(sum) + value);
        else unsummed.Add(value);
    }

    char separator_ = ' ';
    bool first_ = true;
};

}  // namespace

SaveRecordBytes ComposeSaveRecord(const SaveTargets& targets) {
    RecordWriter writer;
    writer.out.record.reserve(40000);
    VisitSaveRecord(writer, targets);
    writer.out.record += FormatNumber(writer.sum);
    writer.out.record += save_text::kLineEnd;

    // The extension block that line 1's mark promises: the registers, the
    // floor entries the plain layout cannot hold, the checksum it belongs to,
    // the count and hash of the lines outside the checksum, the names file's
    // size and hash, then the block's own hash.
    writer.extension.push_back(std::string(save_text::kRecordSumKey) + " " + FormatNumber(writer.sum));
    writer.extension.push_back(std::string(save_text::kUnsummedKey) + " " + FormatNumber(writer.unsummed.count) + " " +
                               FormatNumber(static_cast<long long>(save_text::Hash32(writer.unsummed.text))));
    writer.extension.push_back(std::string(save_text::kNamesKey) + " " +
                               FormatNumber(static_cast<long long>(writer.out.names.size())) + " " +
                               FormatNumber(static_cast<long long>(save_text::Hash32(writer.out.names))));
    std::string block(save_text::kCheckedHead);
    block += save_text::kLineEnd;
    for (const std::string& line : writer.extension) {
        block += line;
        block += save_text::kLineEnd;
    }
    // Taken before the last line is added: the hash covers the head and the extension lines with
    // their line ends, not the line that carries it.
    const std::uint32_t hash = save_text::Hash32(block);
    block += save_text::kExtensionEnd;
    block += FormatNumber(static_cast<long long>(hash));
    block += save_text::kLineEnd;
    writer.out.record += block;
    // A member is not moved on return by itself; without std::move both strings would be copied.
    return std::move(writer.out);
}
