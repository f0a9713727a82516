// The textures the start-up loading reads for the scenes, one per image,
// named after their files: the texture of "BG.tga" is bgTexture.textureName.
#pragma once
#include "resources/image_prefetch.h"
#include "resources/tga_texture.h"

extern TgaTexture bgTexture;          // BG.tga
extern TgaTexture stoneTexture;       // stone.tga
extern TgaTexture stig1Texture;       // stig1.tga
extern TgaTexture stigmaskTexture;    // stigmask.tga
extern TgaTexture marmorTexture;      // marmor.tga
extern TgaTexture aiTexture;          // ai.tga
extern TgaTexture introtxtTexture;    // introtxt.tga
extern TgaTexture phil1Texture;       // phil1.tga
extern TgaTexture phil2Texture;       // phil2.tga
extern TgaTexture starttxtTexture;    // starttxt.tga
extern TgaTexture pyrtexTexture;      // pyrtex.tga
extern TgaTexture pyrtex2Texture;     // pyrtex2.tga
extern TgaTexture pyrtex3Texture;     // pyrtex3.tga
extern TgaTexture eyeTexture;         // eye.tga
extern TgaTexture husTexture;         // hus.tga
extern TgaTexture hvitTexture;        // hvit.tga
extern TgaTexture credTexture;        // cred.tga
extern TgaTexture onezeroTexture;     // onezero.tga
extern TgaTexture veitexTexture;      // veitex.tga
extern TgaTexture stjerneTexture;     // stjerne.tga
extern TgaTexture colorsTexture;      // colors.tga
extern TgaTexture wtfc1Texture;       // wtfc1.tga
extern TgaTexture wtfcmaskTexture;    // wtfcmask.tga
extern TgaTexture coolscrollTexture;  // coolscroll.tga
extern TgaTexture credmaskTexture;    // credmask.tga
extern TgaTexture endscrollTexture;   // endscroll.tga

// A file name and the texture it loads into.
using SceneImage = DataTextureRequest;

// The 26 images in load order.
constexpr int kSceneImageCount = 26;
extern const SceneImage sceneImages[kSceneImageCount];
