#include "platform/bitmap.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <list>

namespace platform {

namespace {
// Larger pictures are refused rather than held (a damaged header).
constexpr int kMaxPictureSide = 16384;
}  // namespace

std::unique_ptr<Surface> LoadPicture(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return nullptr;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);  // closes rw
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return nullptr;
    std::unique_ptr<Surface> picture;
    if (rgb->w > 0 && rgb->h > 0 && rgb->w <= kMaxPictureSide && rgb->h <= kMaxPictureSide &&
        SDL_LockSurface(rgb) == 0) {
        picture = std::make_unique<Surface>(rgb->w, rgb->h);
        for (int y = 0; y < rgb->h; ++y) {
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
    std::unique_ptr<Surface> picture;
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
        kept.erase(it);
        break;
    }
    if (error) return nullptr;
    std::unique_ptr<Surface> picture = LoadPicture(path);
    if (!picture) return nullptr;
    kept.push_front(KeptFile{path, size, written, std::move(picture)});
    if (kept.size() > kKeptPictures) kept.pop_back();
    return kept.front().picture.get();
}

}  // namespace platform
