#include "debug/debug_menu.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/counts.h"
#include "content/readers.h"
#include "debug/debug_pages.h"
#include "party/items.h"
#include "party/members.h"
#include "party/record.h"
#include "party/spells.h"
#include "story/world_status_line.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

using debug_page::kLightCyan;
using debug_page::kPaleGreen;
using debug_page::kRed;
using debug_page::kWhite;
using debug_page::Text;

using debug_menu::Effect;
using debug_menu::Entry;
using debug_menu::Hit;
using debug_menu::kRowHeight;
using debug_menu::Label;

namespace {

// An open side of a region: no click reaches past it.
constexpr int kOpenLow = -1;
constexpr int kOpenHigh = 1 << 20;

// The columns of the menu.
constexpr int kLeftLabelX = 220;
constexpr int kMiddleX = 420;
constexpr int kRightX = 700;

// The rune rows: row k has its top at y 180 + 20k; rows 22 to 26 are drawn
// but take no click. Four buttons of 50 pixels from x 100: two that teach
// (one target, all), two under "↓モンスター用" that make every monster cast.
constexpr int kRuneRowsDrawn = 26;
constexpr int kLastTeachableRune = kLastRune;
constexpr int kRuneRowTop = 180;
constexpr int kFirstButtonX = 100;
constexpr int kButtonWidth = 50;
constexpr int kMonsterButtonX = 200;
constexpr int RuneRowY(int rune) { return kRuneRowTop + kRowHeight * rune; }

// The digit rows: ten full-width digits from x 450, 23 pixels apart; the
// clicks from x 428 to 679 give the digits 0 to 9.
constexpr int kDigitsX = 450;
constexpr int kDigitWidth = 23;
constexpr int kDigitRowLeft = 427;
constexpr int kDigitRowRight = 680;
constexpr int kFirstJumpDigitY = 180;
constexpr int kFirstGrantDigitY = 280;

// The weather row: one 50-pixel cell per weather, x 0 to 299.
constexpr int kWeatherCell = 50;

constexpr int kMemberSlots = 4;  // "slots 1 to 4": the four member slots, in the party or not
constexpr int kFullParty = 5;

void Change() { screen.RepaintWanted = 1; }
void Leave() { OpenScreen(kParagraph); }

// A raise adds to a 16-bit value and stops at the ends of its range.
void Raise(std::int16_t &value, int by) { value = Clamp16(static_cast<long long>(value) + by); }

void Toggle(std::int16_t &value) { value = value == 0 ? 1 : 0; }

int PartyEnd() { return game.PartySize < kFullParty ? game.PartySize : kFullParty; }

// --- The actions, each for the click at (x, y) inside its region. ---

void AddMember(int, int) {
    if (game.PartySize >= kFullParty) return;  // no slot for a sixth member: nothing happens
    ++game.PartySize;
    if (game.PartySize == 2) SetUpSecondMember();
    if (game.PartySize == 3) SetUpThirdMember();
    if (game.PartySize == 4) SetUpFourthMember();
    Leave();
}

void Strengthen(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) {
        game.CombatantHP[m] = 100;
        game.CombatantMaxHP[m] = 100;
        Raise(game.CombatantBaseStr[m], 14);
        Raise(game.CombatantBaseInt[m], 14);
        Raise(game.CombatantMP[m], 20);
        Raise(game.CombatantMaxMP[m], 20);
        Raise(game.CombatantBaseAgi[m], 24);
    }
    game.PartySize = kMemberSlots;
    Leave();
}

void ToggleEnemySeal(int, int) {
    Toggle(game.EnemySeal);
    Leave();
}

// Curses every item in the party's bags; an empty row stays empty.
void CurseAll(int, int) {
    for (int m = 1; m <= PartyEnd(); ++m)
        for (int r = 0; r < kBagRows; ++r)
            if (game.Inventory[kInvItem][r][m] != 0) game.Inventory[kInvCursed][r][m] = 1;
    Leave();
}

