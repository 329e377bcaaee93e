/*
 * Turns BMP files into surfaces and keeps the last few, so that repainting need not decode them
 * again. LoadPicture reads the whole file under a cap, checks the size in its header before SDL
 * decodes it, then copies the pixels out with the unused top byte cleared. KeptPicture sits on top
 * of it: it compares the file's present size and modification time with the kept entry and calls
 * LoadPicture only when there is no match.
 */
#include "platform/bitmap.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>

#include "platform/files.h"

namespace platform {

namespace {

// A picture of the largest size at 32 bits a pixel, with room for any header
// and palette: no sound picture file is longer.
constexpr std::size_t kMaxPictureFileBytes =
    static_cast<std::size_t>(kMaxPictureWidth) * kMaxPictureHeight * 4 + 64 * 1024;

int g_files_read = 0;

// Reads four bytes, lowest first; the caller makes sure that at + 3 lies inside the string. Each
// byte passes through uint8_t because a signed char of 0x80 or more would spread its sign over the
// higher bits.
std::int32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}

std::int32_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// Whether the BMP header declares a picture the game can hold: the size is
// read from the header alone, before the decoder allocates anything.
bool HeaderFits(const std::string& bytes) {
    constexpr std::size_t kFileHeader = 14;
    // The 26 bytes demanded here cover every read below: the furthest is the 32-bit height at
    // offset 22, which ends at byte 25.
    if (bytes.size() < kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const std::int32_t info_size = Le32(bytes, kFileHeader);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (info_size == 12) {  // the old core header: 16-bit sides
        width = Le16(bytes, kFileHeader + 4);
        height = Le16(bytes, kFileHeader + 6);
    } else if (info_size >= 40 && bytes.size() >= kFileHeader + 12) {
        width = Le32(bytes, kFileHeader + 4);
        height = Le32(bytes, kFileHeader + 8);
    } else {
        return false;
    }
    // Held in 64 bits, so even the lowest 32-bit height can be negated without overflow.
    if (height < 0) height = -height;  // top-down rows
    return width > 0 && height > 0 && width <= kMaxPictureWidth && height <= kMaxPictureHeight;
}

}  // namespace

int PictureFilesRead() { return g_files_read; }

std::unique_ptr<Surface> LoadPicture(const std::string& path) {
    ++g_files_read;
    std::string bytes;
    if (ReadWholeFile(path, kMaxPictureFileBytes, bytes) != FileReadResult::kOk) return nullptr;
    if (!HeaderFits(bytes)) return nullptr;
    // The stream reads straight from bytes, which must outlive it; the cap keeps the length well
    // within an int.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);  // closes rw
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return nullptr;
    std::unique_ptr<Surface> picture;
    if (rgb->w > 0 && rgb->h > 0 && rgb->w <= kMaxPictureWidth && rgb->h <= kMaxPictureHeight &&
        SDL_LockSurface(rgb) == 0) {
        picture = std::make_unique<Surface>(rgb->w, rgb->h);
        for (int y = 0; y < rgb->h; ++y) {
            // pitch counts bytes and may exceed four times the width, so the row is found in bytes
            // before the cast.
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * rgb->pitch);
            std::uint32_t* dst = picture->Pixels() + static_cast<std::size_t>(y) * rgb->w;
            for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0xFFFFFF;
        }
        SDL_UnlockSurface(rgb);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

namespace {

struct KeptFile {
    std::string path;
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    std::unique_ptr<Surface> picture;  // nullptr: the file failed to load
};

// The last few pictures drawn, the most recent first.
constexpr std::size_t kKeptPictures = 8;

}  // namespace

const Surface* KeptPicture(const std::string& path) {
    thread_local std::list<KeptFile> kept;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::filesystem::file_time_type written =
        error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, error);
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->path != path) continue;
        if (!error && it->size == size && it->written == written) {
            kept.splice(kept.begin(), kept, it);
            return kept.front().picture.get();
        }
        // The file has changed or can't be examined: the old entry goes, so a path is never listed
        // twice.
        kept.erase(it);
        break;
    }
    if (error) return nullptr;
    // Size and time were taken before the load, so a rewrite during it that changes either is
    // noticed at the next call. A failed load is kept too, as nullptr.
    kept.push_front(KeptFile{path, size, written, LoadPicture(path)});
    if (kept.size() > kKeptPictures) kept.pop_back();
    return kept.front().picture.get();
}

}  // namespace platform
