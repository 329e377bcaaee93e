/*
 * Draws the camp menu and turns clicks on it into changes of the game. Drawing and click handling
 * each hold their own pixel positions, so a row moved in one must be moved in the other too.
 * Settings, battle orders, gold and rest take effect at once, while saving, loading, sleeping and
 * leaving only set screen.tit to the screen that follows. The handlers here ask for a repaint
 * after a change, and the next drawing shows the result along with any notice left in
 * RestScreenNotice.
 */
#include "save/rest_screen.h"

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "debug/debug_mode.h"
#include "save/save_game.h"
#include "story/world_rest.h"
#include "ui/music_record.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

const platform::Color kHeading = platform::Rgb(185, 255, 205);
const platform::Color kWhite = platform::Rgb(255, 255, 255);
const platform::Color kSettingGrey = platform::Rgb(85, 85, 85);
const platform::Color kOrderGrey = platform::Rgb(105, 105, 105);
const platform::Color kWarning = platform::Rgb(255, 55, 55);

// The battle-order grid: six rows of 20 pixels per companion from y 200,
// right of x 600; slot 3's block stands 40 pixels further right.
constexpr int kGridLeft = 600;
// Row 1 of slot 2 is drawn at 120 * 2 + 20 * 1 - 60 = 200, which is where the click arithmetic
// starts counting.
constexpr int kGridTop = 200;
constexpr int kOrderRow = 20;
constexpr int kOrders = 6;

void Text(platform::Surface& dc, int x, int y, platform::Color colour, const std::string& text) {
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text);
}

platform::Color Chosen(bool chosen) { return chosen ? kWhite : kSettingGrey; }

std::string SlotDigit(int slot) { return slot == 1 ? SJIS("１") : slot == 2 ? SJIS("２") : SJIS("３"); }

void DrawMenu(platform::Surface& dc) {
    Text(dc, 420, 120, kWhite, SJIS("－　休憩中　－"));
    Text(dc, 130, 180, kHeading, SJIS("▼金貨を集める"));
    Text(dc, 130, 200, kHeading, SJIS("▼休憩する"));
    Text(dc, 150, 220, kWhite, SJIS("【３０分】"));
    Text(dc, 210, 220, kWhite, SJIS("【１時間】"));
    Text(dc, 270, 220, kWhite, SJIS("【２時間】"));
    Text(dc, 130, 240, kHeading, SJIS("▼睡眠を取る"));
    Text(dc, 240, 240, kWarning, SJIS("（要注意！！）"));
    Text(dc, 130, 260, kHeading, SJIS("▼冒険を記録する"));
    for (int slot = 1; slot <= 3; ++slot)
        Text(dc, 130, 260 + 20 * slot, kWhite, SJIS("　【冒険の記録") + SlotDigit(slot) + SJIS("】"));
    Text(dc, 130, 340, kHeading, SJIS("▼冒険を再開する"));
    for (int slot = 1; slot <= 3; ++slot)
        Text(dc, 130, 340 + 20 * slot, kWhite,
             SJIS("　【冒険の記録") + SlotDigit(slot) + SJIS("：") + content.SaveSlotLabel[slot] + SJIS("】"));
    Text(dc, 130, 420, kHeading, SJIS("▼設定"));
    Text(dc, 130, 440, kWhite, SJIS("　表示速度"));
    Text(dc, 230, 440, Chosen(screen.DisplaySpeed == 3), SJIS("【　ＳＬＯＷ　】"));
    Text(dc, 330, 440, Chosen(screen.DisplaySpeed == 2), SJIS("【ＮＯＲＭＡＬ】"));
    Text(dc, 430, 440, Chosen(screen.DisplaySpeed == 1), SJIS("【　ＦＡＳＴ　】"));
    Text(dc, 130, 460, kWhite, SJIS("　挿絵の自動表示"));
    Text(dc, 300, 460, Chosen(screen.AutoIllustration == 1), SJIS("【ＯＮ】"));
    Text(dc, 350, 460, Chosen(screen.AutoIllustration == 0), SJIS("【ＯＦＦ】"));
    Text(dc, 130, 480, kWhite, SJIS("　ヘルプの自動表示"));
    Text(dc, 300, 480, Chosen(screen.AutoHelp == 1), SJIS("【ＯＮ】"));
    Text(dc, 350, 480, Chosen(screen.AutoHelp == 0), SJIS("【ＯＦＦ】"));
    Text(dc, 130, 540, kHeading, SJIS("▼冒険に戻る"));
    Text(dc, 130, 560, kHeading, SJIS("▼冒険を終える"));
}