void ToggleStatusAilment(int, int) {
    Toggle(game.DebugStatusAilment);
    Leave();
}

void ToggleWeatherDrift(int, int) {
    Toggle(game.WeatherDrifts);
    Leave();
}

void SetWeather(int x, int) {
    game.WeatherNow = static_cast<std::int16_t>(1 + x / kWeatherCell);
    Change();
}

void TeachSpell(int rune, int button) {
    game.ComposedSpellName = RuneTextAt(2, rune) + RuneTextAt(1, button);
    game.ShopPick = static_cast<std::int16_t>(button);
    game.ComposeRune = static_cast<std::int16_t>(rune);
    LearnSpell();
    Leave();
}

// A monster button picks the rune every monster casts; a click on the mark
// of the rune already picked (it stands where that row's buttons were)
// switches the monsters back to their own spells.
void PickMonsterSpell(int rune, int button) {
    if (game.DebugMonsterSpell[1] == rune) {
        game.DebugMonsterSpell[1] = 0;
        game.DebugMonsterSpell[2] = 0;
    } else {
        game.DebugMonsterSpell[1] = static_cast<std::int16_t>(rune);
        game.DebugMonsterSpell[2] = static_cast<std::int16_t>(button - 2);
    }
    Change();
}

// The button (1 to 4) and the rune of a click in the rune rows; 0 for a
// click on the border of two buttons or two rows.
int ButtonAt(int x) {
    for (int b = 1; b <= 4; ++b)
        if (Inside(x, kFirstButtonX + kButtonWidth * (b - 1), kFirstButtonX + kButtonWidth * b)) return b;
    return 0;
}
int RuneAt(int y) {
    for (int k = 1; k <= kLastTeachableRune; ++k)
        if (Inside(y, RuneRowY(k), RuneRowY(k) + kRowHeight)) return k;
    return 0;
}

void TeachButtons(int x, int y) {
    const int button = ButtonAt(x);
    const int rune = RuneAt(y);
    if (button != 0 && rune != 0) TeachSpell(rune, button);
}
void MonsterButtons(int x, int y) {
    const int button = ButtonAt(x);
    const int rune = RuneAt(y);
    if (button != 0 && rune != 0) PickMonsterSpell(rune, button);
}

void NormalMode(int, int) {
    screen.DebugMode = 0;
    Leave();
}

// The entries of the list pages open them at page 0 in view 0.
void OpenList(ScreenId page) {
    game.ListView = 0;
    game.DebugListPage = 0;
    OpenScreen(page);
}
void OpenItemTable(int, int) { OpenList(kItemTable); }
void OpenParagraphManager(int, int) { OpenList(kParagraphManager); }
void OpenMonsterList(int, int) { OpenList(kMonsterList); }
void OpenMonsterListByArea(int, int) { OpenList(kMonsterListByArea); }
void OpenLevelTable(int, int) { OpenScreen(kLevelTable); }
void OpenFlagCheck(int, int) { OpenScreen(kFlagCheck); }

template <int kAmount>
void AddExperience(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) Raise(game.MemberExp[m], kAmount);
    Leave();
}

template <int kCoins>
void GiveGold(int, int) {
    game.WorkValue = kGoldCoins;
    game.WorkValue2 = kCoins;
    ObtainItem();
    Leave();
}

void RaiseAgility(int, int) {
    for (int m = 1; m <= PartyEnd(); ++m) Raise(game.CombatantBaseAgi[m], 20);
    Leave();
}
void ZeroAgility(int, int) {
    for (int m = 1; m <= PartyEnd(); ++m) game.CombatantBaseAgi[m] = 0;
    Leave();
}

void HealAll(int, int) {
    for (int m = 1; m <= PartyEnd(); ++m) game.CombatantHP[m] = game.CombatantMaxHP[m];
    Leave();
}

void RaiseLuck(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) Raise(game.MemberSheet[kSheetLuck][m], 255);
    Leave();
}

