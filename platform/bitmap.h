// Picture files: Windows BMP files, whatever their extension (".gdt").
#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"

namespace platform {

// Loads a picture into a surface that BitBlt can copy. nullptr when the file
// is missing, unreadable or not a BMP; never crashes.
std::unique_ptr<Surface> LoadPicture(const std::string& path);

// The same picture, kept from an earlier call while the file keeps its size
// and modification time (screens draw the same few pictures at every paint).
// The surface stays valid until the next call. nullptr as for LoadPicture.
const Surface* KeptPicture(const std::string& path);

}  // namespace platform
