// An entry of a how-to-play page: its first line, which begins with `head`
// (「体力：」), and the lines indented under it, as one text.
#pragma once

#include <string>
#include <string_view>

#include "app/screen_texts.h"
#include "common/text.h"

inline std::string HelpEntry(int page, std::string_view head) {
    std::string entry;
    bool in = false;
    for (const ScreenTextLine& line : ScreenTexts.help[page]) {
        const std::string text = Cp932ToUtf8(line.text);
        if (text.rfind(head, 0) == 0) in = true;
        else if (in && line.x <= 120) break;
        if (in) entry += text;
    }
    return entry;
}
