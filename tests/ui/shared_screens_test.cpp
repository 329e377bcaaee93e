// The click cases that screens of several subsystems share, and the
// confirmation question under the rest screen.
#include "ui/shared_screens.h"

#include <gtest/gtest.h>

#include "common/state.h"
#include "common/text.h"
#include "platform/surface.h"
#include "ui/screen_ids.h"

namespace {

// The handlers take no arguments and read the click from screen, so the position is stored first.
// RepaintWanted is cleared so that a 1 afterwards can only come from this click.
void ClickAt(int y, void (*click)()) {
    screen.ClickX = 500;
    screen.ClickY = static_cast<std::int16_t>(y);
    screen.RepaintWanted = 0;
    click();
}

TEST(SharedClickTest, ReturnToTheParagraphOrRepaint) {
    ResetGameState();
    screen.tit = kItemUse;
    ClickAt(300, ClickReturnToParagraph);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(screen.RepaintWanted, 1);
    screen.tit = kBattleAction;
    ClickAt(300, ClickRepaint);
    EXPECT_EQ(screen.tit, kBattleAction);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

// The cases start from kSave and kLoad, not the confirmation ids, because painting the question
// has already moved tit on. Of the heights tried only 630 keeps the screen; 620 and 640, where the
// two answers are drawn, both fall back to kRest.
TEST(SharedClickTest, SaveAndLoadConfirmationsAnswerOnTheExecuteRowOnly) {
    ResetGameState();
    struct Case {
        std::int16_t tit;
        int y;
        std::int16_t after;
    } cases[] = {{kSave, 630, kSave}, {kLoad, 630, kLoad}, {kSave, 620, kRest},
                 {kLoad, 640, kRest}, {kSave, 650, kRest}, {kLoad, 100, kRest}};
    for (const auto& c : cases) {
        // Set again for each case, since a declined click leaves kRest behind.
        screen.tit = c.tit;
        ClickAt(c.y, HandleConfirmationClick);
        EXPECT_EQ(screen.tit, c.after) << c.tit << " at " << c.y;
        EXPECT_EQ(screen.RepaintWanted, 1);
        EXPECT_EQ(screen.QuitRequested, 0);
    }
}

// The declining click goes first: ClickAt does not clear QuitRequested, so a 1 from the execute
// row would still be there at the check for 0.
TEST(SharedClickTest, QuitConfirmationAsksTheShellToQuitFromItsRowOnly) {
    ResetGameState();
    screen.tit = kQuitConfirmation;
    ClickAt(650, HandleConfirmationClick);
    EXPECT_EQ(screen.tit, kRest);
    EXPECT_EQ(screen.QuitRequested, 0);
    screen.tit = kQuitConfirmation;
    ClickAt(630, HandleConfirmationClick);
    EXPECT_EQ(screen.QuitRequested, 1);
}

// SaveSlot carries the state between the clicks: the first turns 0 into 100 and stays on kVictory,
// the second finds 100 and opens kLoot. A reset between them would break the sequence.
TEST(SharedClickTest, VictoryOpensTheLootOnTheSecondClick) {
    ResetGameState();
    screen.SaveSlot = 0;  // as the battle set-up leaves it
    screen.tit = kVictory;
    ClickAt(10, HandleVictoryClick);
    EXPECT_EQ(screen.tit, kVictory);
    EXPECT_EQ(screen.SaveSlot, 100);
    ClickAt(10, HandleVictoryClick);
    EXPECT_EQ(screen.tit, kLoot);
    EXPECT_EQ(screen.RepaintWanted, 1);
}

// Drawing itself changes tit for save and load, while the quit question keeps its own id.
TEST(SharedPaintTest, ConfirmationScreensHandOverAndAsk) {
    struct Case {
        std::int16_t tit;
        std::int16_t after;
        const char* question;
    } cases[] = {{kSaveConfirmation, kSave, "冒険の記録 2 に書き込みます"},
                 {kLoadConfirmation, kLoad, "記録 2 を読み込みます"},
                 {kQuitConfirmation, kQuitConfirmation, "冒険を終了します。"}};
    for (const auto& c : cases) {
        ResetGameState();
        // Slot 2 is the number expected inside the save and load questions.
        screen.SaveSlot = 2;
        screen.tit = c.tit;
        platform::Surface dc{1024, 768};
        platform::Recording rec;
        dc.SetRecording(&rec);
        DrawConfirmationLines(dc);
        EXPECT_EQ(screen.tit, c.after);
        // Recorded texts are CP932 bytes, so each is converted before the comparison with the
        // UTF-8 literal; the whole text must match.
        auto find = [&](const char* utf8) -> const platform::RecordedText* {
            for (const auto& t : rec.texts)
                if (Cp932ToUtf8(t.bytes) == utf8) return &t;
            return nullptr;
        };
        const auto* question = find(c.question);
        // ASSERT rather than EXPECT, as the pointer is dereferenced next.
        ASSERT_NE(question, nullptr) << c.question;
        EXPECT_EQ(question->x, 380);
        EXPECT_EQ(question->y, 600);
        ASSERT_NE(find("⇒実行"), nullptr);
        EXPECT_EQ(find("⇒実行")->y, 620);
        ASSERT_NE(find("⇒取り止め"), nullptr);
        EXPECT_EQ(find("⇒取り止め")->y, 640);
    }
}

}  // namespace
