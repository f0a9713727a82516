// Turning the bytes of an MD2 file into an Md2Model, without any GL, file or
// message box: the part of the loader that sees file bytes, kept apart so that
// it can be tested and fuzzed on its own. Everything the header says is
// checked against the format's limits and the file's length before anything
// is allocated, and every triangle index against its array.
#pragma once
#include <cstdint>
#include <string>

#include "resources/md2_model.h"

enum class Md2ParseStatus { Ok, WrongVersion, Invalid };

// Fills *model (replacing its contents) on Ok. On failure *model is left as
// it was and *problem (if given) names what is wrong in a few words.
Md2ParseStatus ParseMd2(const uint8_t* bytes, uint64_t size, Md2Model* model, std::string* problem);

// Derives the animations from the keyframe names: a base name followed by a
// frame number in its last two characters (stand01 ... stand40). Sets
// model.animations; every firstFrame and endFrame lies inside the keyframes.
void BuildMd2Animations(Md2Model& model, const std::string* frameNames, int32_t frameCount);