// The companions in the party: slots 2 to PartySize (the guest included).
int LastGridSlot() { return std::min<int>(game.PartySize, 5); }

void DrawBattleOrders(platform::Surface& dc) {
    for (int slot = 2; slot <= LastGridSlot(); ++slot) {
        // Only the drawing shifts slot 3; HandleBattleOrderClick finds the slot from y alone.
        const int a = slot == 3 ? 40 : 0;
        Text(dc, kGridLeft + a, 120 * slot - 40, kHeading, game.CombatantName[slot]);
        for (int order = 1; order <= kOrders; ++order)
            Text(dc, 700 + a, 120 * slot + kOrderRow * order - 60,
                 game.MemberTactic[slot] == order ? kWhite : kOrderGrey, content.TacticName[order]);
    }
}

void DrawNotice(platform::Surface& dc) {
    switch (game.RestScreenNotice) {
        case kNoticeDamagedRecord: Text(dc, 380, 620, kWhite, SJIS("記録データが壊れています！！")); break;
        case 2:
            game.LineBuffer = SJIS("休憩を取り、疲労が回復したようだ。");
            Text(dc, 380, 620, kWhite, game.LineBuffer);
            break;
        case kNoticeSaveFailed:
            Text(dc, 380, 620, kWhite, SJIS("記録の書き込みに失敗しました。以前の記録は残っています。"));
            break;
        case kNoticeNoRecord: Text(dc, 380, 620, kWhite, SJIS("この記録には、まだ何も書き込まれていません。")); break;
        default: break;
    }
    // Cleared whatever the value was, so the next repaint no longer shows the notice.
    game.RestScreenNotice = 0;
}

void Change() { screen.RepaintWanted = 1; }

// The battle-order grid takes a click only inside the drawn block of a
// companion in the party; row n of the grid is order n % 6 + 1 of slot n / 6 + 2.
bool HandleBattleOrderClick(int x, int y) {
    if (x <= kGridLeft || y <= kGridTop) return false;
    // For y 345, n is 145 / 20 = 7, so the slot is 7 / 6 + 2 = 3 and the order 7 - 6 + 1 = 2, the
    // row drawn at y 340.
    const int n = (y - kGridTop) / kOrderRow;
    const int slot = n / kOrders + 2;
    // Also keeps MemberTactic from being indexed past slot 5 by a click low on the screen. With
    // PartySize 1 the last slot is 1, so every row is refused.
    if (slot > LastGridSlot()) return false;
    game.MemberTactic[slot] = static_cast<std::int16_t>(n - kOrders * (slot - 2) + 1);
    Change();
    return true;
}

// The slot's caption is left alone: it changes only when the save is
// carried out (a cancelled save leaves every caption as it was).
void ChooseSaveSlot(int slot) {
    screen.SaveSlot = static_cast<std::int16_t>(slot);
    // SaveGame finds its slot by comparing this name with RecordFileName of slots 1 to 3; any
    // other name makes the save fail with a notice.
    game.SaveFileName = RecordFileName(slot);
    screen.tit = kSaveConfirmation;
    Change();
}

void ChooseLoadSlot(int slot) {
    screen.SaveSlot = static_cast<std::int16_t>(slot);
    screen.LoadFromTitle = 0;
    game.SaveFileName = RecordFileName(slot);
    screen.tit = kLoadConfirmation;
    Change();
}

