// Fuzz target: the picture reader (Windows BMP files of any extension).
//
// The input is written to a file and loaded as a paragraph's picture would
// be: a picture is either refused or held whole within the game's largest
// picture size, never allocated from a forged header first.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bitmap.h"
#include "tools/fuzz/fuzz_entry.h"

FUZZ_ENTRY(FuzzPictureHeader) {
    static const std::string path = "/tmp/picture_header_fuzz_" + std::to_string(::getpid()) + ".gdt";
    const std::string_view input = fuzz::Bytes(data, size);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    if (const auto picture = platform::LoadPicture(path)) {
        if (picture->Width() <= 0 || picture->Height() <= 0 || picture->Width() > platform::kMaxPictureWidth ||
            picture->Height() > platform::kMaxPictureHeight)
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
