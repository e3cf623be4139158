// A picture of any pixel format copied into a 24-bit device-independent picture of the same
// size, each channel widened to 8 bits as the screen shows it: for work that runs on plain
// memory images whatever the display's format.
#pragma once

class CDIB;
class CDirectDrawSurface;

// 0 when copied, 1 when the sizes differ, 3 when either picture has no pixels.
int CopySurfaceToDib(const CDirectDrawSurface& from, CDIB& to);
