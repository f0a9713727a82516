// Film scratches: black vertical lines of random width and position, new
// every frame. Drawn between BeginOrtho2D and EndOrtho2D (pixel units).
// Reads the shared random generator: 80 values per call, in the order width,
// shift, width, shift for each of 20 pairs of lines; renderPixelScale scales
// the widths for pictures rendered at other sizes.
// Leaves: current colour white, line width at the last non-zero random width,
// the modelview translated and scaled (discarded by EndOrtho2D).
//
// Every translation and vertical x10 scale composes onto the previous ones, so
// line k lies at depth -0.5 k: only lines 1 and 2 are inside the overlay's
// depth range (-1..1). The others are clipped whatever they look like, and from
// the 39th on their scale overflows single precision, so only the visible two
// are sent as geometry; every random value and state change is still made.
#include "effects/scratch_lines.h"

#include <GL/gl.h>

#include "platform/random.h"
#include "show_state/render_scale.h"

namespace {

constexpr int kLinePairs = 20;
constexpr int kVisibleLines = 2;

// glLineWidth rejects 0 with an error and keeps the width in force; not
// issuing it keeps the same width without raising the error.
void SetRandomLineWidth(int width) {
  if (width > 0) glLineWidth(static_cast<float>(width) * renderPixelScale);
}

void DrawScratch(int lineNumber) {
  glScalef(1.0f, 10.0f, 1.0f);
  if (lineNumber > kVisibleLines) return;
  glBegin(GL_LINES);
  glVertex2f(101.0f, 0.0f);
  glVertex2f(101.0f, 200.0f);
  glEnd();
}

}  // namespace

void DrawScratchLines() {
  int lineNumber = 0;
  for (float f = 0.0f; f < kLinePairs; f += 1.0f) {
    SetRandomLineWidth(platform::Rand() % 50);
    glColor3f(0.0f, 0.0f, 0.0f);
    glTranslatef(static_cast<float>(platform::Rand() % 120) + f, 0.0f, -0.5f);
    DrawScratch(++lineNumber);
    glColor3f(1.0f, 1.0f, 1.0f);

    SetRandomLineWidth(platform::Rand() % 50);
    glColor3f(0.0f, 0.0f, 0.0f);
    // C++ remainder truncates towards zero: -rand() % 120 lies in -119..0.
    glTranslatef(static_cast<float>((-platform::Rand()) % 120) - f, 0.0f, -0.5f);
    DrawScratch(++lineNumber);
    glColor3f(1.0f, 1.0f, 1.0f);
  }
}