void RaiseStrength(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) Raise(game.CombatantBaseStr[m], 14);
    Leave();
}

void RaiseIntelligence(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) Raise(game.CombatantBaseInt[m], 14);
    Leave();
}

void RaiseHitPoints(int, int) {
    for (int m = 1; m <= PartyEnd(); ++m) {
        Raise(game.CombatantMaxHP[m], 34);
        game.CombatantHP[m] = game.CombatantMaxHP[m];
    }
    Leave();
}

// Six fresh marks of the hit effects seen at hit location 1 of monster type 1.
void RandomHitMarks(int, int) {
    for (int k = 1; k <= 6; ++k) game.HitEffectSeen[k][1][1] = FloorToInt(2.0 * GenerateRandomFraction());
    Leave();
}

void RaiseMagic(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) {
        Raise(game.CombatantMP[m], 20);
        Raise(game.CombatantMaxMP[m], 20);
    }
    Leave();
}

void SetHungerAndFatigue(std::int16_t value) {
    for (int m = 1; m <= kMemberSlots; ++m) {
        game.CombatantHunger[m] = value;
        game.CombatantFatigue[m] = value;
    }
    Leave();
}
void FullAndTired(int, int) { SetHungerAndFatigue(1000); }
void HungryAndRested(int, int) { SetHungerAndFatigue(0); }

template <int kBy>
void ChangeKnowledge(int, int) {
    for (int m = 1; m <= kMemberSlots; ++m) Raise(game.MemberSheet[kSheetKnowledge][m], kBy);
    Leave();
}

// The digit of a click in a digit row, 0 to 9.
std::int16_t DigitAt(int x) { return static_cast<std::int16_t>((x - kDigitsX) / kDigitWidth); }

void SetJumpDigit(int x, int y) {
    game.DebugValueEdit[kJumpThousands + (y - kFirstJumpDigitY) / kRowHeight] = DigitAt(x);
    Change();
}
void SetGrantDigit(int x, int y) {
    game.DebugValueEdit[kGrantHundreds + (y - kFirstGrantDigitY) / kRowHeight] = DigitAt(x);
    Change();
}

// The number the chosen digits first..last make, the first the highest.
int DigitsValue(int first, int last) {
    int number = 0;
    for (int d = first; d <= last; ++d) number = 10 * number + game.DebugValueEdit[d];
    return number;
}

// Whether the story has paragraph `number`: paragraph 0 owns record 0 (the
// prologue's); any other number reading record 0 has none.
bool HasRecord(int number) {
    return decltype(content.gopr)::InRange(0, number) && (number == 0 || content.gopr[number] != 0);
}

// The shown paragraph becomes the one the four digits name, from its first
// page; its entry does not run. A number the story has no paragraph for is
// refused and the menu stays: the page would show the prologue's record under
// a number no body, choice or save knows (a save made there cannot be loaded).
void Jump(int, int) {
    const int number = DigitsValue(kJumpThousands, kJumpUnits);
    if (!HasRecord(number)) return;
    game.pr = static_cast<std::int16_t>(number);
    game.prpage = 0;
    Leave();
}

// One piece of the item the three digits name (a number without an item
// gives nothing).
void Grant(int, int) {
    game.WorkValue = static_cast<std::int16_t>(DigitsValue(kGrantHundreds, kGrantUnits));
    game.WorkValue2 = 1;
    game.ItemQuiet = 0;
    ObtainItem();
    Leave();
}

void BackToTheStory(int, int) { Leave(); }
void QuitConfirmation(int, int) { OpenScreen(kQuitConfirmation); }

// --- Drawing what the entries' labels do not say. ---

// A UTF-8 label in the font's encoding, converted once.
const std::string &Cp932Of(const char *utf8) {
    static std::map<const char *, std::string> converted;
    auto it = converted.find(utf8);
    if (it == converted.end()) it = converted.emplace(utf8, Utf8ToCp932(utf8)).first;
    return it->second;
}

