#include "party/screens.h"

#include "party/hand_over.h"
#include "party/item_commands.h"
#include "party/item_use.h"
#include "party/spells.h"
#include "ui/shared_screens.h"

namespace {

// The item and spell screens over the paragraph screen, each with its paint
// and its click; a result screen's click returns to the paragraph screen.
constexpr ScreenRow kPartyRows[] = {
    {kItemUse, &PaintItemUse, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kSpellCast, &PaintSpellCast, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kItemPopup, &PaintItemPopup, &HandleItemPopupClick, ScreenLayout::kStory},
    {kSpellPopup, &PaintSpellPopup, &HandleSpellPopupClick, ScreenLayout::kStory},
    {kDiscard, &PaintDiscard, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kQuantitySelector, &PaintQuantityBar, &HandleQuantityBarClick, ScreenLayout::kStory},
    {kItemExamination, &PaintExamination, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kHandOverMessage, &PaintHandOverMessage, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kHandOverRefused, &PaintItemRefusal, &ClickReturnToParagraph, ScreenLayout::kStory},
    {kCursedItem, &PaintCursedNotice, &ClickReturnToParagraph, ScreenLayout::kStory},
    // The pick-up's paint leaves a message pause, whose click the title's row takes.
    {kPickUp, &PaintPickUp, &ClickReturnToParagraph, ScreenLayout::kStory},
};

}  // namespace

std::span<const ScreenRow> PartyScreenRows() { return kPartyRows; }
