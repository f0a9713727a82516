// Flat image layers on the unit overlay quad: additive and plain overlays,
// masked cut-outs, the three scrolling layers and SelectTexture.
#pragma once
#include <GL/gl.h>

void DrawAdditiveOverlay(float x, float y, float z, GLuint texture);
void DrawOverlayQuad(float x, float y, float z, GLuint texture);
void DrawMaskedOverlay(float x, float y, float z, GLuint maskTexture, GLuint imageTexture);
void DrawOnezeroScroll();
void DrawEndScroll();
void DrawCoolScroll();
void SelectTexture(GLuint texture);
