#pragma once

// Compiling and linking GLSL programs; failures are logged with the driver's message.

namespace engine::desktop {

// 0 when either stage fails to compile or the program fails to link.
unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine::desktop
