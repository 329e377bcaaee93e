/*
 * Carries out the use of one item outside battle and tells its result on the scene. The bag row is
 * checked first; a counter scene in the current paragraph then takes precedence over whatever the
 * item would do elsewhere. Otherwise the item's kind picks the verb and the effect, and the piece
 * may be used up. Effects share LineBuffer and ResultRow, so each sets its row before drawing.
 * Stats and the info panel are refreshed even when the use was refused.
 */
#include "party/item_use.h"

#include <string>

#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/counter.h"
#include "party/item_effects.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "party/panels.h"
#include "party/record.h"
#include "party/result_line.h"
#include "party/story_view.h"
#include "party/upkeep.h"
#include "ui/screen_ids.h"

namespace {

// Stored in ClickedChoice, together with ParaEventsDone = 0, to arm the entry of the paragraph a
// counter scene leads to.
constexpr int kArmedEntry = 100;

enum class UseKind { kPlain, kMap, kPotion, kFood, kHook, kPractice };

struct ItemVerb {
    int item;
    UseKind kind;
    const char* verb;
};

// The items with a verb of their own; every verb begins with a blank.
constexpr ItemVerb kItemVerbs[] = {
    {1, UseKind::kMap, " を読んだ。"},
    {9, UseKind::kPotion, " を飲んだ。"},
    {30, UseKind::kFood, " を食べた。"},
    {31, UseKind::kFood, " を食べた。"},
    {32, UseKind::kFood, " を食べた。"},
    {33, UseKind::kFood, " を食べた。"},
    {55, UseKind::kFood, " を食べた。"},
    {41, UseKind::kHook, " をかざした。"},
    {56, UseKind::kHook, " を床に向かって放り投げた。鍋は床に落ち、ものすごい音をたてる。"},
};

// The order of the tests decides. Item 41 has story hooks too, but its table row comes first and
// supplies its own verb. A weapon named by a hook follows the story instead of being practised
// with. Practice returns an empty verb because the caller builds that sentence itself.
ItemVerb VerbOf(int item) {
    for (const ItemVerb& v : kItemVerbs)
        if (v.item == item) return v;
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (hook.item == item) return {item, UseKind::kHook, " を使った。"};
    if (IsItemNumber(item) && content.ItemEquipSlot[item] == 1) return {item, UseKind::kPractice, ""};
    return {item, UseKind::kPlain, " を使った。"};
}

const CounterScene* CounterSceneAt(int pr) {
    for (const CounterScene& scene : kCounterScenes)
        if (scene.at == pr) return &scene;
    return nullptr;
}

// Item 19 used in paragraph 228 sets pr to 235 and StoryFlag[28] to 1, then moves the party by (0,
// 1). Without a matching row nothing changes.
void ApplyStoryHooks(int item) {
    for (const ItemStoryHook& hook : kItemStoryHooks) {
        if (hook.item != item || hook.at != game.pr) continue;
        game.pr = hook.to;
        if (hook.flag != 0) game.StoryFlag[hook.flag] = hook.flag_value;
        if (hook.moves) partyStoryView.move_party_on_map(hook.dx, hook.dy);
        // Stop here: pr already holds the new paragraph, and later rows would be compared with
        // that one.
        return;
    }
}

// ItemStat columns 1, 2 and 9 make an item used up, whatever the use did;
// gold coins are money, not a thing to use: a coin "used" outside a counter
// scene is kept (its missile power is for throwing in battle).
void UseUp(int member, int row, int item) {
    if (item == kGoldCoins) return;
    if (content.ItemStat[kItemMissilePower][item] == 0 && content.ItemStat[kItemHealing][item] == 0 &&
        content.ItemStat[kItemFood][item] == 0)
        return;
    game.Inventory[kInvCount][row][member] = Wrap16(static_cast<long long>(game.Inventory[kInvCount][row][member]) - 1);
    // The last piece takes the row with it: a count of 1 drops to 0 and the row is cleared, while
    // 3 just becomes 2.
    if (game.Inventory[kInvCount][row][member] <= 0) ClearInventoryRow(member, row);
}

}  // namespace

void UseItemOutsideBattle(platform::Surface& dc) {
    const int member = screen.SelectedMember;
    const int row = game.ItemRow;
    const int item = game.ItemInUse;
    screen.ResultRow = 1;
    // Drawn before the item's sentence is begun, since the status line reuses LineBuffer.
    partyStoryView.draw_status_line(dc);

    // The use belongs to the click on "∇使う": the row must still hold the item.
    const bool in_place = member >= 1 && IsSlot(member) && row >= 0 && row < kBagRows && item > 0 &&
                          IsItemNumber(item) && game.Inventory[kInvItem][row][member] == item;
    if (in_place) {
        game.LineBuffer = game.CombatantName[member] + SJIS("は ") + ItemName(item);
        if (const CounterScene* scene = CounterSceneAt(game.pr)) {
            game.LineBuffer += scene->points ? SJIS(" を指差した。") : SJIS(" をカウンターに置いた。");
            DrawResultLine(dc, game.LineBuffer);
            PlaceItemOnCounter(member, row, item);
            game.pr = scene->to;
            // These two fields arm the paragraph entry; a story hook changes pr without touching
            // them.
            game.ClickedChoice = kArmedEntry;
            game.ParaEventsDone = 0;
        } else {
            const ItemVerb verb = VerbOf(item);
            if (verb.kind == UseKind::kPractice) {
                const int weapon_class = content.ItemStat[kItemWeaponClass][item];
                // The class is also an index: 1 to 3 select MemberSheet fields 3 to 5, so class 2
                // raises field 4. Other values must not reach the sheet.
                const bool trains = weapon_class >= 1 && weapon_class <= 3;
                if (trains)
                    game.MemberSheet[weapon_class + 2][member] =
                        Wrap16(static_cast<long long>(game.MemberSheet[weapon_class + 2][member]) + 1);
                game.LineBuffer += SJIS(" を手にして素振りを行い、") +
                                   (trains ? content.WeaponTypeName[weapon_class] : std::string()) +
                                   SJIS("の習熟度が上昇した。");
            } else {
                // The verb table holds plain UTF-8 text, while LineBuffer is in code page 932.
                game.LineBuffer += Utf8ToCp932(verb.verb);
            }
            DrawResultLine(dc, game.LineBuffer);

            switch (verb.kind) {
                case UseKind::kMap: screen.tit = kMapReading; break;
                case UseKind::kPotion:
                    // Row 1 already shows the use itself, so healing goes to row 2 and satiety to
                    // row 3.
                    screen.ResultRow = 2;
                    ApplyHealingItem(dc, member, item);
                    screen.ResultRow = 3;
                    ApplyFoodItem(dc, member, item);
                    break;
                case UseKind::kFood:
                    screen.ResultRow = 2;
                    ApplyFoodItem(dc, member, item);
                    break;
                case UseKind::kHook: ApplyStoryHooks(item); break;
                default:
                    if (item == kGoldCoins) {
                        screen.ResultRow = 2;
                        DrawResultLine(dc, SJIS("金貨は支払いに使うもので、ここでは何も起こらなかった。"));
                    }
                    break;
            }
            // Only this branch uses the item up; one placed on a counter skips it.
            UseUp(member, row, item);
        }
    }
    // Healing and food were added without a cap; this clamps them before the panel shows the
    // values.
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    DrawInfoPanel(dc);
}

void PaintItemUse(platform::Surface& dc) {
    // Must come first: it paints the scene on which the use draws its lines.
    BeginTimedResultScreen(dc);
    UseItemOutsideBattle(dc);
}
