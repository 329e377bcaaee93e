// Picture files: Windows BMP files, whatever their extension (".gdt").
#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"

namespace platform {

// The largest picture the game draws: the window itself. A file that claims
// more (a damaged or forged header) is refused before any pixel is held.
inline constexpr int kMaxPictureWidth = 1024;
inline constexpr int kMaxPictureHeight = 768;

// Loads a picture into a surface that BitBlt can copy. nullptr when the file
// is missing, not a regular file, larger than a picture of the largest size
// can be, unreadable, not a BMP or a BMP whose header claims more than the
// largest size; never blocks, never crashes.
std::unique_ptr<Surface> LoadPicture(const std::string& path);

// The same picture, kept from an earlier call while the file keeps its size
// and modification time (screens draw the same few pictures at every paint).
// A file that failed to load is not tried again until it changes either.
// The surface stays valid until the next call. nullptr as for LoadPicture.
const Surface* KeptPicture(const std::string& path);

// How many times a picture file has been read and decoded (tests: a kept or
// failed picture is not read again at every paint).
int PictureFilesRead();

}  // namespace platform
