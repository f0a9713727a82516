// Builds MD2 files in memory for tests: frames, texture coordinates and
// triangles are laid out after the 68-byte header with correct offsets and
// sizes; tests then damage single fields with PutInt32.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testfixture {

// One frame record. Only the first frame's vertex count reaches the header, so every frame should
// have that many vertices.
struct Md2FrameFixture {
  std::string name;
  // Copied as raw 12-byte blocks into bytes 0 to 11 and 12 to 23 of the frame record.
  std::array<float, 3> scale{1, 1, 1};
  std::array<float, 3> translate{0, 0, 0};
  std::vector<std::array<uint8_t, 3>> vertices;  // packed x, y, z
};

// The defaults give a well-formed header with one skin, a 64 x 64 skin size and version 8; an
// empty fixture still builds a 68-byte header plus one skin slot.
struct Md2Fixture {
  int32_t skinWidth = 64;
  int32_t skinHeight = 64;
  int32_t skinCount = 1;
  std::vector<std::array<int16_t, 2>> texCoords;  // s, t in skin pixels
  std::vector<std::array<int16_t, 6>> triangles;  // vertex[3], texCoord[3]
  std::vector<Md2FrameFixture> frames;
  int32_t version = 8;
};

// Header field offsets, for damaging files.
enum Md2Field : int {
  // Each is the byte offset of a little-endian int32. MakeMd2 writes header[i] at 4 + 4i, so
  // kVersion holds header[0] and kEndOffset (64) holds header[15], which makes the header 68
  // bytes.
  kIdent = 0,
  kVersion = 4,
  kSkinWidth = 8,
  kSkinHeight = 12,
  kFrameSize = 16,
  kSkinCount = 20,
  kVertexCount = 24,
  kTexCoordCount = 28,
  kTriangleCount = 32,
  kGlCommandCount = 36,
  kFrameCount = 40,
  kSkinOffset = 44,
  kTexCoordOffset = 48,
  kTriangleOffset = 52,
  kFrameOffset = 56,
  kGlCommandOffset = 60,
  kEndOffset = 64,
};

// Writes the value low byte first, so 0x01020304 becomes 04 03 02 01. There is no bounds check:
// offset + 4 must not exceed bytes.size().
inline void PutInt32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}

// The inverse of PutInt32. The value passes through uint32_t, so negative values written with
// PutInt32 round-trip unchanged.
inline int32_t GetInt32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<int32_t>(u);
}

// Lays out the header, the 64-byte skin names, the texture coordinates, the triangles and then the
// frames, with no GL commands.
inline std::vector<uint8_t> MakeMd2(const Md2Fixture& fixture) {
  const int32_t vertexCount =
      fixture.frames.empty() ? 0 : static_cast<int32_t>(fixture.frames[0].vertices.size());
  // A frame holds 12 bytes of scale, 12 of translate and a 16-byte name, then 4 bytes per vertex.
  // Three vertices make 52 bytes.
  const int32_t frameSize = 40 + 4 * vertexCount;
  const int32_t skinOffset = 68;
  // For NamedFramesFixture with two names the offsets come out as skins 68, texture coordinates
  // 132, triangles 144, frames 156 and end 260.
  const int32_t texCoordOffset = skinOffset + 64 * fixture.skinCount;
  const int32_t triangleOffset =
      texCoordOffset + 4 * static_cast<int32_t>(fixture.texCoords.size());
  const int32_t frameOffset = triangleOffset + 12 * static_cast<int32_t>(fixture.triangles.size());
  const int32_t endOffset = frameOffset + frameSize * static_cast<int32_t>(fixture.frames.size());

  // The buffer starts zero-filled, so name padding, skin-name tails and each vertex's fourth byte
  // stay zero.
  std::vector<uint8_t> bytes(static_cast<size_t>(endOffset), 0);
  std::memcpy(bytes.data(), "IDP2", 4);
  // The GL command count is 0, and its offset equals endOffset, the same as the end field.
  const int32_t header[16] = {fixture.version,
                              fixture.skinWidth,
                              fixture.skinHeight,
                              frameSize,
                              fixture.skinCount,
                              vertexCount,
                              static_cast<int32_t>(fixture.texCoords.size()),
                              static_cast<int32_t>(fixture.triangles.size()),
                              0,
                              static_cast<int32_t>(fixture.frames.size()),
                              skinOffset,
                              texCoordOffset,
                              triangleOffset,
                              frameOffset,
                              endOffset,
                              endOffset};
  for (int i = 0; i < 16; ++i) PutInt32(bytes, 4 + 4 * static_cast<size_t>(i), header[i]);
  // Each skin slot gets the eight characters with no terminator; the zero-filled rest of the 64
  // bytes ends the string.
  for (int32_t i = 0; i < fixture.skinCount; ++i)
    std::memcpy(&bytes[static_cast<size_t>(skinOffset + 64 * i)], "skin.pcx", 8);
  size_t at = static_cast<size_t>(texCoordOffset);
  // Writes little-endian and advances at. Triangles follow the texture coordinates without a gap
  // because triangleOffset is texCoordOffset + 4 * count.
  auto put16 = [&](int16_t v) {
    bytes[at++] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    bytes[at++] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  };
  for (const auto& st : fixture.texCoords) {
    put16(st[0]);
    put16(st[1]);
  }
  for (const auto& tri : fixture.triangles)
    for (int16_t v : tri) put16(v);
  for (size_t f = 0; f < fixture.frames.size(); ++f) {
    const Md2FrameFixture& frame = fixture.frames[f];
    size_t record = static_cast<size_t>(frameOffset) + f * static_cast<size_t>(frameSize);
    std::memcpy(&bytes[record], frame.scale.data(), 12);  // little-endian host
    std::memcpy(&bytes[record + 12], frame.translate.data(), 12);
    // Names longer than 16 bytes are cut off, and a name of exactly 16 has no terminator.
    std::memcpy(&bytes[record + 24], frame.name.data(), std::min<size_t>(frame.name.size(), 16));
    // Extra vertices beyond the first frame's count are dropped; a frame with fewer leaves the
    // rest at zero.
    for (size_t v = 0; v < frame.vertices.size() && v < static_cast<size_t>(vertexCount); ++v) {
      bytes[record + 40 + 4 * v] = frame.vertices[v][0];
      bytes[record + 41 + 4 * v] = frame.vertices[v][1];
      bytes[record + 42 + 4 * v] = frame.vertices[v][2];
    }
  }
  return bytes;
}

// One triangle, three texture coordinates, frames named as given; vertex
// positions differ per frame (frame f has x = f) so frames can be told apart.
inline Md2Fixture NamedFramesFixture(const std::vector<std::string>& names) {
  // The triangle uses indices 0, 1 and 2 for both its vertices and its texture coordinates.
  Md2Fixture fixture;
  fixture.texCoords = {{0, 0}, {64, 0}, {0, 64}};
  fixture.triangles = {{0, 1, 2, 0, 1, 2}};
  for (size_t f = 0; f < names.size(); ++f) {
    Md2FrameFixture frame;
    frame.name = names[f];
    // x narrows to uint8_t, so frame 256 would repeat frame 0's positions.
    const uint8_t x = static_cast<uint8_t>(f);
    frame.vertices = {{x, 0, 0}, {x, 1, 0}, {x, 0, 1}};
    fixture.frames.push_back(frame);
  }
  return fixture;
}

}  // namespace testfixture
