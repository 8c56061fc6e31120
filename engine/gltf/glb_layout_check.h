#pragma once

// The checks a binary glTF (.glb) file passes before the glTF loader reads it: the container's
// chunks lie inside the file, and every buffer, buffer view, accessor and image of its JSON lies
// inside what it refers to, computed without overflow. The loader itself reads image views and
// copies buffers without looking (a view past its buffer would read outside the heap block), and
// an accessor's offset near 2^64 would wrap a sum, so nothing of the file is read before this
// passes. Buffers and images must be inside the file (its binary chunk or a data: URI): any other
// URI is refused by name, and nothing outside the file is opened.

#include <string>
#include <string_view>

namespace engine {

// True when the file may be given to the loader; else false with the reason in *error.
bool CheckGlbLayout(std::string_view glb, std::string* error);

}  // namespace engine
