/*
 * Binds the paragraph and map reading screens to their paint and click handlers, with the layout
 * each one uses.
 */
#include "story/screens.h"

#include "story/paragraph_screen.h"
#include "story/world_route_map.h"

namespace {

constexpr ScreenRow kStoryRows[] = {
    {kParagraph, PaintParagraphScreen, HandleParagraphScreenClick, ScreenLayout::kStory},
    {kMapReading, DrawMapViewScreen, HandleMapViewClick, ScreenLayout::kFullPage},
};

}  // namespace

std::span<const ScreenRow> StoryScreenRows() { return kStoryRows; }
