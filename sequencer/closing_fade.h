// The closing fade: the white image over the whole view in a scene's last
// moments, drawn with whatever blending, depth and lighting the composition
// has left at that point (a glow with additive blending, an opaque white
// with blending off).
#pragma once

// Fade thresholds in scene-time units; slots 0, 3, 6, 10, 11, 13 and 14 have none.
constexpr float kIntroTitleFadeStart = 27.2f;  // slot 1
constexpr float kTunnelFadeStart = 27.5f;      // slot 2
constexpr float kHouseFadeStart = 27.8f;       // slot 4
constexpr float kSceneFadeStart = 26.5f;       // slots 5, 7, 8, 9 and 12

// Draws the fade when sceneTime is strictly above threshold; the last step of a composition.
void DrawClosingFade(float threshold);