const std::string &DigitRow() { return SJIS("０　１　２　３　４　５　６　７　８　９"); }

void DrawRuneRows(platform::Surface &dc) {
    const int picked = game.DebugMonsterSpell[1];
    for (int k = 1; k <= kRuneRowsDrawn; ++k) {
        const int y = RuneRowY(k);
        Text(dc, 40, y, kWhite, RuneTextAt(2, k));
        dc.TextOut(kFirstButtonX, y, SJIS("【ＥＳ】"));
        dc.TextOut(kFirstButtonX + kButtonWidth, y, SJIS("【ＡＬ】"));
        if (k != picked) {
            dc.TextOut(kMonsterButtonX, y, SJIS("【ＥＳ】"));
            dc.TextOut(kMonsterButtonX + kButtonWidth, y, SJIS("【ＡＬ】"));
        }
    }
    if (picked > 0) {
        game.TextScratch = SJIS("⇒Ｍ使用") + FormatNumber(game.DebugMonsterSpell[2]) + SJIS("！");
        Text(dc, kLeftLabelX, RuneRowY(picked), kRed, game.TextScratch);
        dc.SetTextColor(kWhite);
    }
}

void DrawDigitRow(platform::Surface &dc, int y, int field) {
    Text(dc, kDigitsX, y, kWhite, DigitRow());
    game.TextScratch = FormatNumber(game.DebugValueEdit[field]);
    Text(dc, kMiddleX, y, kLightCyan, game.TextScratch);
}

void DrawJumpDigits(platform::Surface &dc) {
    for (int d = kJumpThousands; d <= kJumpUnits; ++d)
        DrawDigitRow(dc, kFirstJumpDigitY + kRowHeight * (d - kJumpThousands), d);
}

void DrawGrantDigits(platform::Surface &dc) {
    for (int d = kGrantHundreds; d <= kGrantUnits; ++d)
        DrawDigitRow(dc, kFirstGrantDigitY + kRowHeight * (d - kGrantHundreds), d);
}

void DrawParagraphCount(platform::Surface &dc) {
    game.TextScratch = FormatNumberWidth(content.ParaRecordCount, 4);
    Text(dc, 560, 80, kWhite, game.TextScratch);
}

void DrawHitMarks(platform::Surface &dc) {
    for (int k = 1; k <= 6; ++k) {
        game.TextScratch = FormatNumber(game.HitEffectSeen[k][1][1]);
        Text(dc, 700 + 20 * k, 400, kWhite, game.TextScratch);
    }
}

// --- The entries. ---

