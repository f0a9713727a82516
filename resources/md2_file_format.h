// The MD2 file layout as read (all values little-endian), kept apart from the
// runtime model in md2_model.h. Fields are read one by one through
// ByteReader, never by casting the file to these structs.
//
// Header, 68 bytes at offset 0: 17 int32 in this order.
// Sections, each at its offset from the start of the file:
//   skins       skinCount x 64-byte names (not used)
//   texCoords   texCoordCount x (s, t: int16), in skin pixels
//   triangles   triangleCount x (vertex index[3], texCoord index[3]: int16)
//   frames      frameCount records of frameSize bytes:
//                 scale[3], translate[3] (float32), name char[16] (maybe
//                 unterminated), then from byte 40 vertexCount packed
//                 vertices x, y, z, normal index (uint8 each)
#pragma once
#include <cstdint>

struct Md2FileHeader {
  int32_t identifier;  // "IDP2" (not checked)
  int32_t version;     // must be 8
  int32_t skinWidth;   // divisor for s
  int32_t skinHeight;  // divisor for t
  int32_t frameSize;   // bytes per frame record
  int32_t skinCount;
  int32_t vertexCount;  // vertices per frame
  int32_t texCoordCount;
  int32_t triangleCount;
  int32_t glCommandCount;  // not used
  int32_t frameCount;
  int32_t skinOffset;
  int32_t texCoordOffset;
  int32_t triangleOffset;
  int32_t frameOffset;
  int32_t glCommandOffset;  // not used
  int32_t endOffset;        // not used
};

constexpr int kMd2HeaderBytes = 68;
constexpr int32_t kMd2Version = 8;
constexpr int kMd2SkinNameBytes = 64;
constexpr int kMd2TexCoordBytes = 4;
constexpr int kMd2TriangleBytes = 12;
constexpr int kMd2FrameHeaderBytes = 40;  // scale, translate, name
constexpr int kMd2FrameNameBytes = 16;
constexpr int kMd2PackedVertexBytes = 4;
// The loader reads a frame record into a buffer of this size.
constexpr int32_t kMd2MaxFrameBytes = 8320;

// The format's own limits (those of the engine that defined it).
constexpr int32_t kMd2MaxSkins = 32;
constexpr int32_t kMd2MaxVertices = 2048;
constexpr int32_t kMd2MaxTriangles = 4096;
constexpr int32_t kMd2MaxTexCoords = 3 * kMd2MaxTriangles;  // one per triangle corner
constexpr int32_t kMd2MaxFrames = 512;
