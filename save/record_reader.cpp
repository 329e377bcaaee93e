#include "save/record_reader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/field_cursor.h"
#include "common/int16.h"
#include "content/content.h"
#include "save/record_text.h"

namespace {

struct NamePlace {
    std::int16_t length;
    std::string* name;
};

struct ExtensionPlace {
    std::int16_t* value;
    FieldRange range;
};

class RecordReader : public RecordVisitor {
public:
    explicit RecordReader(std::string_view record) : cursor_(record) {}

    RecordCheck check;
    std::int16_t sum = 0;
    save_text::UnsummedLines unsummed;
    bool blockRequired = false;  // line 1 carries the mark of a checked block
    std::vector<NamePlace> names;
    std::map<std::string, ExtensionPlace, std::less<>> extension;

    bool Failed() const { return !check.Accepted(); }

    void Fail(RecordVerdict verdict, std::string detail) {
        if (Failed()) return;
        check.verdict = verdict;
        check.detail = std::move(detail);
    }

    // The next field as a plain number; false (and the verdict) otherwise.
    bool Next(long long& value, const char* what) {
        if (Failed()) return false;
        if (!cursor_.NextFieldStarts()) {
            Fail(RecordVerdict::kTruncated, what);
            return false;
        }
        if (!save_text::ReadPlainNumber(cursor_.NumberField(), -32768, 32767, value)) {
            Fail(RecordVerdict::kBadField, what);
            return false;
        }
        return true;
    }

    void Add(long long v) { sum = Wrap16(static_cast<long long>(sum) + v); }

    void Value(std::int16_t& target, bool summed, FieldRange range) override {
        long long v = 0;
        if (!Next(v, "value")) return;
        if (v < range.low || v > range.high || (range.paragraph && content.gopr[v] == 0)) {
            Fail(RecordVerdict::kOutOfRange, "value " + std::to_string(v));
            return;
        }
        target = static_cast<std::int16_t>(v);
        if (summed) Add(v);
        else unsummed.Add(v);
    }

    void MarkedValue(std::int16_t& target) override {
        long long v = 0;
        if (!Next(v, "line 1, third value")) return;
        Add(v);
        if (v == save_text::kCheckedBlockMark) {
            blockRequired = true;  // the value itself stands in the block
            extension.emplace(save_text::kCarriedKey, ExtensionPlace{&target, FieldRange{}});
        } else {
            target = static_cast<std::int16_t>(v);
        }
    }

    void NameLength(std::int16_t& length, std::string& name, int capacity) override {
        long long v = 0;
        if (!Next(v, "name length")) return;
        if (v < 0 || v > capacity) {
            Fail(RecordVerdict::kOutOfRange, "name length " + std::to_string(v));
            return;
        }
        length = static_cast<std::int16_t>(v);
        unsummed.Add(v);
        names.push_back({length, &name});
    }

    void Floor(std::int16_t& item, std::int16_t& count, int) override {
        long long v = 0;
        if (!Next(v, "floor")) return;
        // An item number the tables hold, any count 0..99.
        if (v < 0 || v / 100 > 400) {
            Fail(RecordVerdict::kOutOfRange, "floor " + std::to_string(v));
            return;
        }
        count = static_cast<std::int16_t>(v % 100);
        item = static_cast<std::int16_t>(v / 100);
        Add(v);
    }

    void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) override {
        long long v = 0;
        if (!Next(v, "hit effects")) return;
        if (v < 0 || v > 63) {
            Fail(RecordVerdict::kOutOfRange, "hit effects " + std::to_string(v));
            return;
        }
        for (std::size_t k = 0; k < seen.size(); ++k) *seen[k] = static_cast<std::int16_t>((v >> k) & 1);
        Add(v);
    }

    void Extension(const char* key, std::int16_t& value, FieldRange range) override {
        extension.emplace(key, ExtensionPlace{&value, range});
    }

    FieldCursor& Cursor() { return cursor_; }

private:
    FieldCursor cursor_;
};

