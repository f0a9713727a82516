// Release of the previous start-up loading's allocations; see startup_release.h.
#include "sequencer/startup_release.h"

#include "overlays/clouds.h"
#include "resources/data_archive.h"
#include "show_state/scene_models.h"

void ReleaseStartupResources() {
  // Closed rather than dropped, so a reopen that fails leaves the archive
  // closed instead of open on a stale handle.
  dataArchive.CloseArchive();

  // The textures keep their decoded pixels: a reload uploads them again when
  // their archive entry is unchanged, and decoding anew replaces them.

  // Emptied before the reload: a model whose file has gone since draws nothing
  // rather than the previous run's keyframes.
  sceneModel4.Clear();
  sceneModel3.Clear();
  sceneModel12.Clear();

  ReleaseCloudList();
}
