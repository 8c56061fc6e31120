#pragma once

// Screenshots: the pixels of the current framebuffer, and PNG files of images.

#include <filesystem>

#include "engine/image.h"

namespace engine::desktop {

// The back buffer of the current GL context, row 0 at the top, alpha forced opaque.
Image ReadFramebuffer(int width, int height);

// Writes the image as PNG; false (logged) when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine::desktop