// Splits the extension block into its lines; false when it does not end
// with its hash line or the hash differs.
bool ExtensionLines(std::string_view block, std::vector<std::string_view>& lines) {
    std::string_view rest = block;
    std::size_t taken = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find(save_text::kLineEnd);
        if (end == std::string_view::npos) return false;
        const std::string_view line = rest.substr(0, end);
        if (line.substr(0, save_text::kExtensionEnd.size()) == save_text::kExtensionEnd) {
            long long hash = 0;
            if (!save_text::ReadPlainNumber(line.substr(save_text::kExtensionEnd.size()), 0, 0xFFFFFFFFLL, hash))
                return false;
            return static_cast<std::uint32_t>(hash) == save_text::Hash32(block.substr(0, taken));
        }
        lines.push_back(line);
        taken += end + save_text::kLineEnd.size();
        rest.remove_prefix(end + save_text::kLineEnd.size());
    }
    return false;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) return words;
        line.remove_prefix(blank + 1);
    }
}

// What the block says of the names file, and of the lines outside the checksum.
struct BlockFacts {
    bool namesKnown = false;
    long long namesSize = 0;
    long long namesHash = 0;
    bool unsummedKnown = false;
    long long unsummedCount = 0;
    long long unsummedHash = 0;
};

// The kinds of extension block, by their head line.
enum class BlockKind {
    kUnmarked,            // kExtensionHead: registers and floor entries, nothing checked
    kCheckedBeforeLines,  // kCheckedHeadBeforeLines: every register once, the checksum, the names file
    kChecked,             // kCheckedHead: the same and the lines outside the checksum
};

// Reads the extension block of kind `kind` into the staged copy; false when
// it is damaged. A checked block must also name every register once, the
// checksum it belongs to and the names file, and the latest kind the lines
// outside the checksum (which the caller compares).
bool ReadExtension(std::string_view block, BlockKind kind, RecordReader& reader, const SaveTargets& staged,
                   BlockFacts& facts) {
    const std::string_view head = kind == BlockKind::kUnmarked             ? save_text::kExtensionHead
                                  : kind == BlockKind::kCheckedBeforeLines ? save_text::kCheckedHeadBeforeLines
                                                                           : save_text::kCheckedHead;
    const bool checked = kind != BlockKind::kUnmarked;
    std::vector<std::string_view> lines;
    if (!ExtensionLines(block, lines) || lines.empty() || lines.front() != head) return false;
    std::map<std::string_view, int> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> w = Words(lines[i]);
        long long a = 0, b = 0, c = 0;
        if (w[0] == save_text::kFloorKey) {
            if (w.size() != 4 || !save_text::ReadPlainNumber(w[1], 1, kSavedFloors, a) ||
                !save_text::ReadPlainNumber(w[2], 0, 400, b) || !save_text::ReadPlainNumber(w[3], 0, 32767, c))
                return false;
            staged.game->FloorItem[1][a] = static_cast<std::int16_t>(b);
            staged.game->FloorItem[2][a] = static_cast<std::int16_t>(c);
            continue;
        }
        if (checked && ++seen[w[0]] > 1) return false;
        if (w[0] == save_text::kNamesKey) {
            if (w.size() != 3 || !save_text::ReadPlainNumber(w[1], 0, 1 << 20, facts.namesSize) ||
                !save_text::ReadPlainNumber(w[2], 0, 0xFFFFFFFFLL, facts.namesHash))
                return false;
            facts.namesKnown = true;
        } else if (kind == BlockKind::kChecked && w[0] == save_text::kUnsummedKey) {
            if (w.size() != 3 || !save_text::ReadPlainNumber(w[1], 0, 1 << 20, facts.unsummedCount) ||
                !save_text::ReadPlainNumber(w[2], 0, 0xFFFFFFFFLL, facts.unsummedHash))
                return false;
            facts.unsummedKnown = true;
        } else if (checked && w[0] == save_text::kRecordSumKey) {
            if (w.size() != 2 || !save_text::ReadPlainNumber(w[1], -32768, 32767, a) || a != reader.sum) return false;
        } else {
            const auto place = reader.extension.find(w[0]);
            if (place == reader.extension.end() || w.size() != 2 ||
                !save_text::ReadPlainNumber(w[1], place->second.range.low, place->second.range.high, a))
                return false;
            *place->second.value = static_cast<std::int16_t>(a);
        }
    }
    if (!checked) return true;
    // Every register, the checksum and the names file, each once, and in the
    // latest kind the lines outside the checksum.
    const std::size_t factLines = kind == BlockKind::kChecked ? 3 : 2;
    return seen.size() == reader.extension.size() + factLines && seen.count(save_text::kRecordSumKey) == 1 &&
           seen.count(save_text::kNamesKey) == 1 && (kind != BlockKind::kChecked || facts.unsummedKnown);
}

