// The story's reachability check as a command: loads the game's content,
// checks the story from a new game (see reach.h) and prints the report. The
// exit code is 1 when there is a finding.
//
//   reachcheck [--flag F ...]
//
// --flag lists, for each value of the flag, where it is given and under what,
// and which bodies test it (for a writer who wants to know what a page's
// gate waits for).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/content.h"
#include "tools/reach/reach.h"

int main(int argc, char** argv) {
    reach::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--flag" && i + 1 < argc) {
            options.describeFlags.push_back(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: reachcheck [--flag F ...]\n");
            return 2;
        }
    }
    LoadGameContent();
    const reach::Report report = reach::Check(options);
    std::fputs(reach::FormatReport(report).c_str(), stdout);
    return report.findings.empty() ? 0 : 1;
}
