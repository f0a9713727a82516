// Decoding the show's images on every core while the window is still being
// made, and loading them from that work.
//
// StartImagePrefetch reads and decodes, on worker threads with their own
// archive handles, those listed images that LoadDataTextures will have to
// decode (archive entries whose pixels no texture keeps). LoadDataTextures then
// loads every listed image exactly as a loop of LoadDataTexture would: the
// calling thread makes every GL call and says every line on standard output,
// in list order. A prefetched image is used only when the archive entry the
// caller would read has the same size and CRC-32; anything a worker could not
// decode cleanly is loaded again by the caller, which says what is wrong.
#pragma once
#include "resources/tga_texture.h"

struct DataTextureRequest {
  const char* fileName;
  TgaTexture* texture;
};

// Starts the workers for `requests` (which must outlive the prefetch) over the
// archive at archivePath, ending any prefetch of another list first. Cheap
// when nothing needs decoding. No GL needed.
void StartImagePrefetch(const DataTextureRequest* requests, int count, const char* archivePath);

// LoadDataTexture(*requests[i].texture, requests[i].fileName) for every i, in
// order, taking the prefetched decodes of the same list (a prefetch over the
// open archive is started first when none runs); ends the prefetch.
// Needs a current GL context.
void LoadDataTextures(const DataTextureRequest* requests, int count);

// Ends a prefetch whose images will not be loaded: waits for its workers and
// frees what they decoded.
void StopImagePrefetch();
