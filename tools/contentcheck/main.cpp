// contentcheck: loads the game's content and runs every content rule;
// prints each rule's targets, current values and differences, and exits
// with 1 when any rule finds a difference.
//
//   contentcheck [--differences]   (print only the differences of each rule)
#include <cstring>
#include <iostream>

#include "content/content.h"
#include "tools/contentcheck/contentcheck.h"

int main(int argc, char** argv) {
    bool onlyDifferences = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--differences") == 0) {
            onlyDifferences = true;
        } else {
            std::cerr << "usage: contentcheck [--differences]\n";
            return 2;
        }
    }
    contentcheck::ReportProgress("loading the content");
    LoadGameContent();
    contentcheck::ReportProgress("running the rules");
    const int differences = contentcheck::RunRules(std::cout, onlyDifferences);
    return differences == 0 ? 0 : 1;
}