bool StartsWithLine(std::string_view rest, std::string_view line) {
    return rest.substr(0, line.size()) == line &&
           rest.substr(line.size(), save_text::kLineEnd.size()) == save_text::kLineEnd;
}

}  // namespace

RecordCheck ReadSaveRecord(std::string_view record, const std::string* names, const SaveTargets& staged) {
    RecordReader reader(record);
    VisitSaveRecord(reader, staged);
    long long stored = 0;
    if (!reader.Next(stored, "checksum")) {
        if (reader.check.verdict == RecordVerdict::kTruncated) reader.check.detail = "checksum line missing";
        return reader.check;
    }
    if (static_cast<std::int16_t>(stored) != reader.sum) {
        reader.Fail(RecordVerdict::kChecksumDiffers,
                    "stored " + std::to_string(stored) + ", values " + std::to_string(reader.sum));
        return reader.check;
    }

    // After the checksum line: the checked block that line 1 promises; in a
    // record without the promise, the older block or nothing of the record
    // (a writer of the plain format leaves an older record's tail there).
    const std::string_view rest = reader.Cursor().Rest();
    BlockFacts facts;
    if (reader.blockRequired) {
        const BlockKind kind = StartsWithLine(rest, save_text::kCheckedHeadBeforeLines) ? BlockKind::kCheckedBeforeLines
                                                                                        : BlockKind::kChecked;
        if (!ReadExtension(rest, kind, reader, staged, facts)) {
            reader.Fail(RecordVerdict::kBadExtension, rest.empty() ? "extension block missing" : "extension block");
            return reader.check;
        }
        // The lines the checksum leaves out (the settings and the name
        // lengths, which cut the names file) are held to the block's word.
        if (kind == BlockKind::kChecked &&
            (facts.unsummedCount != reader.unsummed.count ||
             static_cast<std::uint32_t>(facts.unsummedHash) != save_text::Hash32(reader.unsummed.text))) {
            reader.Fail(RecordVerdict::kChecksumDiffers, "a line outside the checksum differs");
            return reader.check;
        }
    } else if (StartsWithLine(rest, save_text::kExtensionHead)) {
        if (!ReadExtension(rest, BlockKind::kUnmarked, reader, staged, facts)) {
            reader.Fail(RecordVerdict::kBadExtension, "extension block");
            return reader.check;
        }
    }

    // The names: cut by the lengths, whatever the names file holds.
    if (!names) {
        reader.check.names = NamesFit::kMissing;
        return reader.check;
    }
    if (!facts.namesKnown) {
        reader.check.names = NamesFit::kUnchecked;
    } else {
        const bool same =
            static_cast<long long>(names->size()) == facts.namesSize && save_text::Hash32(*names) == facts.namesHash;
        reader.check.names = same ? NamesFit::kMatches : NamesFit::kDiffers;
    }
    std::size_t at = 0;
    for (const NamePlace& n : reader.names) {
        *n.name = names->substr(std::min(at, names->size()), static_cast<std::size_t>(n.length));
        at += static_cast<std::size_t>(n.length);
    }
    return reader.check;
}
