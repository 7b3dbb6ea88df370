// Drawing state and primitives. Colour components 0-255, alpha 0-1.
#pragma once

namespace fw {

// Blend modes of SetBlend.
constexpr int ALPHABLEND = 3;  // src * a + dst * (1 - a)
constexpr int LIGHTBLEND = 4;  // src * a + dst

// The colour Cls fills with.
void SetClsColor(int r, int g, int b);
// The drawing colour; components clamped to 0-255. Images are multiplied by it.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
// The drawing alpha, clamped to 0-1.
void SetAlpha(double alpha);
double GetAlpha();
// 3 alpha blending, 4 additive.
void SetBlend(int mode);
int GetBlend();
// Scale of images about their handle (and of ImagesCollide).
void SetScale(double sx, double sy);
void GetScale(float& sx, float& sy);
// A one-pixel line from the pixel holding (x1, y1) to the one holding (x2, y2), one pixel per
// step of the longer axis; the end pixel too when lastPixel is true. Scale does not apply.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
// A filled rectangle from (x, y) to (x + w, y + h): columns floor(x) up to, not including,
// floor(x + w), rows likewise. Scale does not apply.
void DrawRect(float x, float y, float w, float h);

}  // namespace fw
