// The scene textures and their load order; see scene_textures.h.
#include "show_state/scene_textures.h"

// One texture per image, each filled through the pointer in its sceneImages row; the release
// before a reload leaves their decoded pixels in place.
TgaTexture bgTexture, stoneTexture, stig1Texture, stigmaskTexture, marmorTexture, aiTexture,
    introtxtTexture, phil1Texture, phil2Texture, starttxtTexture, pyrtexTexture, pyrtex2Texture,
    pyrtex3Texture, eyeTexture, husTexture, hvitTexture, credTexture, onezeroTexture, veitexTexture,
    stjerneTexture, colorsTexture, wtfc1Texture, wtfcmaskTexture, coolscrollTexture,
    credmaskTexture, endscrollTexture;

// PrefetchStartupImages and LoadStartupResources both take this array as it stands, so its row
// order is the load order. The row count must match kSceneImageCount: more rows will not compile,
// and fewer would leave the last rows value-initialized, with no file name and no texture.
const SceneImage sceneImages[kSceneImageCount] = {
    {"BG.tga", &bgTexture},
    {"stone.tga", &stoneTexture},
    {"stig1.tga", &stig1Texture},
    {"stigmask.tga", &stigmaskTexture},
    {"marmor.tga", &marmorTexture},
    {"ai.tga", &aiTexture},
    {"introtxt.tga", &introtxtTexture},
    {"phil1.tga", &phil1Texture},
    {"phil2.tga", &phil2Texture},
    {"starttxt.tga", &starttxtTexture},
    {"pyrtex.tga", &pyrtexTexture},
    {"pyrtex2.tga", &pyrtex2Texture},
    {"pyrtex3.tga", &pyrtex3Texture},
    {"eye.tga", &eyeTexture},
    {"hus.tga", &husTexture},
    {"hvit.tga", &hvitTexture},
    {"cred.tga", &credTexture},
    {"onezero.tga", &onezeroTexture},
    {"veitex.tga", &veitexTexture},
    {"stjerne.tga", &stjerneTexture},
    {"colors.tga", &colorsTexture},
    {"wtfc1.tga", &wtfc1Texture},
    {"wtfcmask.tga", &wtfcmaskTexture},
    {"coolscroll.tga", &coolscrollTexture},
    {"credmask.tga", &credmaskTexture},
    {"endscroll.tga", &endscrollTexture},
};
