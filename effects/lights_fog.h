// Light and fog set-ups the compositions switch on around their objects.
#pragma once

void InitFog();           // linear black fog 0..30; fog stays disabled
void SetNearBlackFog();   // backwards ramp 2.0 -> 1.88: nearer than 1.88 is black
void EnableWhiteLight();  // light 0 white diffuse and specular; lighting on
void EnablePointLight();  // light 1 at (0, 2, 0) of the current modelview; lighting on
