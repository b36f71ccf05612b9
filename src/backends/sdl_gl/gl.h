#pragma once
// The one GL header of the renderer: the OpenGL 3.3 core / GLES 3.0 subset we use, loaded at run time
// through SDL_GL_GetProcAddress (no loader library). Include only from the sdl_gl backend.
#if defined(__ANDROID__)
// Types and constants only: the functions below are ours, loaded like on the desktop.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace qv::gl {

/// True where the context is OpenGL ES 3.0 (phones), false for desktop GL 3.3 core.
#if defined(__ANDROID__)
inline constexpr bool kEs = true;
#else
inline constexpr bool kEs = false;
#endif

// Every GL entry point the renderer calls; add a line here before using a new one.
#define QV_GL_FUNCTIONS(X)                                             \
    X(PFNGLGETSTRINGPROC, glGetString)                                 \
    X(PFNGLGETERRORPROC, glGetError)                                   \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                             \
    X(PFNGLVIEWPORTPROC, glViewport)                                   \
    X(PFNGLSCISSORPROC, glScissor)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                               \
    X(PFNGLCLEARPROC, glClear)                                         \
    X(PFNGLENABLEPROC, glEnable)                                       \
    X(PFNGLDISABLEPROC, glDisable)                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                 \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                 \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                 \
    X(PFNGLCULLFACEPROC, glCullFace)                                   \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader)                           \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                         \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                             \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                   \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                           \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                         \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                           \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)               \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                 \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                         \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)               \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                 \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                 \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                 \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                 \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                   \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                     \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                               \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                               \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                         \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)             \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)             \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                               \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                           \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)         \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                               \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                       \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                             \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                               \
    X(PFNGLREADPIXELSPROC, glReadPixels)                               \
    X(PFNGLFINISHPROC, glFinish)

#define QV_GL_DECLARE(type, name) extern type name;
QV_GL_FUNCTIONS(QV_GL_DECLARE)
#undef QV_GL_DECLARE

/// Loads every function of the list from the current context; false (naming the first missing one
/// in `missing`) if the driver lacks one.
bool Load(const char** missing);

}  // namespace qv::gl
