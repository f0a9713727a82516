// Embedded meshes placed in scenes: chrome object, scrolling road strip,
// five spinning copies.
#pragma once

void DrawChromeMesh();
void DrawScrollingStrip();
void DrawSpinningMeshes();
