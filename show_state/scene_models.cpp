// The three scene models; see scene_models.h. Filled by the start-up loading.
#include "show_state/scene_models.h"

Md2Model sceneModel3;
Md2Model sceneModel4;
Md2Model sceneModel12;
