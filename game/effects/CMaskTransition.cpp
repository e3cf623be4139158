/*
 * Holds the surfaces of a mask-driven change, loads a grey rule picture into an alpha plane and
 * blends two surfaces into the destination through the screen-sized mask. Prepare must run before
 * the blends, since it sizes the mask; DrawEnd shows the target and frees both planes.
 */
#include "game/effects/CMaskTransition.h"

#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/graphics/LoadMask.h"

void CMaskTransition::Prepare(CDirectDrawSurface* dest, const CDirectDrawSurface* from, const CDirectDrawSurface* to)
{
    dest_ = dest;
    from_ = from;
    to_ = to;
    rule_.Release();
    mask_.Release();
    mask_.Create(Width(), Height());
}

void CMaskTransition::LoadRule(const char* name)
{
    rule_.Release();
    // On failure the plane is released again, so no part-loaded rule is kept.
    if (LoadMask(&rule_, name, Display().GetArchive()) != 0) rule_.Release();
}

void CMaskTransition::LoadScreenRule(const char* name)
{
    rule_.Release();
    CAlphaPlane picture;
    if (LoadMask(&picture, name, Display().GetArchive()) != 0) return;
    // The picture is copied into the screen-sized plane at the origin; a failed Create leaves the
    // rule empty.
    if (rule_.Create(Width(), Height()) == 0)
        rule_.Blt(0, 0, picture.GetWidth(), picture.GetHeight(), &picture, 0, 0, 0);
}

void CMaskTransition::BlendThroughMask(const CDirectDrawSurface* first, const CDirectDrawSurface* second)
{
    // With no mask nothing is drawn, so the destination keeps its last frame.
    if (dest_ && first && second && mask_.HasData()) dest_->CrossFade(first, second, mask_.GetBuffer());
}

void CMaskTransition::DrawEnd()
{
    CopyScreen(dest_, to_);
    rule_.Release();
    mask_.Release();
}
