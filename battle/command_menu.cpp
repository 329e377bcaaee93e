/*
 * Draws the command menu for one member and turns a click on it into a hit location, a target or a
 * command. WorkArg names the member; DrawBattleCommandMenu repairs his target and draws,
 * HandleBattleCommandClick stores the choice per member in game and advances WorkArg once a
 * command is complete. Clicks in the lower area go to the bag and spell lists, whose popups finish
 * the command later. Cell positions are shared by drawing and clicking, so labels and click areas
 * move together.
 */
#include "battle/command_menu.h"

#include "battle/battle_items.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/casting.h"
#include "battle/command_entry.h"
#include "common/format.h"
#include "common/text.h"
#include "party/panels.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace battle {

namespace {

using platform::Rgb;

constexpr platform::Color kWhite = Rgb(255, 255, 255);
constexpr platform::Color kLabelColor = Rgb(255, 255, 215);

// The command cells: label position and the strict cell 110 x 20 under it.
struct CommandCell {
    int x, y;
    std::int16_t command;
    const char* label;
};
// The labels are UTF-8 and are converted to code page 932 when drawn. The cell at 220, 360 is left
// out because its command depends on the member; adding it here would make one click match twice.
constexpr CommandCell kCommandCells[] = {
    {0, 340, kCmdFrenzy, "∇暴れ回る"},         {110, 340, kCmdThrust, "∇突き刺す"},
    {220, 340, kCmdNormalBlow, "∇斬りかかる"}, {330, 340, kCmdLightJabs, "∇小刻みに突く"},
    {0, 360, kCmdDefend, "∇身を守る"},         {110, 360, kCmdTalk, "∇話しかける"},
};
// The shared cell: the hero's flight (the companions' battle order joins
// with the companion tactics).
constexpr int kFleeX = 220;
constexpr int kFleeY = 360;
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 20;
// Everything below belongs to the bag and spell lists.
constexpr int kLowerAreaTop = 406;

bool InCell(int x, int y, int cx, int cy) { return Inside(x, cx, cx + kCellWidth) && Inside(y, cy, cy + kCellHeight); }

// Must agree with the two early returns of DrawMemberCommands: a member who is shown no command
// labels must not be able to give a command either.
bool CanAct(int member) { return game.CombatantHP[member] > 0 && game.CombatantCond[kCondSleep][member] < 1; }

// ChosenTarget holds 10 plus the monster's number, while the combatant slot is PartySize plus that
// number. With a party of 3, target 12 is monster 2 in slot 5, and slot 5 turns back into 10 + 5 -
// 3 = 12. A target past MonsterCount or no longer alive becomes 0 first, which the second test
// then replaces. With no monster living it stays 0.
void FixTarget(int w) {
    std::int16_t& chosen = game.ChosenTarget[w];
    if (chosen >= 11 && (chosen > 10 + game.MonsterCount || !Alive(game.PartySize + chosen - 10))) chosen = 0;
    if (chosen < 10) {
        const int s = FirstLivingMonster();
        if (s != 0) chosen = static_cast<std::int16_t>(10 + s - game.PartySize);
    }
}

void DrawShadowed(platform::Surface& dc, int x, int y, platform::Color shadow, const std::string& text) {
    DrawShadowedString(dc, x, y, text, shadow, kWhite);
}

void DrawMemberCommands(platform::Surface& dc, int w) {
    const std::string& name = game.CombatantName[w];
    // Hit points are tested before sleep, so a fallen member who also sleeps gets the line for the
    // fallen.
    if (game.CombatantHP[w] <= 0) {
        dc.SetTextColor(kWhite);
        dc.TextOut(0, 320, name + SJIS("は力が尽き果てて動けない・・・"));
        return;
    }
    if (game.CombatantCond[kCondSleep][w] >= 1) {
        dc.SetTextColor(kWhite);
        dc.TextOut(0, 320, name + SJIS("は深い眠りに落ちている・・・"));
        return;
    }
    dc.SetTextColor(kLabelColor);
    for (const CommandCell& cell : kCommandCells) dc.TextOut(cell.x, cell.y, Utf8ToCp932(cell.label));
    // The shared cell: flight for the whole party for the hero, the battle
    // order for a companion.
    dc.TextOut(kFleeX, kFleeY, w == 1 ? SJIS("∇逃げ出す") : SJIS("∇お前に任せる！"));
    DrawShadowed(dc, 0, 320, Rgb(105, 205, 105), name + SJIS("の行動を決定"));
    const int minute = game.GameClock[kClockMinute];
    game.LineBuffer = FormatNumber(game.GameClock[kClockHour]) + SJIS("：") +
                      (minute == 0 ? std::string("00") : FormatNumber(minute)) + " " +
                      content.WeatherName[game.WeatherNow] + SJIS("　【") +
                      content.AreaName[CurrentParaAttr(kAttrArea)] + SJIS("】");
    DrawShadowed(dc, 200, 320, Rgb(105, 55, 180), game.LineBuffer);
}

// Draws the band for distance d as seen from the member's position, 30 pixels per step and 28
// wide. Position 3 and distance 1 give p = 2 and a left edge of 501; distance 3 gives p = 0 and
// 441.
void DrawBand(platform::Surface& dc, int w, int position, int d, int weapon_class, bool hatched) {
    const int p = position - d;
    const int left = 441 + 30 * p;
    dc.SelectPen(PenOlive);
    dc.SelectBrush(hatched ? BrushPurpleHatch : BrushPurple);
    dc.Rectangle(left, 1, 469 + 30 * p, 319);
    game.TextScratch = FormatNumber(content.RangeModPct[d][weapon_class][kRangeAttack]);
    dc.SetTextColor(kWhite);
    // Centres the figure by its length: three characters start at the left edge, two start 5
    // pixels in. The height follows the member's number, 80 pixels per member.
    dc.TextOut(left + 5 * (3 - static_cast<int>(game.TextScratch.size())), 80 * w - 10, game.TextScratch);
}

void DrawRangeBands(platform::Surface& dc, int w) {
    const int c = content.ItemStat[kItemWeaponClass][WornItem(w, kEquipWeapon)];
    game.CheckValue = static_cast<std::int16_t>(c);
    // Any modifier other than 2 counts as position 3, so only these two positions reach DrawBand.
    const int position = game.BattleMod[kModPosition][w] == 2 ? 2 : 3;
    if (c == 0 || c == 1 || c == 3) {
        DrawBand(dc, w, position, 1, c, false);
        DrawBand(dc, w, position, 2, c, true);
    } else if (c == 2) {
        DrawBand(dc, w, position, 1, c, true);
        // From position 2 a distance of 3 would give p = -1 and a band left of the first one at
        // 441, so it is drawn from position 3 only.
        if (position == 3) DrawBand(dc, w, position, 3, c, true);
        DrawBand(dc, w, position, 2, c, false);
    }
}

// The member whose commands are entered; the first while none is.
int MenuMember() {
    const int w = CommandEntryMember();
    return w != 0 ? w : 1;
}

}  // namespace

