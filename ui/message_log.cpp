#include "ui/message_log.h"

#include <string>

#include "common/text.h"
#include "ui/drawing.h"
#include "ui/resources.h"

namespace {
// A log line holds 120 bytes of text (the break line of a battle turn fills
// it exactly); a longer text goes on in the next line, cut between two
// characters, so that no word of it is lost at the log's edge.
constexpr std::size_t kLogLineBytes = 120;

void AppendOneLine(const std::string& line) {
    const int last = decltype(screen.LogTag)::Bound();
    if (screen.LogTag[last] != kLogTagEmpty) {
        for (int i = 0; i < last; ++i) {
            game.TextScratch = screen.LogLine[i + 1];
            screen.LogLine[i] = game.TextScratch;
            screen.LogTag[i] = screen.LogTag[i + 1];
        }
        screen.LogLine[last] = line;
        screen.LogTag[last] = screen.NextLogTag;
        return;
    }
    for (int i = 0; i <= last; ++i) {
        if (screen.LogTag[i] == kLogTagEmpty) {
            screen.LogLine[i] = line;
            screen.LogTag[i] = screen.NextLogTag;
            return;
        }
    }
}
}  // namespace

void AppendLogLine() {
    // The formula lines are for debug mode alone: armed (2) still counts as off.
    if (screen.NextLogTag == kLogTagFormula && screen.DebugMode != 1) return;
    std::string rest = game.LineBuffer;
    if (rest.empty()) {
        AppendOneLine(rest);  // an empty line keeps its row in the log
        return;
    }
    do {
        std::string line = CutCp932(rest, kLogLineBytes);
        // A byte that is no whole character cannot be shown: it ends the text.
        if (line.empty()) break;
        rest.erase(0, line.size());
        AppendOneLine(line);
    } while (!rest.empty());
}

void ClearMessageLog() {
    for (int i = 0; i <= decltype(screen.LogTag)::Bound(); ++i) screen.LogTag[i] = kLogTagEmpty;
}

platform::Color LogTagColor(std::int16_t tag) {
    switch (tag) {
        case 1: return platform::Rgb(120, 170, 255);
        case 2: return platform::Rgb(120, 255, 120);
        case 3: return platform::Rgb(160, 160, 160);
        case 4: return platform::Rgb(210, 160, 120);
        case 10: return platform::Rgb(255, 255, 255);
        case 11: return platform::Rgb(205, 205, 205);
        default: return platform::Rgb(255, 60, 60);
    }
}

void DrawMessageLog(platform::Surface& dc) {
    // The panel stays in place whatever the text origin.
    dc.SelectPen(PenBlue);
    dc.SelectBrush(BrushBlack);
    dc.Rectangle(0, 382, 1023, 766);

    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    for (int i = 0; i <= decltype(screen.LogTag)::Bound(); ++i) {
        const std::int16_t tag = screen.LogTag[i];
        if (tag < 1) continue;
        DrawShadowedString(dc, screen.TextOriginX + 5, screen.TextOriginY + 384 + 20 * i, screen.LogLine[i],
                           platform::Rgb(105, 55, 180), LogTagColor(tag));
    }
}
