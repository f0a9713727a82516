// Small GL 1.1 scenes, each exercising one part of the subset, drawn by the
// same source once through Mesa's GL and once through our subset over GLES 3
// (two programs: one process cannot hold libGL and the subset's same-named
// functions). Each program writes every scene's picture and its answers to
// the state queries into a folder; small_scenes_compare.sh sets them side by side.
#pragma once
#include <string>

constexpr int kSceneSize = 256;

// Draws every scene, writing DIR/NAME.png, and DIR/queries.txt with one
// "name value..." line per query. False with a message on failure.
bool DrawSmallScenes(const std::string& folder);
