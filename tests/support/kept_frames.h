// Comparing a drawn frame with a picture kept in the repository. With
// TINQUILL_UPDATE_FRAMES=1 in the environment the kept picture is written
// anew instead of compared.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace kept_frames {

inline bool Updating() {
    const char* update = std::getenv("TINQUILL_UPDATE_FRAMES");
    return update != nullptr && std::string(update) == "1";
}

// Reads an 8-bit PNG into 0x00RRGGBB pixels; false on failure.
inline bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (std::uint32_t{buffer[3 * i]} << 16) | (std::uint32_t{buffer[3 * i + 1]} << 8) | buffer[3 * i + 2];
    return true;
}

// Success when `frame` equals the kept picture pixel for pixel (or, while
// updating, when the picture was written). On a difference the frame is
// written to the test's temporary folder as `name`_actual.png.
inline ::testing::AssertionResult MatchesKeptFrame(const platform::Surface& frame, const std::filesystem::path& kept,
                                                   const std::string& name) {
    if (Updating()) {
        std::filesystem::create_directories(kept.parent_path());
        if (platform::SaveSurfacePng(frame, kept.string())) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cannot write " << kept;
    }
    int width = 0, height = 0;
    std::vector<std::uint32_t> expected;
    if (!ReadPng(kept.string(), width, height, expected))
        return ::testing::AssertionFailure() << "cannot read " << kept;
    if (width != frame.Width() || height != frame.Height())
        return ::testing::AssertionFailure() << kept << " is " << width << " x " << height;
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (frame.PixelAt(x, y) != expected[static_cast<std::size_t>(y) * width + x]) ++differing;
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string actual = ::testing::TempDir() + name + "_actual.png";
    platform::SaveSurfacePng(frame, actual);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << kept << "; the frame was written to "
                                         << actual;
}

}  // namespace kept_frames
