// Display lists: while a list is compiled, each call that a list may hold is
// kept as a command with its arguments; glCallList runs the commands again.
#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {
// A list that calls itself, directly or not, would never end; GL stops at a
// nesting depth of 64.
constexpr int kMaxListNesting = 64;
int listNesting = 0;
}  // namespace

extern "C" {

GLuint glGenLists(GLsizei range) {
  if (range < 0) {
    SetError(GL_INVALID_VALUE);
    return 0;
  }
  if (range == 0) return 0;
  const GLuint first = state.nextListName;
  state.nextListName += static_cast<GLuint>(range);
  // A generated name counts as used (GL reserves it) even before glNewList.
  for (GLuint name = first; name < state.nextListName; ++name) state.lists[name];
  return first;
}

void glNewList(GLuint list, GLenum mode) {
  if (list == 0) {
    SetError(GL_INVALID_VALUE);
    return;
  }
  if (mode != kCompile && mode != kCompileAndExecute) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  if (state.compilingList || state.insideBeginEnd) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  state.compilingList = list;
  state.compileMode = mode;
  state.compiling.clear();
}

void glEndList() {
  if (!state.compilingList) {
    SetError(GL_INVALID_OPERATION);
    return;
  }
  state.lists[state.compilingList] = std::move(state.compiling);
  state.compiling.clear();
  state.compilingList = 0;
}

void glCallList(GLuint list) {
  GL_SUBSET_RECORD(glCallList(list));
  const auto found = state.lists.find(list);
  if (found == state.lists.end() || listNesting >= kMaxListNesting) return;
  ++listNesting;
  // The list may be replaced while it runs (a command that compiles lists is
  // not kept, so it cannot): run from the stored commands.
  for (const ListCommand& command : found->second) command();
  --listNesting;
}

void glDeleteLists(GLuint list, GLsizei range) {
  if (range < 0) {
    SetError(GL_INVALID_VALUE);
    return;
  }
  for (GLsizei i = 0; i < range; ++i) state.lists.erase(list + static_cast<GLuint>(i));
}

GLboolean glIsList(GLuint list) { return state.lists.count(list) ? GL_TRUE : GL_FALSE; }

}  // extern "C"
