// The five meshes' shapes, each built to its exact element counts and fitted
// into its bounding box (mesh 4 is exact by construction).
#pragma once
#include "mesh_builder.h"

// Mesh 1: a vase on a moulded plinth with a channelled ribbon spiralling round
// it. Three open pieces; the plinth's 792 faces come first (material 0).
BuiltMesh BuildVaseSculpture();
// Mesh 2: a string of twelve faceted beads, pearls and bicones in turn.
BuiltMesh BuildBeadString();
// Mesh 3: eight open tubes spiralling round a ball from its bottom to its top,
// crossing through each other, their open ends horizontal and facing away.
BuiltMesh BuildTangledTubes();
// Mesh 4: the flat 6 x 6 cell strip in the z = 0 plane.
BuiltMesh BuildRoadStrip();
// Mesh 5: a ring torus, closed, with one hole.
BuiltMesh BuildTorus();
