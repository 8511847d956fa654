// Compiling and linking GLSL programs. GL-side header of the back end: it
// names GL objects by plain unsigned ids so it pulls in no GL headers.
#pragma once

#include <string>

namespace cf::render::gl {

// Returns the program id, or 0 with `error` set to the compile or link log.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Uniform location, -1 when the program has no such (active) uniform.
int uniform(unsigned program, const char* name);

}  // namespace cf::render::gl
