/*
 * Loads a picture through CDIB and hands its pixels, size and pitch to the plane, refusing a plane
 * that already holds data.
 */
#include "game/graphics/LoadMask.h"

#include "game/graphics/CAlphaPlane.h"
#include "game/graphics/CDIB.h"

int LoadMask(CAlphaPlane* plane, const char* name, CArchive* archive)
{
    if (!plane || plane->HasData()) return 1;
    CDIB picture;
    if (picture.Load(name, archive)) return 1;
    return plane->CreateFromRgb(picture.DibPixels(), picture.GetDibWidth(), picture.GetDibHeight(),
                                picture.GetDibPitch());
}
