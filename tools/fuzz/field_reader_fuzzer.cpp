// Fuzz target: the field reader of the game's text records (the captions
// file and the older records are read through it).
//
// The input is written to a file and read field by field through a file
// number until the file ends; the first byte picks, bit by bit, whether each
// field is read as a game integer, a real or a text.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/fileio.h"
#include "tools/fuzz/fuzz_entry.h"

FUZZ_ENTRY(FuzzFieldReader) {
    static const std::string path = "/tmp/field_reader_fuzz_" + std::to_string(::getpid()) + ".txt";
    const std::string_view input = fuzz::Bytes(data, size);
    const unsigned kinds = input.empty() ? 0u : static_cast<unsigned char>(input[0]);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    OpenFileNumber(path, kFileRead, 1);
    std::int16_t a = 0, b = 0;
    double real = 0;
    std::string text;
    for (int round = 0; round < 256; ++round) {
        const unsigned k = (kinds >> (round % 8)) & 3u;
        int stored = 0;
        if (k == 0) stored = ReadFieldsFromFileNumber(1, {a, b});
        else if (k == 1) stored = ReadFieldsFromFileNumber(1, {real, a});
        else if (k == 2) stored = ReadFieldsFromFileNumber(1, {text});
        else stored = ReadFieldsFromFileNumber(1, {text, real, b});
        if (stored == 0) break;
    }
    CloseFileNumber(1);
    (void)ConvertTextToNumber(input);
    std::remove(path.c_str());
    return 0;
}
