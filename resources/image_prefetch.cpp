// Image prefetch on worker threads; see image_prefetch.h.
//
// Each image has a slot that exactly one thread claims: a worker (taking slots
// from the front of the list) or the loading thread (when it reaches a slot no
// worker has taken yet). The loading thread waits for a slot a worker holds.
// Workers share ownership of the prefetch, so a program that ends while they
// run (a failed window, a signal) leaves them nothing freed under their feet.
// Stopping joins them: a worker still on its way out holds allocator locks,
// and a message box forks this process right after the load.
#include "resources/image_prefetch.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "resources/resource_report.h"
#include "resources/tga_decoder.h"

namespace {

enum SlotState : int {
  kOpen,     // to be decoded, not yet claimed
  kSkipped,  // nothing to prefetch: a loose file, kept pixels, or no such entry
  kLoader,   // claimed by the loading thread
  kWorker,   // claimed by a worker, decoding
  kDone,     // the worker is done with it
};

struct Slot {
  std::atomic<int> state{kOpen};
  uint64_t size = 0;  // the entry's size and CRC-32 when the prefetch started
  uint32_t crc = 0;
  bool decoded = false;  // written by the worker before kDone
  TgaImage image;

  ~Slot() { std::free(image.pixels); }
};

struct Prefetch {
  const DataTextureRequest* requests = nullptr;
  int count = 0;
  std::unique_ptr<Slot[]> slots;
  std::string archivePath;
  int32_t lookupMode = LooseThenArchive;
  std::atomic<int> next{0};  // the next slot a worker looks at
  std::atomic<bool> stopping{false};
};

std::shared_ptr<Prefetch> active;
// The active prefetch's workers. Never destroyed: a program that exits while
// they run must not end in std::thread's destructor.
std::vector<std::thread>& workerThreads = *new std::vector<std::thread>;

void DecodeSlots(std::shared_ptr<Prefetch> prefetch) {
  // The loading thread says what is wrong with an image, once.
  MuteResourceReportsOnThisThread(true);
  DataArchive archive;  // minizip's position in the archive is per handle
  archive.lookupMode = prefetch->lookupMode;
  const bool open = archive.OpenArchive(prefetch->archivePath.c_str());
  while (open && !prefetch->stopping.load(std::memory_order_relaxed)) {
    const int i = prefetch->next.fetch_add(1);
    if (i >= prefetch->count) break;
    Slot& slot = prefetch->slots[i];
    int expected = kOpen;
    if (!slot.state.compare_exchange_strong(expected, kWorker)) continue;
    const MemoryFile file = archive.ReadResource(prefetch->requests[i].fileName);
    if (!file.bytes.empty()) {
      const TgaDecodeStatus status =
          DecodeTga(file.bytes.data(), file.bytes.size(), kMaxTgaSide, &slot.image);
      slot.decoded = status == TgaDecodeStatus::Ok && !slot.image.truncated;
      if (!slot.decoded) {
        std::free(slot.image.pixels);
        slot.image = TgaImage{};
      }
    }
    slot.state.store(kDone, std::memory_order_release);
    slot.state.notify_all();
  }
  archive.CloseArchive();
}

// Hands over slot i's decode when it is of the entry (size, crc) and fits GL;
// false when the loading thread must load the image itself.
bool TakeDecodedImage(Prefetch& prefetch, int i, uint64_t size, uint32_t crc, GLint maxSide,
                      TgaImage* image) {
  Slot& slot = prefetch.slots[i];
  int state = kOpen;
  if (slot.state.compare_exchange_strong(state, kLoader)) return false;
  if (state == kSkipped || state == kLoader) return false;
  slot.state.wait(kWorker, std::memory_order_acquire);
  if (!slot.decoded || slot.size != size || slot.crc != crc) return false;
  if (slot.image.width > maxSide || slot.image.height > maxSide) return false;
  *image = slot.image;
  slot.image = TgaImage{};
  return true;
}

}  // namespace

void StartImagePrefetch(const DataTextureRequest* requests, int count, const char* archivePath) {
  if (active && active->requests == requests && active->count == count) return;
  StopImagePrefetch();
  if (count <= 0 || !archivePath) return;

  auto prefetch = std::make_shared<Prefetch>();
  prefetch->requests = requests;
  prefetch->count = count;
  prefetch->slots.reset(new Slot[count]);
  prefetch->archivePath = archivePath;
  prefetch->lookupMode = dataArchive.lookupMode;

  // Which images will need decoding, as the loading thread will see them.
  // Opening says nothing here: the loading thread's own open does.
  int toDecode = 0;
  const bool wasMuted = MuteResourceReportsOnThisThread(true);
  DataArchive archive;
  archive.lookupMode = prefetch->lookupMode;
  if (archive.OpenArchive(archivePath)) {
    for (int i = 0; i < count; ++i) {
      Slot& slot = prefetch->slots[i];
      const bool fromArchive =
          archive.ArchiveEntrySignature(requests[i].fileName, &slot.size, &slot.crc);
      if (!fromArchive || requests[i].texture->KeepsPixelsOf(slot.size, slot.crc)) {
        slot.state.store(kSkipped, std::memory_order_relaxed);
      } else {
        ++toDecode;
      }
    }
    archive.CloseArchive();
  }
  MuteResourceReportsOnThisThread(wasMuted);
  if (toDecode == 0) return;

  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  active = prefetch;
  workerThreads.reserve(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) {
    try {
      workerThreads.emplace_back(DecodeSlots, prefetch);
    } catch (const std::system_error&) {
      // Fewer workers, or none: the loading thread decodes what is left.
      break;
    }
  }
}

void StopImagePrefetch() {
  if (!active) return;
  active->stopping.store(true, std::memory_order_relaxed);
  for (std::thread& worker : workerThreads) worker.join();
  workerThreads.clear();
  active.reset();
}

void LoadDataTextures(const DataTextureRequest* requests, int count) {
  if (dataArchive.isOpen) StartImagePrefetch(requests, count, dataArchive.path.c_str());
  std::shared_ptr<Prefetch> prefetch =
      active && active->requests == requests && active->count == count ? active : nullptr;

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  for (int i = 0; i < count; ++i) {
    const DataTextureRequest& request = requests[i];
    TgaTexture& texture = *request.texture;
    uint64_t size = 0;
    uint32_t crc = 0;
    TgaImage image;
    if (prefetch && dataArchive.ArchiveEntrySignature(request.fileName, &size, &crc) &&
        !texture.KeepsPixelsOf(size, crc) &&
        TakeDecodedImage(*prefetch, i, size, crc, maxSide, &image)) {
      texture.sourceKnown = texture.AdoptDecodedImage(image, request.fileName);
      texture.sourceSize = size;
      texture.sourceCrc = crc;
      continue;
    }
    LoadDataTexture(texture, request.fileName);
  }
  StopImagePrefetch();
}
