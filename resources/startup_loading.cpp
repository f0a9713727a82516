// Start-up loading; see startup_loading.h.
#include "resources/startup_loading.h"

bool LoadStartupResources() {
  return true;
}