void Rest(int ticks) {
    // Set before RestParty, which is handed no duration.
    game.RestTicks = static_cast<std::int16_t>(ticks);
    RestParty();
    Change();
}

void SetDisplaySpeed(int speed) {
    // Stored first, because ApplyDisplaySpeed is not given the speed as an argument.
    screen.DisplaySpeed = static_cast<std::int16_t>(speed);
    ApplyDisplaySpeed();
    Change();
}

void SetOption(std::int16_t& option, int value) {
    option = static_cast<std::int16_t>(value);
    Change();
}

}  // namespace

void DrawRestScreen(platform::Surface& dc) {
    // The request is cleared once used, so later repaints do not record the track again.
    if (game.RestMusicState == 1) {
        RecordTrack(Track::kRest);
        game.RestMusicState = 0;
    }
    // Read before DrawMenu, which prints the captions. Under a confirmation screen.tit differs,
    // and the labels in memory stay as they are.
    if (screen.tit == kRest) ReadSlotCaptions();
    DrawMenu(dc);
    DrawBattleOrders(dc);
    DrawNotice(dc);
    // The rows leave their last colour set in dc; whatever is drawn next starts from white.
    dc.SetTextColor(kWhite);
}

void HandleRestScreenClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    // Holds the composed caption only until a save or load row puts a file name in its place, so
    // it has to come before the rows are tested.
    game.SaveFileName = ComposeSlotCaption();
    if (HandleDebugGestureClick()) return;
    // The load rows below have no right edge: without this return a click at (700, 365), order 3
    // of slot 3, would open the load confirmation of slot 1 as well.
    if (HandleBattleOrderClick(x, y)) return;

    if (Inside(x, 130, 330) && Inside(y, 180, 200)) {
        PoolPartyGold();
        Change();
    }
    if (Inside(y, 220, 240)) {
        // Going by the menu's labels a tick is ten minutes: 30 minutes is 3, one hour 6 and two
        // hours 12.
        if (Inside(x, 150, 210)) Rest(3);
        if (Inside(x, 210, 270)) Rest(6);
        if (Inside(x, 270, 330)) Rest(12);
    }
    if (Inside(x, 130, 330) && Inside(y, 240, 260)) {
        game.RestTicks = 0;
        screen.tit = kSleep;
        Change();
    }
    for (int slot = 1; slot <= 3; ++slot) {
        // Save row 2 covers y 300 to 320 and load row 2 y 380 to 400, matching the text DrawMenu
        // puts at 300 and 380.
        if (Inside(x, 130, 450) && Inside(y, 260 + 20 * slot, 280 + 20 * slot)) ChooseSaveSlot(slot);
        if (x > 130 && Inside(y, 340 + 20 * slot, 360 + 20 * slot)) ChooseLoadSlot(slot);
    }
    if (Inside(y, 440, 460)) {
        // The slower the display, the larger the value; DrawMenu compares the same numbers to pick
        // the white label.
        if (Inside(x, 230, 330)) SetDisplaySpeed(3);
        if (Inside(x, 330, 430)) SetDisplaySpeed(2);
        if (Inside(x, 430, 530)) SetDisplaySpeed(1);
    }
    if (Inside(y, 460, 480)) {
        // The two areas meet at x 340 although the second label starts at 350, so the gap between
        // them counts as off.
        if (Inside(x, 300, 340)) SetOption(screen.AutoIllustration, 1);
        if (Inside(x, 340, 400)) SetOption(screen.AutoIllustration, 0);
    }
    if (Inside(y, 480, 500)) {
        if (Inside(x, 300, 340)) SetOption(screen.AutoHelp, 1);
        if (Inside(x, 340, 400)) SetOption(screen.AutoHelp, 0);
    }
    if (x > 130 && Inside(y, 540, 560)) {
        screen.tit = kParagraph;
        game.RestMusicState = 100;
        Change();
    }
    if (x > 130 && Inside(y, 560, 580)) {
        screen.tit = kQuitConfirmation;
        Change();
    }
}
