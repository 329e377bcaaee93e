#include "story/choices.h"

#include <string>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "story/page.h"

bool ChoiceLeadsSomewhere(int c, int rec) {
    const int target = content.ChoiceTarget[c][rec];
    if (target <= 0 || target > decltype(content.gopr)::Bound()) return false;
    // Paragraph 0 owns record 0; any other number reading record 0 has none.
    return content.gopr[target] != 0;
}

namespace {

int SlotX(int c) { return screen.TextOriginX + (c <= 5 ? 0 : 480); }
int SlotY(int c) { return screen.TextOriginY + 280 + 20 * ((c - 1) % 5); }

// Labels exist for choices 1 to 8 of each record.
std::string ChoiceLabelOf(int c, int rec) {
    if (c > 8) return std::string();
    return content.ChoiceLabel[rec * 8 + c - 1];
}

}  // namespace

void DrawChoiceList(platform::Surface& dc) {
    game.ChoiceMenu[PickUpChoice] = 100;
    if (game.PageState != -1) {
        DrawStoryText(dc, screen.TextOriginX, screen.TextOriginY + 280, SJIS("∇ 続く"));
        return;
    }

    const int rec = content.gopr[game.pr];
    const bool restAllowed = PageOffersRestAndPickUp(rec);

    // Settled for the whole record before any slot is drawn; 0 without choices.
    int count = 0;
    for (int c = 1; c <= 10; ++c)
        if (ChoiceLeadsSomewhere(c, rec)) count = c;
    game.ChoiceMenu[ChoiceCount] = static_cast<std::int16_t>(count);
    // The list drawn last is what the click matches: no rest or pick-up entry
    // from an earlier paragraph survives when this one does not offer it.
    game.ChoiceMenu[RestChoice] = 100;
    game.ChoiceMenu[PickUpChoice] = 100;

    const int floorItem = game.FloorItem[1][rec];
    const bool itemLies = floorItem > 0;
    for (int c = 1; c <= 10; ++c) {
        const int x = SlotX(c);
        const int y = SlotY(c);
        if (ChoiceLeadsSomewhere(c, rec)) {
            DrawStoryText(dc, x, y, SJIS("∇"));
            DrawStoryText(dc, x + 26, y, ChoiceLabelOf(c, rec));
        } else if (restAllowed) {
            if (c == count + 1 && itemLies) {
                game.ChoiceMenu[PickUpChoice] = static_cast<std::int16_t>(c);
                game.TextScratch = SJIS("∇ 落ちている") + ItemName(floorItem) + SJIS("を拾う");
                DrawStoryText(dc, x, y, game.TextScratch);
            } else if ((c == count + 1 && !itemLies) || (c == count + 2 && itemLies)) {
                game.ChoiceMenu[RestChoice] = static_cast<std::int16_t>(c);
                DrawStoryText(dc, x, y, SJIS("∇ 休憩する"));
            }
        } else {
            game.ChoiceMenu[PickUpChoice] = 100;
            game.ChoiceMenu[RestChoice] = 100;
        }
    }

    if (screen.DebugMode == 1)
        DrawStoryText(dc, screen.TextOriginX + 920, screen.TextOriginY + 280, SJIS("∇ デバッグ"));
}
