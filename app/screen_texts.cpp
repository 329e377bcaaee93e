/*
 * Turns the tab-separated table of page texts into the ScreenTexts pages that the prologue and
 * how-to-play screens draw from. Each line is split into fields and checked from left to right;
 * the first fault in a row is reported with its line number and the row is dropped, while parsing
 * goes on. Pages and problems are both replaced on each parse, so they describe the same input.
 */
#include "app/screen_texts.h"

#include <charconv>

#include "common/text.h"

extern const std::string_view ScreenTextData;

ScreenTextPages ScreenTexts;

namespace {

std::vector<std::string> g_problems;

// Empty parts are kept, so a row ending in a tab still has its empty text field, and empty input
// gives one empty part. The parts are views into text and live no longer than its bytes.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The whole field must be a number in lo..hi: "12x" fails because parsing stops before the end. On
// failure value is left as it was.
bool ParseInt(std::string_view text, int lo, int hi, int& value) {
    int v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    value = v;
    return true;
}

void Problem(int line, const std::string& message) {
    g_problems.push_back("screens.txt:" + std::to_string(line) + ": " + message);
}

}  // namespace

void ParseScreenTexts(std::string_view cp932) {
    ScreenTexts = ScreenTextPages{};
    g_problems.clear();
    bool header_seen = false;
    int number = 0;
    for (std::string_view line : Split(cp932, '\n')) {
        ++number;
        // Allows CRLF line ends; a line holding just the CR then counts as empty.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields = Split(line, '\t');
        if (!header_seen) {
            header_seen = true;
            // A wrong header is reported but still used up, so the rows after it are read as
            // usual.
            if (fields.size() != 5 || fields[0] != "page" || fields[4] != "text")
                Problem(number, "the header must be: page, x, y, colour, text");
            continue;
        }
        if (fields.size() != 5) {
            Problem(number, "a row needs five fields");
            continue;
        }
        std::vector<ScreenTextLine>* page = nullptr;
        const std::string_view name = fields[0];
        int index = 0;
        // The range check keeps the index inside the array: "prologue5" fails here, fails the help
        // test too and ends as an unknown page.
        if (name.starts_with("prologue") && ParseInt(name.substr(8), 1, 4, index)) {
            page = &ScreenTexts.prologue[index];
        } else if (name.starts_with("help") && ParseInt(name.substr(4), 1, 3, index)) {
            page = &ScreenTexts.help[index];
        } else {
            Problem(number, "unknown page");
            continue;
        }
        ScreenTextLine entry;
        if (fields[1] == "centre") {
            entry.x = kCentredLine;
        } else if (!ParseInt(fields[1], 0, 1023, entry.x)) {
            Problem(number, "x must be 0..1023 or centre");
            continue;
        }
        if (!ParseInt(fields[2], 0, 767, entry.y)) {
            Problem(number, "y must be 0..767");
            continue;
        }
        if (fields[3] == "white") {
            entry.color = platform::Rgb(255, 255, 255);
        } else if (fields[3] == "pink") {
            entry.color = platform::Rgb(255, 205, 205);
        } else {
            Problem(number, "colour must be white or pink");
            continue;
        }
        // Copied, since the field is only a view into the caller's bytes.
        entry.text = std::string(fields[4]);
        page->push_back(std::move(entry));
    }
    if (!header_seen) Problem(number, "no header");
}

void LoadScreenTexts() { ParseScreenTexts(ScreenTextData); }

const std::vector<std::string>& ScreenTextProblems() { return g_problems; }
