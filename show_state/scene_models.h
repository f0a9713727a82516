// The three models the scenes draw (slots 3, 4 and 12).
#pragma once
#include "resources/md2_model.h"

extern Md2Model sceneModel3;
extern Md2Model sceneModel4;
extern Md2Model sceneModel12;