// The target is repaired before the battle view is drawn, and the popups come last so that they
// lie over the menu. While a popup is open, tit holds the popup's screen and the whole menu is
// drawn again beneath it.
void DrawBattleCommandMenu(platform::Surface& dc) {
    const int w = MenuMember();
    ClearMessageLog();
    FixTarget(w);
    DrawMemberCommands(dc, w);
    DrawRangeBands(dc, w);
    screen.SelectedMember = static_cast<std::int16_t>(w);
    screen.ScreenStep = kStepBattlePending;
    DrawBattleScreen(dc);
    DrawBattleInventoryView(dc);
    if (screen.tit == kBattleItemPopup) DrawBattleItemPopup(dc);
    if (screen.tit == kBattleSpellPopup) DrawBattleSpellPopup(dc);
}

void HandleBattleCommandClick() {
    const int w = MenuMember();
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    // A click anywhere on the screen passes such a member by.
    if (!CanAct(w)) {
        // A member who cannot act gives no command this turn: his old one is
        // cleared so that it neither speeds him nor guards him.
        game.ActionRecord[kActCommand][w] = kCmdNone;
        NextCommandMember();
    } else if (y <= kLowerAreaTop) {
        // Four strips, one in each monster row, offer the same four locations. A click at 200, 150
        // falls in strip 1 (138 to 158) and location 2 (180 to 260). The strip itself is not
        // stored: the row test below picks the monster from the same click and asks for the
        // repaint.
        for (int band = 0; band <= 3; ++band)
            for (int loc = 1; loc <= 4; ++loc)
                if (Inside(x, 20 + 80 * loc, 100 + 80 * loc) && Inside(y, 58 + 80 * band, 78 + 80 * band))
                    game.HitLocChoice[w] = static_cast<std::int16_t>(loc);
        // Only y is tested, so the whole width of a row picks its monster. A row without a living
        // monster leaves the target unchanged.
        for (int k = 1; k <= kMostMonsters; ++k)
            if (Inside(y, 80 * (k - 1), 80 * k) && k <= game.MonsterCount && Alive(game.PartySize + k)) {
                game.ChosenTarget[w] = static_cast<std::int16_t>(10 + k);
                screen.RepaintWanted = 1;
            }
        for (const CommandCell& cell : kCommandCells)
            if (InCell(x, y, cell.x, cell.y)) {
                game.ActionRecord[kActCommand][w] = cell.command;
                NextCommandMember();
            }
        // The hero's flight is the order of the whole party: slots 1 to 4 all get it, whatever
        // they chose or however many there are. WorkArg then jumps past the last member, so the
        // call at the end closes the entry at once.
        if (w == 1 && InCell(x, y, kFleeX, kFleeY)) {
            for (int m = 1; m <= 4; ++m) game.ActionRecord[kActCommand][m] = kCmdFlee;
            game.WorkArg = static_cast<std::int16_t>(game.PartySize + 1);
            screen.RepaintWanted = 1;
        } else if (InCell(x, y, kFleeX, kFleeY)) {
            game.ActionRecord[kActCommand][w] = kCmdByOrder;
            NextCommandMember();
        }
    } else {
        // The lower area: a bag row opens the item popup for it, a learnt
        // spell the spell target popup.
        if (!ChooseBagRow(w, x, y)) ChooseSpellEntry(w, x, y);
    }
    // Runs after every click, but acts only if a repaint is wanted and WorkArg has gone far
    // enough.
    EndCommandEntryWhenComplete();
}

