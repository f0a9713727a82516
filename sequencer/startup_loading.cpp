// Start-up loading, run inside every window creation with the new context
// current: mesh display lists, fixed GL state, the 26 scene images, the effects'
// start-up steps and the three scene models. See startup_loading.h.
//
// The order matters beyond what each step needs: InitParticleField,
// InitShardField and InitDotFountain draw from the one shared random generator
// in that order, and the shard layout and the fountain depend on it.
#include "sequencer/startup_loading.h"

#include <GL/gl.h>

#include "effects/lights_fog.h"
#include "effects/shard_field.h"
#include "effects/telescope_cube.h"
#include "overlays/clouds.h"
#include "overlays/dot_fountain.h"
#include "overlays/embedded_meshes.h"
#include "resources/data_archive.h"
#include "resources/data_files.h"
#include "resources/data_folder.h"
#include "resources/image_prefetch.h"
#include "resources/md2_model.h"
#include "sequencer/startup_release.h"
#include "show_state/mesh_lists.h"
#include "show_state/scene_models.h"
#include "show_state/scene_textures.h"

namespace {

// Loads the model and puts it at the first keyframe of animation k mod count.
// A model that did not load has no animations: it keeps animation 0, frame 0,
// and draws nothing.
void LoadSceneModel(Md2Model& model, int startValue) {
  LoadMd2Model(model, DataPath(kFigureModelFileName).c_str(), kFigureSkinName);
  if (model.animations.empty()) {
    model.currentAnimation = 0;
    model.currentFrame = 0;
    return;
  }
  model.currentAnimation = startValue % static_cast<int32_t>(model.animations.size());
  model.currentFrame = model.animations[model.currentAnimation].firstFrame;
}

}  // namespace

void PrefetchStartupImages() {
  StartImagePrefetch(sceneImages, kSceneImageCount, DataPath(kDataArchiveFileName).c_str());
}

bool LoadStartupResources() {
  ReleaseStartupResources();

  meshList4 = BuildMeshList(embeddedMesh4);
  meshList3 = BuildMeshList(embeddedMesh3);
  meshList1 = BuildMeshList(embeddedMesh1);
  meshList2 = BuildMeshList(embeddedMesh2);
  meshList5 = BuildMeshList(embeddedMesh5);

  InitFog();

  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

  // Without the archive only loose files are found.
  dataArchive.OpenArchive(DataPath(kDataArchiveFileName).c_str());

  LoadDataTextures(sceneImages, kSceneImageCount);

  InitClouds();
  InitParticleField();
  LoadCubeTexture();
  InitShardField();

  glEnable(GL_TEXTURE_2D);

  LoadSceneModel(sceneModel4, kFigureAnimationsPlayed.slot4);
  LoadSceneModel(sceneModel3, kFigureAnimationsPlayed.slot3);
  LoadSceneModel(sceneModel12, kFigureAnimationsPlayed.slot12);

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);

  InitDotFountain();
  return true;
}
