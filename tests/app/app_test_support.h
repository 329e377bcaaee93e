// Helpers of the shell's tests: the fonts and drawing objects, a recording
// surface, and lookups in what a surface recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "ui/resources.h"

namespace app_test {

// Makes the fonts and the fixed drawing objects once per test program.
inline void EnsureDrawingResources() {
    static bool ready = [] {
        std::string error;
        if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
        CreateDrawingResources();
        return true;
    }();
    (void)ready;
}

// A 1024 x 768 surface that records, in the state a paint leaves it in.
struct RecordingFrame {
    platform::Surface dc{1024, 768};
    platform::Recording rec;
    RecordingFrame() {
        EnsureDrawingResources();
        dc.SetRecording(&rec);
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SetTextColor(platform::Rgb(255, 255, 255));
        dc.SelectFont(FontBody);
    }
    // The texts drawn, as UTF-8.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& t : rec.texts) out.push_back(Cp932ToUtf8(t.bytes));
        return out;
    }
    // The first text drawn whose UTF-8 form equals `utf8`; nullptr if none.
    const platform::RecordedText* Find(const std::string& utf8) const {
        for (const auto& t : rec.texts)
            if (Cp932ToUtf8(t.bytes) == utf8) return &t;
        return nullptr;
    }
};

}  // namespace app_test
