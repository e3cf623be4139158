// Grey-scale pattern pictures (transition rules) as 8-bit planes.
#pragma once

class CAlphaPlane;
class CArchive;

// Fills `plane` with the blue byte of every pixel of the 24-bit picture `name`. 0 on
// success, 1 when the picture cannot be read or the plane already holds data, 2 when the
// plane's memory cannot be had.
int LoadMask(CAlphaPlane* plane, const char* name, CArchive* archive);
