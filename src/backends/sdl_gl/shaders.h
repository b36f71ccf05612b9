#pragma once
// The renderer's shaders, written once: the bodies below compile as GLSL 330 core on the desktop and as
// GLSL ES 3.00 on phones; only the first lines (version and precision) differ.
#include <string>
#include <vector>

namespace qv::gl {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

/// Every program of the renderer.
const std::vector<ShaderSource>& Shaders();
/// The full text of one stage for GL 3.3 core (es = false) or GLSL ES 3.00 (es = true).
std::string StageText(const char* body, bool es);

}  // namespace qv::gl
