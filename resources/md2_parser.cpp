// MD2 bytes to Md2Model; see md2_parser.h and md2_file_format.h.
#include "resources/md2_parser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "resources/byte_reader.h"
#include "resources/md2_file_format.h"

namespace {

bool ReadHeader(ByteReader& reader, Md2FileHeader* h) {
  int32_t* fields[] = {
      &h->identifier,     &h->version,        &h->skinWidth,   &h->skinHeight,
      &h->frameSize,      &h->skinCount,      &h->vertexCount, &h->texCoordCount,
      &h->triangleCount,  &h->glCommandCount, &h->frameCount,  &h->skinOffset,
      &h->texCoordOffset, &h->triangleOffset, &h->frameOffset, &h->glCommandOffset,
      &h->endOffset,
  };
  bool ok = true;
  // The read comes before && ok, so every field is still attempted after one fails; the result is
  // false if any read failed.
  for (int32_t* field : fields) ok = reader.ReadI32(field) && ok;
  return ok;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A section of count records of recordBytes at offset lies inside the file.
bool SectionInside(const ByteReader& reader, int32_t offset, int32_t count, int64_t recordBytes) {
  // With nothing to read, any offset is accepted, even a negative one.
  if (count == 0) return true;  // nothing is read from it
  if (offset < 0) return false;
  // The length is formed in 64 bits; at the limits, 512 frames of 8320 bytes make 4,259,840.
  return reader.Contains(static_cast<uint64_t>(offset), uint64_t(count) * uint64_t(recordBytes));
}

// What is wrong with the header, or null when it describes a readable file.
const char* HeaderProblem(const Md2FileHeader& h, const ByteReader& reader) {
  if (!InRange(h.skinCount, 0, kMd2MaxSkins)) return "skin count out of range";
  if (!InRange(h.vertexCount, 0, kMd2MaxVertices)) return "vertex count out of range";
  if (!InRange(h.texCoordCount, 0, kMd2MaxTexCoords))
    return "texture coordinate count out of range";
  if (!InRange(h.triangleCount, 0, kMd2MaxTriangles)) return "triangle count out of range";
  // At least one frame is required: the parser writes faces and texture coordinates into keyframe
  // 0 unconditionally.
  if (!InRange(h.frameCount, 1, kMd2MaxFrames)) return "frame count out of range";
  // Each frame must hold its 40-byte header and four bytes per vertex: 2048 vertices need 8232
  // bytes, still under the 8320 cap.
  const int64_t smallestFrame =
      kMd2FrameHeaderBytes + int64_t{kMd2PackedVertexBytes} * h.vertexCount;
  if (h.frameSize < smallestFrame || h.frameSize > kMd2MaxFrameBytes)
    return "frame size out of range";
  // The skin size only divides the texture coordinates, so it matters only when there are any.
  if (h.texCoordCount > 0 && (h.skinWidth <= 0 || h.skinHeight <= 0))
    return "skin size out of range";
  if (!SectionInside(reader, h.skinOffset, h.skinCount, kMd2SkinNameBytes))
    return "skins past the end of the file";
  if (!SectionInside(reader, h.texCoordOffset, h.texCoordCount, kMd2TexCoordBytes))
    return "texture coordinates past the end of the file";
  if (!SectionInside(reader, h.triangleOffset, h.triangleCount, kMd2TriangleBytes))
    return "triangles past the end of the file";
  if (!SectionInside(reader, h.frameOffset, h.frameCount, h.frameSize))
    return "frames past the end of the file";
  return nullptr;
}

}  // namespace

void BuildMd2Animations(Md2Model& model, const std::string* frameNames, int32_t frameCount) {
  model.animations.clear();
  std::string previous;
  int32_t pendingFirst = 0;
  for (int32_t i = 0; i < frameCount; ++i) {
    std::string name = frameNames[i];
    int32_t number = 0;
    // Only a digit among the last two characters starts the frame number, so
    // pain101 is pain1 + 1 and death001 is death0 + 1.
    const size_t length = name.size();
    // Only j at length-2 or length-1 gets past the skip, so the number has at most two digits; a
    // name with no digit there keeps number 0.
    for (size_t j = 0; length >= 2 && j < length; ++j) {
      if (j + 2 < length || name[j] < '0' || name[j] > '9') continue;
      for (size_t k = j; k < length && name[k] >= '0' && name[k] <= '9'; ++k)
        number = number * 10 + (name[k] - '0');
      name.resize(j);
      break;
    }
    // A group is closed where the stripped name changes, and at the last frame. For stand01
    // stand02 stand03 run01 run02, run01 at index 3 closes stand with endFrame 3 and firstFrame 0,
    // and run02, the last, closes run with endFrame 4 and firstFrame 3. A last frame with a new
    // name closes the previous group, but its own group is never recorded.
    if (name != previous || i == frameCount - 1) {
      if (!previous.empty()) {
        Md2Animation animation;
        std::strncpy(animation.name, previous.c_str(), sizeof animation.name - 1);
        animation.endFrame = i;  // >= 1: a recorded animation began at an earlier frame
        // Frames numbered from 1 make firstFrame the frame's own index; other
        // numbering (00, 05, 99) is kept inside this animation's keyframes.
        animation.firstFrame = std::clamp(pendingFirst, 0, animation.endFrame - 1);
        model.animations.push_back(animation);
      }
      // number - 1 + i: run01 at index 3 gives 3. A name with no trailing digits gives i - 1,
      // which the clamp keeps inside the group's range when that group is closed.
      pendingFirst = number - 1 + i;
    }
    previous = name;
  }
}

Md2ParseStatus ParseMd2(const uint8_t* bytes, uint64_t size, Md2Model* model,
                        std::string* problem) {
  auto fail = [&](const char* why) {
    if (problem) *problem = why;
    return Md2ParseStatus::Invalid;
  };
  ByteReader reader(bytes, size);
  Md2FileHeader header;
  if (!ReadHeader(reader, &header)) return fail("file shorter than its header");
  // Checked before every other header field, so the caller can report a wrong version apart from
  // other damage.
  if (header.version != kMd2Version) {
    if (problem) *problem = "version not 8";
    return Md2ParseStatus::WrongVersion;
  }
  if (const char* why = HeaderProblem(header, reader)) return fail(why);

  // Triangles first: their indices are checked before the big allocations.
  std::vector<Md2Face> faces(static_cast<size_t>(header.triangleCount));
  // A negative offset passes the header check only when there are no triangles, so seeking to 0
  // then reads nothing.
  reader.Seek(static_cast<uint64_t>(header.triangleOffset > 0 ? header.triangleOffset : 0));
  for (Md2Face& face : faces) {
    int16_t index[6];
    // The reads are not checked one by one: HeaderProblem already placed the whole section inside
    // the file.
    for (int16_t& value : index) reader.ReadI16(&value);
    for (int c = 0; c < 3; ++c) {
      // A file with triangles but no texture coordinates fails here, since no texture coordinate
      // index can be in range.
      if (index[c] < 0 || index[c] >= header.vertexCount) return fail("vertex index out of range");
      if (index[3 + c] < 0 || index[3 + c] >= header.texCoordCount)
        return fail("texture coordinate index out of range");
      face.vertexIndex[c] = index[c];
      face.texCoordIndex[c] = index[3 + c];
    }
  }

  std::vector<Md2TexCoord> texCoords(static_cast<size_t>(header.texCoordCount));
  reader.Seek(static_cast<uint64_t>(header.texCoordOffset > 0 ? header.texCoordOffset : 0));
  for (Md2TexCoord& texCoord : texCoords) {
    int16_t s = 0, t = 0;
    reader.ReadI16(&s);
    reader.ReadI16(&t);
    texCoord.u = static_cast<float>(s) / static_cast<float>(header.skinWidth);
    // v is flipped: on a 256 by 256 skin, s 64 and t 192 give u 0.25 and v 0.25.
    texCoord.v = 1.0f - static_cast<float>(t) / static_cast<float>(header.skinHeight);
  }

  // Built aside and moved into *model only at the end, so a failed parse leaves the caller's model
  // as it was.
  Md2Model loaded;
  loaded.keyframes.resize(static_cast<size_t>(header.frameCount));
  std::vector<std::string> frameNames(static_cast<size_t>(header.frameCount));
  for (int32_t i = 0; i < header.frameCount; ++i) {
    // frameCount is at least 1, so SectionInside has already rejected a negative frameOffset, and
    // the 64-bit product cannot overflow.
    const uint64_t recordStart =
        uint64_t(header.frameOffset) + uint64_t(i) * uint64_t(header.frameSize);
    reader.Seek(recordStart);
    float scale[3], translate[3];
    for (float& value : scale) reader.ReadF32(&value);
    for (float& value : translate) reader.ReadF32(&value);
    char name[kMd2FrameNameBytes + 1] = {};
    reader.Read(name, kMd2FrameNameBytes);  // may lack its NUL: name has one more byte
    frameNames[static_cast<size_t>(i)] = name;

    Md2Keyframe& keyframe = loaded.keyframes[static_cast<size_t>(i)];
    keyframe.vertices.resize(static_cast<size_t>(header.vertexCount));
    // Each record is read from its own start, so any bytes of frameSize beyond the vertices are
    // skipped.
    reader.Seek(recordStart + kMd2FrameHeaderBytes);
    for (Md2Vec3& vertex : keyframe.vertices) {
      uint8_t packed[kMd2PackedVertexBytes];
      reader.Read(packed, sizeof packed);
      // The file's z is up and its y points away from the viewer.
      vertex.x = packed[0] * scale[0] + translate[0];
      vertex.y = packed[2] * scale[2] + translate[2];
      // Packed 10, 20, 30 with scale 0.5 and no translation gives x 5, y 15, z -10.
      vertex.z = -(packed[1] * scale[1] + translate[1]);
    }
  }
  loaded.keyframes[0].texCoords = std::move(texCoords);
  loaded.keyframes[0].faces = std::move(faces);
  BuildMd2Animations(loaded, frameNames.data(), header.frameCount);

  *model = std::move(loaded);
  return Md2ParseStatus::Ok;
}
