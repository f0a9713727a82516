// A thousand additive dots burst, fade and re-emit (slot 14).
#pragma once
#include <cstdint>

#include "resources/tga_texture.h"

struct Particle {
  uint8_t active;
  float life;
  float fade;
  float red, green, blue;
  float position[3];
  float speed[3];
  float gravity[3];
};

constexpr int kParticleCount = 1000;
extern Particle particles[kParticleCount];
extern TgaTexture particleTexture;  // Particle.tga, never bound
extern TgaTexture dotTexture;       // dot.tga

void InitParticleField();
void InitDotFountain();
void DrawDotFountain();