const Entry kEntries[] = {
    // The left column.
    {kLeftLabelX, 40, {"▼全て呪い"}, {{{kOpenLow, kMiddleX, CurseAll, kParagraph, Effect::kCurseAll}}}},
    {kLeftLabelX,
     60,
     {"▼ステータス通常", &game.DebugStatusAilment, "▼ステータス異常", kWhite, kRed},
     {{{kOpenLow, kMiddleX, ToggleStatusAilment, kParagraph, Effect::kToggleStatusAilment}}}},
    {kLeftLabelX,
     80,
     {"▼天候の変化（ＯＦＦ）", &game.WeatherDrifts, "▼天候の変化（ＯＮ）"},
     {{{kOpenLow, kMiddleX, ToggleWeatherDrift, kParagraph, Effect::kToggleWeatherDrift}}}},
    {0,
     100,
     {"【快晴】【晴れ】【曇り】【小雨】【大雨】【雷雨】"},
     {{{kOpenLow, 6 * kWeatherCell, SetWeather, kDebugMenu, Effect::kSetWeather}}}},
    {kLeftLabelX, 120, {"▼最強にする"}, {{{kOpenLow, kMiddleX, Strengthen, kParagraph, Effect::kStrengthen}}}},
    {kLeftLabelX,
     140,
     {"▼敵の封印（ＯＦＦ）", &game.EnemySeal, "▼敵の封印（ＯＮ）"},
     {{{kOpenLow, kMiddleX, ToggleEnemySeal, kParagraph, Effect::kToggleEnemySeal}}}},
    {kLeftLabelX,
     160,
     {"▼フラッグの確認"},
     {{{kOpenLow, kMiddleX, OpenFlagCheck, kFlagCheck, Effect::kOpenFlagCheck}}}},
    {kMonsterButtonX, 180, {"↓モンスター用"}},
    // The rune rows: rows 1 to 21 take clicks, all are drawn.
    {kFirstButtonX,
     RuneRowY(1),
     {},
     {{{kFirstButtonX, kMonsterButtonX, TeachButtons, kParagraph, Effect::kTeachSpell},
       {kMonsterButtonX, kMonsterButtonX + 2 * kButtonWidth, MonsterButtons, kDebugMenu, Effect::kPickMonsterSpell}}},
     kLastTeachableRune,
     DrawRuneRows},
    // The middle column.
    {kMiddleX, 80, {"▼総パラグラフ数"}, {}, 1, DrawParagraphCount},
    {kMiddleX, 140, {"▼メンバーの追加"}, {{{kMiddleX, kRightX, AddMember, kParagraph, Effect::kAddMember}}}},
    {kMiddleX,
     160,
     {"▼経験値【＋１００】【＋１０００】"},
     {{{kMiddleX, 560, AddExperience<100>, kParagraph, Effect::kAddExperience100},
       {560, kRightX, AddExperience<1000>, kParagraph, Effect::kAddExperience1000}}}},
    {kDigitsX,
     kFirstJumpDigitY,
     {},
     {{{kDigitRowLeft, kDigitRowRight, SetJumpDigit, kDebugMenu, Effect::kSetJumpDigit}}},
     kJumpUnits - kJumpThousands + 1,
     DrawJumpDigits},
    {kMiddleX, 260, {"⇒ＧＯ"}, {{{kMiddleX, kRightX, Jump, kParagraph, Effect::kJump}}}},
    {kDigitsX,
     kFirstGrantDigitY,
     {},
     {{{kDigitRowLeft, kDigitRowRight, SetGrantDigit, kDebugMenu, Effect::kSetGrantDigit}}},
     kGrantUnits - kGrantHundreds + 1,
     DrawGrantDigits},
    {kMiddleX, 340, {"⇒ＧＥＴ"}, {{{kMiddleX, kRightX, Grant, kParagraph, Effect::kGrant}}}},
    // The right column.
    {kRightX, 60, {"▼ノーマルモード"}, {{{kRightX, kOpenHigh, NormalMode, kParagraph, Effect::kNormalMode}}}},
    {kRightX, 80, {"▼アイテム管理"}, {{{kRightX, kOpenHigh, OpenItemTable, kItemTable, Effect::kOpenItemTable}}}},
    {kRightX,
     100,
     {"▼パラグラフ管理"},
     {{{kRightX, kOpenHigh, OpenParagraphManager, kParagraphManager, Effect::kOpenParagraphManager}}}},
    {kRightX, 120, {"▼魔物一覧表"}, {{{kRightX, kOpenHigh, OpenMonsterList, kMonsterList, Effect::kOpenMonsterList}}}},
    {kRightX,
     140,
     {"▼魔物一覧表（場所）"},
     {{{kRightX, kOpenHigh, OpenMonsterListByArea, kMonsterListByArea, Effect::kOpenMonsterListByArea}}}},
    {kRightX, 160, {"▼体力全快"}, {{{kRightX, kOpenHigh, HealAll, kParagraph, Effect::kHealAll}}}},
    {kRightX,
     180,
     {"▼金貨の上昇【＋１００枚】【＋１０００枚】"},
     {{{kRightX, 900, GiveGold<100>, kParagraph, Effect::kGiveGold100},
       {900, kOpenHigh, GiveGold<1000>, kParagraph, Effect::kGiveGold1000}}}},
    {kRightX, 200, {"▼運勢の上昇"}, {{{kRightX, kOpenHigh, RaiseLuck, kParagraph, Effect::kRaiseLuck}}}},
    {kRightX, 220, {"▼魔力の上昇"}, {{{kRightX, kOpenHigh, RaiseMagic, kParagraph, Effect::kRaiseMagic}}}},
    {kRightX, 240, {"▼ＬＶＭＡＸ表"}, {{{kRightX, kOpenHigh, OpenLevelTable, kLevelTable, Effect::kOpenLevelTable}}}},
    {kRightX, 260, {"▼満腹・疲労ＭＡＸ"}, {{{kRightX, kOpenHigh, FullAndTired, kParagraph, Effect::kFullAndTired}}}},
    {kRightX,
     280,
     {"▼空腹・疲労ＭＩＮ"},
     {{{kRightX, kOpenHigh, HungryAndRested, kParagraph, Effect::kHungryAndRested}}}},
    // Raised left of x 820, set to zero from it.
    {kRightX,
     300,
     {"▼敏捷の上昇／ゼロ"},
     {{{kRightX, 820, RaiseAgility, kParagraph, Effect::kRaiseAgility},
       {819, kOpenHigh, ZeroAgility, kParagraph, Effect::kZeroAgility}}}},
    {kRightX, 320, {"▼腕力の上昇"}, {{{kRightX, kOpenHigh, RaiseStrength, kParagraph, Effect::kRaiseStrength}}}},
    {kRightX, 340, {"▼知性の上昇"}, {{{kRightX, 850, RaiseIntelligence, kParagraph, Effect::kRaiseIntelligence}}}},
    {kRightX, 360, {"▼体力の上昇"}, {{{kRightX, kOpenHigh, RaiseHitPoints, kParagraph, Effect::kRaiseHitPoints}}}},
    {kRightX,
     380,
     {"▼ＭＲＣをランダムセット"},
     {{{kRightX, kOpenHigh, RandomHitMarks, kParagraph, Effect::kRandomHitMarks}}},
     1,
     DrawHitMarks},
    {850,
     340,
     {"▼知識【＋】【－】"},
     {{{850, 940, ChangeKnowledge<5>, kParagraph, Effect::kRaiseKnowledge},
       {940, 980, ChangeKnowledge<-5>, kParagraph, Effect::kLowerKnowledge}}}},
    // Leaving: back to the story, or the question before quitting (no label).
    {380,
     540,
     {"▼冒険に戻る", nullptr, nullptr, kPaleGreen},
     {{{380, kOpenHigh, BackToTheStory, kParagraph, Effect::kBackToTheStory}}}},
    {380, 560, {}, {{{380, kOpenHigh, QuitConfirmation, kQuitConfirmation, Effect::kQuitConfirmation}}}},
};

bool InRows(const Entry &e, int y) {
    for (int k = 0; k < e.rows; ++k)
        if (Inside(y, e.y + kRowHeight * k, e.y + kRowHeight * (k + 1))) return true;
    return false;
}

}  // namespace

std::span<const Entry> debug_menu::Entries() { return kEntries; }

void DrawDebugMenu(platform::Surface &dc) {
    for (const Entry &e : kEntries) {
        const Label &l = e.label;
        if (l.text != nullptr) {
            const bool set = l.flag != nullptr && *l.flag != 0;
            Text(dc, e.x, e.y, set ? l.setColour : l.colour, Cp932Of(set ? l.whenSet : l.text));
        }
        if (e.draw != nullptr) e.draw(dc);
    }
}

void HandleDebugMenuClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    for (const Entry &e : kEntries) {
        if (!InRows(e, y)) continue;
        for (const Hit &h : e.hits)
            if (h.action != nullptr && Inside(x, h.left, h.right)) h.action(x, y);
    }
}

void PaintDebugMenu(platform::Surface &dc) {
    DrawStatusLine(dc);
    DrawDebugMenu(dc);
}
