// Every picture of the show, one painter per image (or per matched pair).
// Each returns a finished image in top-down coordinates, sized for its use.
#pragma once
#include "tools/imagegen/paint_helpers.h"
#include "tools/imagegen/raster.h"

struct FigureMesh;

// Titles for the drifting shards (additive, half alpha).
Image PaintStartText();
Image PaintIntroText();
// Text panels over the marble scene, shown one after the other.
Image PaintPhilFirst();
Image PaintPhilSecond();
// Texts over the clouds: the first two also read together.
Image PaintPyramidFirst();
Image PaintPyramidSecond();
Image PaintPyramidThird();
// Cut-out pairs.
MaskedPair PaintCredits();
MaskedPair PaintHexEmblem();
MaskedPair PaintStarBadge();
// Scrolling layers.
Image PaintOneZero();
Image PaintCoolScroll();
Image PaintEndScroll();
// Materials and environments.
Image PaintStone();
Image PaintMarble();
Image PaintGlowEnvironment();
Image PaintColours();
Image PaintClouds();
Image PaintEye();
// Scenery.
Image PaintHouseScene();
Image PaintStars();
Image PaintRoad();
// Sprites and plain fills.
Image PaintDot();
Image PaintParticle();
Image PaintWhite();
// The figure's skin, painted to the mesh's texture layout.
Image PaintFigureSkin(const FigureMesh& figure);
