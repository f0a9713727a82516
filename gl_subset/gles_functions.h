// The GLES 3 entry points the subset calls, loaded once by name. The subset
// defines the GL 1.1 names itself (glEnable, glClear, ...), so it reaches the
// driver only through this table, never through a same-named symbol.
#pragma once
#include <GLES3/gl3.h>
#include "gl_subset/gl11_constants.h"

#include <string>

#include "gl_subset/gl_subset.h"

namespace gl_subset {

// name in the table, GLES name, pointer type
#define GL_SUBSET_GLES_FUNCTIONS(X)                                                       \
  X(activeTexture, glActiveTexture, PFNGLACTIVETEXTUREPROC)                               \
  X(attachShader, glAttachShader, PFNGLATTACHSHADERPROC)                                  \
  X(bindAttribLocation, glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                \
  X(bindBuffer, glBindBuffer, PFNGLBINDBUFFERPROC)                                        \
  X(bindTexture, glBindTexture, PFNGLBINDTEXTUREPROC)                                     \
  X(bindVertexArray, glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                         \
  X(blendFunc, glBlendFunc, PFNGLBLENDFUNCPROC)                                           \
  X(bufferData, glBufferData, PFNGLBUFFERDATAPROC)                                        \
  X(clear, glClear, PFNGLCLEARPROC)                                                       \
  X(clearColor, glClearColor, PFNGLCLEARCOLORPROC)                                        \
  X(clearDepthf, glClearDepthf, PFNGLCLEARDEPTHFPROC)                                     \
  X(colorMask, glColorMask, PFNGLCOLORMASKPROC)                                           \
  X(compileShader, glCompileShader, PFNGLCOMPILESHADERPROC)                               \
  X(createProgram, glCreateProgram, PFNGLCREATEPROGRAMPROC)                               \
  X(createShader, glCreateShader, PFNGLCREATESHADERPROC)                                  \
  X(cullFace, glCullFace, PFNGLCULLFACEPROC)                                              \
  X(deleteBuffers, glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                               \
  X(deleteProgram, glDeleteProgram, PFNGLDELETEPROGRAMPROC)                               \
  X(deleteShader, glDeleteShader, PFNGLDELETESHADERPROC)                                  \
  X(deleteTextures, glDeleteTextures, PFNGLDELETETEXTURESPROC)                            \
  X(deleteVertexArrays, glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                \
  X(depthFunc, glDepthFunc, PFNGLDEPTHFUNCPROC)                                           \
  X(depthMask, glDepthMask, PFNGLDEPTHMASKPROC)                                           \
  X(disable, glDisable, PFNGLDISABLEPROC)                                                 \
  X(drawArrays, glDrawArrays, PFNGLDRAWARRAYSPROC)                                        \
  X(enable, glEnable, PFNGLENABLEPROC)                                                    \
  X(enableVertexAttribArray, glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
  X(finish, glFinish, PFNGLFINISHPROC)                                                    \
  X(flush, glFlush, PFNGLFLUSHPROC)                                                       \
  X(frontFace, glFrontFace, PFNGLFRONTFACEPROC)                                           \
  X(genBuffers, glGenBuffers, PFNGLGENBUFFERSPROC)                                        \
  X(genTextures, glGenTextures, PFNGLGENTEXTURESPROC)                                     \
  X(genVertexArrays, glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                         \
  X(getError, glGetError, PFNGLGETERRORPROC)                                              \
  X(getIntegerv, glGetIntegerv, PFNGLGETINTEGERVPROC)                                     \
  X(getProgramInfoLog, glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                   \
  X(getProgramiv, glGetProgramiv, PFNGLGETPROGRAMIVPROC)                                  \
  X(getShaderInfoLog, glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                      \
  X(getShaderiv, glGetShaderiv, PFNGLGETSHADERIVPROC)                                     \
  X(getString, glGetString, PFNGLGETSTRINGPROC)                                           \
  X(getUniformLocation, glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                \
  X(hint, glHint, PFNGLHINTPROC)                                                          \
  X(lineWidth, glLineWidth, PFNGLLINEWIDTHPROC)                                           \
  X(linkProgram, glLinkProgram, PFNGLLINKPROGRAMPROC)                                     \
  X(pixelStorei, glPixelStorei, PFNGLPIXELSTOREIPROC)                                     \
  X(readPixels, glReadPixels, PFNGLREADPIXELSPROC)                                        \
  X(scissor, glScissor, PFNGLSCISSORPROC)                                                 \
  X(shaderSource, glShaderSource, PFNGLSHADERSOURCEPROC)                                  \
  X(texImage2D, glTexImage2D, PFNGLTEXIMAGE2DPROC)                                        \
  X(texParameteri, glTexParameteri, PFNGLTEXPARAMETERIPROC)                               \
  X(uniform1f, glUniform1f, PFNGLUNIFORM1FPROC)                                           \
  X(uniform1i, glUniform1i, PFNGLUNIFORM1IPROC)                                           \
  X(uniform4fv, glUniform4fv, PFNGLUNIFORM4FVPROC)                                        \
  X(uniformMatrix3fv, glUniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                      \
  X(uniformMatrix4fv, glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                      \
  X(useProgram, glUseProgram, PFNGLUSEPROGRAMPROC)                                        \
  X(vertexAttribPointer, glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)             \
  X(viewport, glViewport, PFNGLVIEWPORTPROC)

// Has one member per row of GL_SUBSET_GLES_FUNCTIONS, named by the first column and typed by the
// third, a pointer type from gl3.h. The same list drives LoadGlesFunctions, which uses the second
// column as the name to look up. Adding a row is therefore all it takes to declare and load a new
// entry point, which code then calls as gles.member(...). Row order matters only for which missing
// entry point is reported first.
struct GlesFunctions {
// Every member starts null and stays null until LoadGlesFunctions finds its name. After a failed
// load, the missing member and every member after it in the list remain null.
#define GL_SUBSET_DECLARE(member, name, type) type member = nullptr;
  GL_SUBSET_GLES_FUNCTIONS(GL_SUBSET_DECLARE)
#undef GL_SUBSET_DECLARE
};

// The one table, defined in gles_functions.cpp and shared by every file of the library. Only
// LoadGlesFunctions fills it, so that call must succeed before anything calls through gles.
extern GlesFunctions gles;

// Fills the table; false naming the first entry point the loader lacks.
bool LoadGlesFunctions(GlesProcLoader loader, std::string* error);

}  // namespace gl_subset
