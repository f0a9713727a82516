// Mesh list handles; see mesh_lists.h.
#include "show_state/mesh_lists.h"

GLuint meshList1 = 0;
GLuint meshList2 = 0;
GLuint meshList3 = 0;
GLuint meshList4 = 0;
GLuint meshList5 = 0;

// meshList4 and meshList5 are not deleted here; they go with the context.
void DeleteMeshLists() {
  glDeleteLists(meshList3, 1);
  glDeleteLists(meshList1, 1);
  glDeleteLists(meshList2, 1);
}
