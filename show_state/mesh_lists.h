// Display-list handles of the five embedded meshes (0 until built) and the
// deletion of three of them that precedes every exit of the show.
#pragma once
#include <GL/gl.h>

extern GLuint meshList1;
extern GLuint meshList2;
extern GLuint meshList3;
extern GLuint meshList4;
extern GLuint meshList5;

// Deletes meshList3, meshList1 and meshList2, in that order.
void DeleteMeshLists();
