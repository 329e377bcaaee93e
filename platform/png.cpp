/*
 * Writes a surface to disk through libpng as an 8-bit RGB PNG, one converted row at a time, and
 * reports failure as false.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/surface.h"

namespace platform {

bool SaveSurfacePng(const Surface& surface, const std::string& path) {
    // Checked before fopen, whose "wb" would empty an existing file; PNG allows no zero width or
    // height.
    if (surface.Width() <= 0 || surface.Height() <= 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    // Built before setjmp, so that a jump back skips no destructor. Three bytes per pixel: a width
    // of 640 gives 1920, the last pixel filling 1917 to 1919.
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    // libpng reports errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        // The file may hold only part of an image by now.
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* src = surface.Pixels() + static_cast<std::size_t>(y) * surface.Width();
        for (int x = 0; x < surface.Width(); ++x) {
            row[3 * x] = static_cast<png_byte>(RedOf(src[x]));
            row[3 * x + 1] = static_cast<png_byte>(GreenOf(src[x]));
            row[3 * x + 2] = static_cast<png_byte>(BlueOf(src[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes what stdio still buffers, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

}  // namespace platform
