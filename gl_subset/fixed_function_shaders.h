// GL 1.1's fixed-function pipeline as GLSL ES 3.00: one program per
// combination of what is enabled (lighting and which lights, two-sided
// lighting, colour material, texturing, sphere-map generation, fog mode),
// generated when a draw first needs it and kept.
#pragma once
#include <cstdint>
#include <string>

#include "gl_subset/subset_state.h"

namespace gl_subset {

// Attribute slots every program binds.
enum VertexAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeColour = 1,
  kAttributeNormal = 2,
  kAttributeTexCoord = 3,
  kAttributeLineOffset = 4,
};

struct FixedFunctionProgram {
  GLuint program = 0;
  GLint modelview = -1, projection = -1, normalMatrix = -1, textureMatrix = -1;
  GLint lightAmbient = -1, lightDiffuse = -1, lightSpecular = -1, lightPosition = -1,
        lightAttenuation = -1;
  GLint materialAmbient = -1, materialDiffuse = -1, materialSpecular = -1, materialEmission = -1,
        materialShininess = -1, modelAmbient = -1;
  GLint fogColour = -1, fogParameters = -1, sampler = -1;
};

// What the current state asks of the shader, packed into bits.
uint32_t CurrentShaderKey();

// The program for `key`, made on first use; null (and `error` set) when the
// driver refuses the source, which would be this library's fault.
const FixedFunctionProgram* ProgramFor(uint32_t key, std::string* error);

// Deletes every program made (the context is still current).
void DeletePrograms();

// Whether the texture bound to the unit is complete enough to sample;
// GL 1.1 draws untextured otherwise, where GLES would sample black.
bool BoundTextureUsable();

}  // namespace gl_subset
