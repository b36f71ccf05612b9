/*
 * Defines the GL function pointers and fills them through SDL. Load needs a current GL context and
 * must succeed before the pointers are used; it stops at the first missing name, leaving the later
 * pointers untouched.
 */
#include "backends/sdl_gl/gl.h"

#include <SDL.h>

namespace qv::gl {

#define QV_GL_DEFINE(type, name) type name = nullptr;
QV_GL_FUNCTIONS(QV_GL_DEFINE)
#undef QV_GL_DEFINE

bool Load(const char** missing) {
#define QV_GL_LOAD(type, name)                                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));             \
    if (!name) {                                                             \
        if (missing) *missing = #name;                                       \
        return false;                                                        \
    }
    QV_GL_FUNCTIONS(QV_GL_LOAD)
#undef QV_GL_LOAD
    return true;
}

}  // namespace qv::gl
