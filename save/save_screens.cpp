#include "save/save_screens.h"

#include "common/state.h"
#include "save/rest_screen.h"
#include "save/save_game.h"
#include "story/world_rest.h"
#include "story/world_status_line.h"
#include "ui/shared_screens.h"

namespace {

// The step armed by the confirming click, taken once: a paint that the
// window system asks for, or any later one, neither saves nor loads.
bool TakeArmedStep() {
    const bool armed = screen.FileStepArmed == 1;
    screen.FileStepArmed = 0;
    return armed;
}

constexpr ScreenRow kSaveRows[] = {
    {kRest, PaintRestScreen, HandleRestScreenClick, ScreenLayout::kFullPage},
    {kSaveConfirmation, PaintConfirmation, nullptr, ScreenLayout::kFullPage},
    {kLoadConfirmation, PaintConfirmation, nullptr, ScreenLayout::kFullPage},
    {kSave, PaintSaveStep, HandleConfirmationClick, ScreenLayout::kFullPage},
    {kLoad, PaintLoadStep, HandleConfirmationClick, ScreenLayout::kFullPage},
    {kQuitConfirmation, PaintConfirmation, HandleConfirmationClick, ScreenLayout::kFullPage},
    {kSleep, RunSleep, ClickRepaint, ScreenLayout::kFullPage},
};

}  // namespace

std::span<const ScreenRow> SaveScreenRows() { return kSaveRows; }

void PaintRestScreen(platform::Surface& dc) {
    DrawStatusLine(dc);
    DrawRestScreen(dc);
}

void PaintConfirmation(platform::Surface& dc) {
    PaintRestScreen(dc);
    DrawConfirmationLines(dc);
}

void PaintSaveStep(platform::Surface& dc) {
    if (!TakeArmedStep()) {
        PaintConfirmation(dc);
        return;
    }
    // The caption of the moment and place of the save: the question and the
    // save move neither the clock nor the party, so it is the one of the
    // click on the save row.
    SaveGameWithCaption(ComposeSlotCaption());
    PaintRestScreen(dc);
}

void PaintLoadStep(platform::Surface& dc) {
    if (!TakeArmedStep()) {
        PaintConfirmation(dc);
        return;
    }
    const LoadOrigin origin = screen.LoadFromTitle == 1 ? LoadOrigin::kTitle : LoadOrigin::kGameInPlay;
    screen.LoadFromTitle = 0;
    const RecordCheck check = LoadGame(origin);
    PaintRestScreen(dc);
    if (check.Accepted()) {
        game.RestMusicState = 100;
        game.ClickedChoice = 100;
        game.EncounterCooldown = 2;
    } else if (origin == LoadOrigin::kTitle) {
        // The new game's opening page, shown without its entry as after the prologue.
        game.RestMusicState = 100;
        game.ClickedChoice = 0;
    }
    // A load from the rest screen that could not be carried out leaves the game in play untouched.
}
