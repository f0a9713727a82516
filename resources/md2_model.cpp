// Loading an MD2 file from disk into a model; see md2_model.h. The bytes are
// parsed by md2_parser.cpp; this file reads the file and reports failures in
// message boxes ("Error" caption) naming the file. The model changes only
// when a load succeeds.
#include "resources/md2_model.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "resources/data_archive.h"
#include "resources/loose_file.h"
#include "resources/md2_parser.h"
#include "resources/resource_report.h"

namespace {

void ShowLoadError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  RecordResourceProblem(text.data());
  // A plain box like the audio errors': start-up goes on, so no stop sign.
  platform::ShowMessage("Error", text.data(), platform::MessageIcon::None);
}

}  // namespace

void Md2Model::Clear() {
  currentAnimation = 0;
  currentFrame = 0;
  animations.clear();
  materials.clear();
  keyframes.clear();
}

bool LoadMd2Model(Md2Model& model, const char* path, const char* skinName) {
  if (!path) path = "";
  std::vector<uint8_t> bytes;
  switch (ReadLooseFile(path, kMaxResourceBytes, &bytes)) {
    case LooseFileStatus::Read: break;
    case LooseFileStatus::Missing:
    case LooseFileStatus::NotRegular:
      ShowLoadError("Unable to find the file: %s!", path);
      return false;
    case LooseFileStatus::TooLarge:
      ShowLoadError("Invalid file format (file too large): %s!", path);
      return false;
    case LooseFileStatus::ReadError:
      ShowLoadError("Invalid file format (read error): %s!", path);
      return false;
    case LooseFileStatus::NoMemory:
      ShowLoadError("Invalid file format (out of memory): %s!", path);
      return false;
  }

  Md2Model loaded;
  std::string problem;
  const Md2ParseStatus status = ParseMd2(bytes.data(), bytes.size(), &loaded, &problem);
  if (status == Md2ParseStatus::WrongVersion) {
    ShowLoadError("Invalid file format (Version not 8): %s!", path);
    return false;
  }
  if (status != Md2ParseStatus::Ok) {
    ShowLoadError("Invalid file format (%s): %s!", problem.c_str(), path);
    return false;
  }
  if (skinName) {
    Md2Material material;
    std::strncpy(material.imageFile, skinName, sizeof material.imageFile - 1);
    loaded.materials.push_back(material);
  }
  model = std::move(loaded);
  return true;
}
