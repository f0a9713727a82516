// Everything the scenes draw, prepared in one pass inside each window
// creation (program start and every F1 re-creation) with the new context current.
#pragma once

bool LoadStartupResources();