void DrawBattleHelp(platform::Surface& dc) {
    dc.SelectPen(PenBlue);
    dc.SelectBrush(BrushBlack);
    dc.Rectangle(100, 90, 924, 688);
    static const struct {
        int y, x;
        bool command;
        const char* text;
    } kLines[] = {
        {100, 450, false, "戦闘ヘルプ"},
        {140, 110, false, "選択肢の中から行動を選んでください。"},
        {160, 110, true, "∇暴れ回る"},
        {180, 110, false, "　力の限り暴れ周り、複数の敵を攻撃します。攻撃対象や攻撃箇所を選ぶことはできません。"},
        {200, 110, true, "∇力を込めて突き刺す"},
        {220, 110, false, "　渾身の力を込めて攻撃します。その分、当たりにくくなります。"},
        {240, 110, true, "∇斬りかかる"},
        {260, 110, false, "　オーソドックスな攻撃法です。"},
        {280, 110, true, "∇小刻みに突く"},
        {300, 110, false, "　狙いをすまして慎重に攻撃します。威力は少なくなりますが、命中率は良くなります。"},
        {320, 110, true, "∇身を守る"},
        {340, 110, false, "　敵の攻撃を回避する可能性が高くなります。"},
        {360, 110, true, "∇話しかける"},
        {380, 110, false, "　知能の高いモンスターであれば、交渉をすることが出来るかも知れません。"},
        {400, 110, true, "∇逃げ出す"},
        {420, 110, false, "　味方の敏捷の合計が、敵の敏捷合計を上回れば逃げ出すことができます。"},
        {440, 110, false, "　よって、敏捷の高いモンスターを倒せば、それだけ成功の可能性が高まります。"},
        {460, 110, false, "　パーティに行動不能状態のメンバーがいると、逃走は極めて困難になります。"},
        {500, 110, false, "※モンスターをクリックで攻撃対象(赤色)を変更できます。"},
        {520, 110, false, "※緑色部分をクリックすれば、攻撃箇所を変更することもできます。"},
        {540, 110, false,
         "　攻撃箇所によって、ダメージが増加、敏捷の低下、武器を取り落とす、等の修正が加わることがあります。"},
        {560, 110, false,
         "※画面上部中央に表示されているグラフィックは、メンバーとモンスターの位置関係を表しています。"},
        {580, 110, false,
         "　行動選択中のメンバーが装備している武器で、最も高いダメージと命中率を得られる距離を濃い紫色の"},
        {600, 110, false, "　ラインで示しています。"},
        {620, 110, false, "※魔法とアイテムを使用したい場合は、表示中から選択してください。"},
        {660, 110, false, "※ヘルプが不要な場合は、休憩中の設定でヘルプ表示を【ＯＦＦ】にしてください。"},
    };
    // Each line passes through LineBuffer, so whatever it held before the help page is
    // overwritten.
    for (const auto& line : kLines) {
        dc.SetTextColor(line.command ? Rgb(255, 255, 105) : kWhite);
        game.LineBuffer = Utf8ToCp932(line.text);
        dc.TextOut(line.x, line.y, game.LineBuffer);
    }
}

}  // namespace battle
