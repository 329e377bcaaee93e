// Fuzz target: the names file and the captions file.
//
// Part 0 of an input (parts are separated by FF FE) is a captions file, read
// as the rest screen reads it. Part 1 gives names of any bytes: the first
// byte of each piece is a length, the bytes after it the name, for the member
// names and then the spell names of every saved slot. They are written into a
// save record and its names file and read back: the record must be accepted
// and every name come back as it was written. Read back with its names file
// cut short, the record is still accepted and each name is cut where the
// file ends.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/new_game.h"
#include "common/state.h"
#include "content/content.h"
#include "save/record_fields.h"
#include "save/record_reader.h"
#include "save/record_writer.h"
#include "save/save_game.h"
#include "tools/fuzz/fuzz_entry.h"

namespace {

// A new game, staged: the record the names are written into.
const StagedGame& NewGame() {
    static const std::unique_ptr<StagedGame> staged = [] {
        LoadGameContent();
        ResetGameState();
        InitNewGameState();
        game.pr = 1;
        auto s = std::make_unique<StagedGame>();
        s->game = game;
        s->screen = screen;
        s->ShopStock = content.ShopStock;
        s->game.MemberTactic = content.StartingMemberTactic;
        return s;
    }();
    return *staged;
}

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "names round trip: %s %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

FUZZ_ENTRY(FuzzNamesAndCaptions) {
    const StagedGame& base = NewGame();
    const std::string_view input = fuzz::Bytes(data, size);

    const auto labels = content.SaveSlotLabel;
    ReadSlotCaptionsFrom(fuzz::Part(input, 0));
    content.SaveSlotLabel = labels;

    auto work = std::make_unique<StagedGame>(base);
    std::string_view names = fuzz::Part(input, 1);
    auto take = [&names](std::string& name) {
        if (names.empty()) return;
        const std::size_t length = static_cast<unsigned char>(names[0]);
        names.remove_prefix(1);
        name = std::string(names.substr(0, length));
        names.remove_prefix(std::min(length, names.size()));
    };
    for (int slot : kSavedSlots) take(work->game.CombatantName[slot]);
    for (int slot : kSavedSlots)
        for (int e = 0; e < kSpellEntries; ++e) take(work->game.SpellName[slot * 20 + e]);

    const SaveRecordBytes bytes = ComposeSaveRecord(work->Targets());
    auto back = std::make_unique<StagedGame>();
    const RecordCheck check = ReadSaveRecord(bytes.record, &bytes.names, back->Targets());
    if (!check.Accepted()) Broken("record refused:", check.detail);
    if (check.names != NamesFit::kMatches) Broken("names file not matched", "");
    for (int slot : kSavedSlots) {
        const std::string& written = work->game.CombatantName[slot];
        const std::size_t length = static_cast<std::size_t>(work->game.MemberNameLen[slot]);
        if (back->game.CombatantName[slot] != written.substr(0, length))
            Broken("member name of slot", std::to_string(slot));
        for (int e = 0; e < kSpellEntries; ++e) {
            const int at = slot * 20 + e;
            const std::size_t spell = static_cast<std::size_t>(work->game.SpellNameLen[at]);
            if (back->game.SpellName[at] != work->game.SpellName[at].substr(0, spell))
                Broken("spell name", std::to_string(at));
        }
    }

    // The same names file cut short: a sound record all the same.
    const std::string cut = bytes.names.substr(0, bytes.names.size() / 2);
    auto shortened = std::make_unique<StagedGame>();
    const RecordCheck cutCheck = ReadSaveRecord(bytes.record, &cut, shortened->Targets());
    if (!cutCheck.Accepted()) Broken("record refused for a short names file:", cutCheck.detail);
    std::size_t at = 0;
    auto expect = [&](const std::string& name, std::int16_t length, const char* what) {
        const std::string want = cut.substr(std::min(at, cut.size()), static_cast<std::size_t>(length));
        if (name != want) Broken(what, std::to_string(at));
        at += static_cast<std::size_t>(length);
    };
    for (int slot : kSavedSlots) {
        expect(shortened->game.CombatantName[slot], shortened->game.MemberNameLen[slot], "cut member name at");
        for (int e = 0; e < kSpellEntries; ++e)
            expect(shortened->game.SpellName[slot * 20 + e], shortened->game.SpellNameLen[slot * 20 + e],
                   "cut spell name at");
    }
    return 0;
}
