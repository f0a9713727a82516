// Releases what the previous start-up loading allocated outside GL: the
// archive handle, the models' keyframes and the cloud tetrahedra. The start-up
// loading calls it first, so re-creating the window again and again does not
// grow the process. The textures keep their decoded pixels (a reload uploads
// them again when their archive entry is unchanged); file bytes are freed as
// soon as they are decoded; GL objects die with their context.
#pragma once

void ReleaseStartupResources();
