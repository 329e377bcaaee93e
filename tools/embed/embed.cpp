// Build step: turns authored UTF-8 data files into a C++ source that holds
// their text as CP932 bytes, so that the game reads no content file at run
// time. Fails the build when a file is missing or holds a character that
// CP932 cannot represent (the message names the file and line).
//
//   embed OUTPUT.cpp SYMBOL INPUT...
//
// defines `extern const std::string_view SYMBOL;` with the inputs joined in
// the order given, each ending with a line end.
#include <fstream>
#include <iostream>
#include <string>

#include "common/text.h"

namespace {

// Converts one file line by line so that an unrepresentable character is
// reported with its line.
bool ConvertFile(const char* path, std::istream& lines, std::string& cp932) {
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string converted = Utf8ToCp932(line);
        if (Cp932ToUtf8(converted) != line) {
            std::cerr << path << ":" << number << ": text that CP932 cannot hold: " << line << "\n";
            ok = false;
        }
        cp932 += converted;
        cp932 += '\n';
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: embed OUTPUT.cpp SYMBOL INPUT...\n";
        return 2;
    }
    std::string all;
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot read\n";
            return 1;
        }
        ok = ConvertFile(argv[i], in, all) && ok;
    }
    if (!ok) return 1;

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated from the content data files; do not edit.\n#include <string_view>\n\nnamespace {\n"
        << "const unsigned char kBytes[] = {";
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i % 24 == 0) out << "\n";
        out << static_cast<unsigned>(static_cast<unsigned char>(all[i])) << ",";
    }
    out << "0};\n}  // namespace\n\nextern const std::string_view " << argv[2] << ";\n"
        << "const std::string_view " << argv[2] << "(reinterpret_cast<const char*>(kBytes), " << all.size() << ");\n";
    return out ? 0 : 1;
}
