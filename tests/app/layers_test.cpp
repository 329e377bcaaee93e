// The game's folders include one way, each only from the layers below it
// (app -> save -> debug -> battle -> story -> party -> ui -> content ->
// common, platform beside common), and the files of one folder never include
// each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders each folder may include from (its own always).
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    // Top to bottom; each layer may include every layer after it. Platform
    // stands beside common: it includes common only, and ui and the layers
    // above may include it.
    static const std::vector<std::string> kOrder = {"app",   "save", "debug",   "battle", "story",
                                                    "party", "ui",   "content", "common"};
    static const std::map<std::string, std::set<std::string>> kAllowed = [] {
        std::map<std::string, std::set<std::string>> m;
        for (std::size_t i = 0; i < kOrder.size(); ++i) {
            m[kOrder[i]].insert(kOrder.begin() + static_cast<std::ptrdiff_t>(i) + 1, kOrder.end());
            if (kOrder[i] != "content" && kOrder[i] != "common") m[kOrder[i]].insert("platform");
        }
        m["platform"] = {"common"};
        return m;
    }();
    return kAllowed;
}

struct SourceFile {
    std::string folder;                 // "story"
    std::string path;                   // "story/page.cpp"
    std::string module;                 // "story/page": a header and its source are one module
    std::vector<std::string> includes;  // the project's own includes, as written
};

// A private header (name_impl.h) belongs to the module it serves.
std::string ModuleOf(std::string path) {
    path = path.substr(0, path.rfind('.'));
    const std::string impl = "_impl";
    if (path.size() > impl.size() && path.compare(path.size() - impl.size(), impl.size(), impl) == 0)
        path.resize(path.size() - impl.size());
    return path;
}

// The file named by a line #include "name", or "" for any other line.
std::string QuotedInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const std::size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<SourceFile> ReadSources() {
    std::vector<SourceFile> files;
    const fs::path root = GAME_SOURCE_DIR;
    for (const auto& [folder, allowed] : AllowedIncludes()) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            SourceFile f;
            f.folder = folder;
            f.path = fs::relative(entry.path(), root).generic_string();
            f.module = ModuleOf(f.path);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line))
                if (std::string inc = QuotedInclude(line); !inc.empty()) f.includes.push_back(inc);
            files.push_back(std::move(f));
        }
    }
    return files;
}

TEST(Layers, EveryIncludePointsDown) {
    const std::vector<SourceFile> files = ReadSources();
    ASSERT_GT(files.size(), 100u) << "the game's sources were not found under " << GAME_SOURCE_DIR;
    std::vector<std::string> wrong;
    for (const SourceFile& f : files) {
        const std::set<std::string>& allowed = AllowedIncludes().at(f.folder);
        for (const std::string& inc : f.includes) {
            const std::string folder = inc.substr(0, inc.find('/'));
            if (folder == f.folder || !AllowedIncludes().contains(folder)) continue;  // own folder, or not a layer
            if (!allowed.contains(folder)) wrong.push_back(f.path + " includes " + inc);
        }
    }
    std::ostringstream list;
    for (const std::string& w : wrong) list << "\n  " << w;
    EXPECT_TRUE(wrong.empty()) << "includes against the layers:" << list.str();
}

// The table itself: a layer reaches every layer below it and none above.
TEST(Layers, TheTableFollowsTheLayerOrder) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case kCases[] = {
        {"app", "save", true},          {"save", "debug", true},       {"debug", "battle", true},
        {"battle", "story", true},      {"story", "party", true},      {"party", "ui", true},
        {"ui", "content", true},        {"content", "common", true},   {"app", "common", true},
        {"ui", "platform", true},       {"platform", "common", true},  {"party", "story", false},
        {"story", "battle", false},     {"battle", "debug", false},    {"debug", "save", false},
        {"save", "app", false},         {"ui", "party", false},        {"content", "ui", false},
        {"content", "platform", false}, {"common", "platform", false}, {"platform", "ui", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(AllowedIncludes().at(c.from).contains(c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(Layers, NoFolderIncludesItselfInACircle) {
    const std::vector<SourceFile> files = ReadSources();
    ASSERT_GT(files.size(), 100u);
    // Module graph inside each folder: a module depends on another of the
    // same folder when its header or source includes that one's header.
    std::map<std::string, std::set<std::string>> edges;
    for (const SourceFile& f : files) {
        const std::string dir = f.module.substr(0, f.module.rfind('/'));
        for (const std::string& inc : f.includes) {
            const std::string to = ModuleOf(inc);
            if (to != f.module && to.substr(0, to.rfind('/')) == dir) edges[f.module].insert(to);
        }
    }
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> circles;
    std::function<void(const std::string&)> visit = [&](const std::string& m) {
        state[m] = 1;
        path.push_back(m);
        for (const std::string& next : edges[m]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                circles.push_back(circle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[m] = 2;
    };
    for (const auto& [module, targets] : edges)
        if (state[module] == 0) visit(module);
    std::ostringstream list;
    for (const std::string& c : circles) list << "\n  " << c;
    EXPECT_TRUE(circles.empty()) << "circles of includes:" << list.str();
}

}  // namespace
