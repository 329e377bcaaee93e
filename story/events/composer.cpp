// The spell composer: at the temple and at the magic shop a spell is put
// together from an element rune and a direction, shown, and learnt by the
// member selected in the party panel; the temple also gives the third
// companion a healing spell.
//
// The code grows over several paragraph entries in ComposedSpellName and
// never past the 39 bytes a spell name holds (cut between characters). The
// learning report always reaches the log, whatever an earlier quiet item
// call left in ItemQuiet.
#include <string>

#include "common/state.h"
#include "common/text.h"
#include "party/record.h"
#include "party/spells.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

// RuneText rows: the rune codes and the direction codes.
constexpr int kRuneCodeRow = 4;
constexpr int kDirectionRow = 3;

void AppendToSpellName(const std::string& code) {
    game.ComposedSpellName = CutCp932(game.ComposedSpellName + code, kSpellNameBytes);
}

// LearnSpell for SelectedMember, reported in the log, then the pause.
void LearnComposedSpell() {
    game.ItemQuiet = 0;
    LearnSpell();
    OpenMessagePause();
}

// Paragraphs 302 and 320: a new composition.
void ResetComposition(const EventBody&, platform::Surface&) { game.ComposedSpellName.clear(); }

// A rune paragraph (args: the rune).
void ChooseRune(const EventBody& row, platform::Surface&) {
    game.ComposeRune = row.args[0];
    AppendToSpellName(RuneTextAt(kRuneCodeRow, row.args[0]));
}

// Paragraphs 311 and 330: the direction from the choice taken (1 one target,
// 2 all; any other leaves the code as it is), then the announcement.
void ChooseDirection(const EventBody&, platform::Surface& dc) {
    const int choice = game.ClickedChoice;
    if (choice == 1 || choice == 2) {
        game.ShopPick = static_cast<std::int16_t>(choice);
        AppendToSpellName(RuneTextAt(kDirectionRow, choice));
    }
    game.LineBuffer = SJIS("完成する魔法は「") + game.ComposedSpellName + SJIS("」です。");
    DrawEventTextLine(dc);
}

// Paragraphs 312 and 331.
void LearnAtTheEnd(const EventBody&, platform::Surface&) { LearnComposedSpell(); }

// Paragraph 269: the third companion is given the life rune's single-target
// spell.
void GiveHealingSpell(const EventBody&, platform::Surface&) {
    constexpr int kLifeRune = 4;
    screen.SelectedMember = 3;
    game.ComposeRune = kLifeRune;
    game.ComposedSpellName.clear();
    AppendToSpellName(RuneTextAt(kRuneCodeRow, kLifeRune) + RuneTextAt(kDirectionRow, 1));
    game.ShopPick = 1;
    LearnComposedSpell();
}

constexpr EventBody kComposerBodies[] = {
    {269, GiveHealingSpell, {}, {}}, {302, ResetComposition, {}, {}}, {303, ChooseRune, {4}, {}},
    {304, ChooseRune, {5}, {}},      {305, ChooseRune, {6}, {}},      {306, ChooseRune, {8}, {}},
    {307, ChooseRune, {11}, {}},     {308, ChooseRune, {12}, {}},     {309, ChooseRune, {15}, {}},
    {310, ChooseRune, {16}, {}},     {311, ChooseDirection, {}, {}},  {312, LearnAtTheEnd, {}, {}},
    {320, ResetComposition, {}, {}}, {322, ChooseRune, {1}, {}},      {323, ChooseRune, {2}, {}},
    {324, ChooseRune, {3}, {}},      {325, ChooseRune, {7}, {}},      {326, ChooseRune, {9}, {}},
    {327, ChooseRune, {10}, {}},     {328, ChooseRune, {13}, {}},     {329, ChooseRune, {14}, {}},
    {330, ChooseDirection, {}, {}},  {331, LearnAtTheEnd, {}, {}},
};

}  // namespace

std::span<const EventBody> ComposerBodies() { return kComposerBodies; }

int ComposerRuneAt(int paragraph) {
    for (const EventBody& row : kComposerBodies)
        if (row.key == paragraph && row.run == ChooseRune) return row.args[0];
    return 0;
}
