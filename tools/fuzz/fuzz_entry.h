// The entry of a fuzz target. In the fuzz build (GAME_FUZZ_ENGINE) it is
// libFuzzer's LLVMFuzzerTestOneInput, one target per program; in the test
// build it is a plain function of its own name, so that one test replays
// every target's seed corpus through the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef GAME_FUZZ_ENGINE
#define FUZZ_ENTRY(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define FUZZ_ENTRY(name) int name(const std::uint8_t* data, std::size_t size)
#endif

// The entries, as the test build names them.
int FuzzSaveRecord(const std::uint8_t* data, std::size_t size);
int FuzzNamesAndCaptions(const std::uint8_t* data, std::size_t size);
int FuzzFieldReader(const std::uint8_t* data, std::size_t size);
int FuzzContentData(const std::uint8_t* data, std::size_t size);
int FuzzParagraphData(const std::uint8_t* data, std::size_t size);
int FuzzPictureHeader(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Several inputs packed into one: the parts are separated by the two bytes
// FF FE (which no text file of the game holds). Part `index` of `input`, or
// `fallback` when the input has fewer parts.
inline std::string_view Part(std::string_view input, int index, std::string_view fallback = {}) {
    for (int i = 0; i < index; ++i) {
        const std::size_t mark = input.find("\xff\xfe");
        if (mark == std::string_view::npos) return fallback;
        input.remove_prefix(mark + 2);
    }
    return input.substr(0, input.find("\xff\xfe"));
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
