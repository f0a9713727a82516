// The GL 1.1 entry points the subset defines, declared for its own files
// (which see <GLES3/gl3.h>, not <GL/gl.h>), and the macro that keeps a call
// in the display list being compiled instead of, or as well as, running it.
#pragma once
#include "gl_subset/gles_functions.h"
#include "gl_subset/subset_state.h"

// At the top of every call a list may hold: while a list is compiled the
// call is kept in it with its arguments, and runs now only under
// GL_COMPILE_AND_EXECUTE.
#define GL_SUBSET_RECORD(call)                                                             \
  do {                                                                                     \
    if (gl_subset::state.compilingList && !gl_subset::RecordInList([=] { call; })) return; \
  } while (false)

extern "C" {
// Matrices.
void glMatrixMode(GLenum mode);
void glLoadIdentity();
void glLoadMatrixf(const GLfloat* m);
void glMultMatrixf(const GLfloat* m);
void glMultMatrixd(const GLdouble* m);
void glPushMatrix();
void glPopMatrix();
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar);
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
               GLdouble zFar);
// Immediate mode and arrays.
void glBegin(GLenum mode);
void glEnd();
void glVertex2f(GLfloat x, GLfloat y);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3fv(const GLfloat* v);
void glColor3f(GLfloat r, GLfloat g, GLfloat b);
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glColor3ub(GLubyte r, GLubyte g, GLubyte b);
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glTexCoord2f(GLfloat s, GLfloat t);
void glTexCoord2fv(const GLfloat* v);
void glEnableClientState(GLenum array);
void glDisableClientState(GLenum array);
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void glDrawArrays(GLenum mode, GLint first, GLsizei count);
// Display lists.
GLuint glGenLists(GLsizei range);
void glNewList(GLuint list, GLenum mode);
void glEndList();
void glCallList(GLuint list);
void glDeleteLists(GLuint list, GLsizei range);
GLboolean glIsList(GLuint list);
}

extern "C" {
// Used by one another inside the library.
void glPushClientAttrib(GLbitfield mask);
void glPopClientAttrib();
void glPixelStorei(GLenum parameter, GLint value);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels);
}

extern "C" {
void glPolygonMode(GLenum face, GLenum mode);
}
