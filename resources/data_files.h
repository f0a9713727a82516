// The show's data files by the names they have in the data folder (see
// data_folder.h), and what the figure model carries. Spelled once here for the
// demo, the capture tool, the generators that make the files and the tests
// that read them: resources/ is the lowest folder that deals in data files,
// and every one of those may include it.
#pragma once

// The ZIP archive of the show's TGA images.
constexpr const char* kDataArchiveFileName = "data.dat";
// The animated figure, an MD2 model.
constexpr const char* kFigureModelFileName = "tris2.md2";
// The soundtrack.
constexpr const char* kMusicFileName = "soul.mp3";

// The skin name the figure's file records and its loader is given. Nothing
// opens it: the scenes texture the figure themselves.
constexpr const char* kFigureSkinName = "data/ctr.bmp";

// The figure's animations the scenes play, as indices into the model's
// animation list (the loader takes them modulo its length), one for each
// scene model: the models of slots 3, 4 and 12.
struct FigureAnimations {
  int slot3;
  int slot4;
  int slot12;
};
constexpr FigureAnimations kFigureAnimationsPlayed = {1, 9, 11};
