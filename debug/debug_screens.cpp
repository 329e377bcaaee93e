/*
 * Ties each debug screen's id to the function that paints it and the one that takes its clicks, as
 * a constant table.
 */
#include "debug/debug_screens.h"

#include "debug/debug_menu.h"
#include "debug/flag_check.h"
#include "debug/item_table.h"
#include "debug/level_table.h"
#include "debug/monster_lists.h"
#include "debug/paragraph_manager.h"

namespace {

// The two monster lists share one click handler, so a change to it reaches both screens.
constexpr ScreenRow kDebugRows[] = {
    {kFlagCheck, DrawFlagCheckPage, HandleFlagCheckClick, ScreenLayout::kFullPage},
    {kLevelTable, DrawLevelTable, HandleLevelTableClick, ScreenLayout::kFullPage},
    {kMonsterListByArea, DrawMonsterListByArea, HandleMonsterListClick, ScreenLayout::kFullPage},
    {kMonsterList, DrawMonsterList, HandleMonsterListClick, ScreenLayout::kFullPage},
    {kParagraphManager, DrawParagraphManager, HandleParagraphManagerClick, ScreenLayout::kFullPage},
    {kItemTable, DrawItemDebugTable, HandleItemTableClick, ScreenLayout::kFullPage},
    {kDebugMenu, PaintDebugMenu, HandleDebugMenuClick, ScreenLayout::kFullPage},
};

}  // namespace

// The span refers to the static array, which outlives every caller.
std::span<const ScreenRow> DebugScreenRows() { return kDebugRows; }
