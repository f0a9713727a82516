// The GLES table; see gles_functions.h.
#include "gl_subset/gles_functions.h"

namespace gl_subset {

GlesFunctions gles;

bool LoadGlesFunctions(GlesProcLoader loader, std::string* error) {
// Each expansion stores one looked-up pointer and returns false at the first null one, so the
// members after it stay unloaded.
#define GL_SUBSET_LOAD(member, name, type)               \
  gles.member = reinterpret_cast<type>(loader(#name));   \
  if (!gles.member) {                                    \
    if (error) *error = "the GLES driver has no " #name; \
    return false;                                        \
  }
  GL_SUBSET_GLES_FUNCTIONS(GL_SUBSET_LOAD)
#undef GL_SUBSET_LOAD
  return true;
}

}  // namespace gl_subset
