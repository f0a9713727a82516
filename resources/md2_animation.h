// Drawing an MD2 model with keyframe interpolation, and the keyframe clock
// shared by all models (one keyframe every 200 ms).
#pragma once
#include "resources/md2_model.h"

// Sends texture coordinates and vertices only; the caller sets texture,
// material and transform.
void DrawMd2Model(Md2Model& model);

// Interpolation factor for this draw: milliseconds since the last advance of
// any model / 200, capped at 1.25. The clock starts at the first call (factor
// 0) and reads platform::TickCount(). Advances model.currentFrame to nextFrame
// when 200 ms have passed since the last advance.
float AdvanceMd2Clock(Md2Model& model, int32_t nextFrame);

// Restarts the keyframe clock: the next AdvanceMd2Clock call starts it again
// at that moment (tests; the show never resets it).
void ResetMd2Clock();
