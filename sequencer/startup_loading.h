// Everything the scenes draw, prepared in one pass inside each window
// creation (program start and every F1 re-creation) with the new context current.
#pragma once

// Always true: nothing stops it. A missing or damaged file is reported and
// stands empty (the default texture, a model that draws nothing), and the
// loading goes on.
bool LoadStartupResources();

// Starts decoding the scene images on worker threads, before the window and
// its context exist; LoadStartupResources takes what they decoded. Does
// nothing when every image's decoded pixels are already kept.
void PrefetchStartupImages();
