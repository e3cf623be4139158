/*
 * Tests the manager's surface registry and blank allocation. Creating a surface through the
 * manager stamps the manager's format on it and lists it once, in creation order. Release takes it
 * off the list. A surface must stay destroyable after its manager is gone. Allocate's error codes,
 * zeroed rows and zeroed alpha plane are also checked.
 */
#include "game/graphics/CDirectDrawManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/graphics/CDirectDrawSurface.h"

namespace {

TEST(CDirectDrawManager, RegistersAllocatedSurfacesOnceInOrder)
{
    CDirectDrawManager manager;
    manager.SetFormat(8888);
    CDirectDrawSurface a, b;
    ASSERT_EQ(manager.CreateSurface(&a, 8, 8, CDirectDrawSurface::kSystemMemory), 0);
    ASSERT_EQ(manager.CreateSurface(&b, 4, 4, CDirectDrawSurface::kSystemMemory), 0);
    // a was already listed by CreateSurface, so the count stays at two: Register adds nothing for
    // a surface it already holds.
    manager.Register(&a);
    ASSERT_EQ(manager.RegisteredSurfaces().size(), 2u);
    EXPECT_EQ(manager.RegisteredSurfaces()[0], &a);
    EXPECT_EQ(a.GetFormat(), 8888);
    // Creating again on a surface that already has pixels fails with 1 and adds no second entry.
    EXPECT_EQ(manager.CreateSurface(&a, 8, 8, CDirectDrawSurface::kSystemMemory), 1);

    // Release removes only this surface and keeps b as the single entry. It also clears the name
    // the surface would reload from.
    a.Release();
    ASSERT_EQ(manager.RegisteredSurfaces().size(), 1u);
    EXPECT_EQ(manager.RegisteredSurfaces()[0], &b);
    EXPECT_TRUE(a.GetFileName().empty());
    manager.ClearRegistry();
    EXPECT_TRUE(manager.RegisteredSurfaces().empty());
}

TEST(CDirectDrawManager, GdiPathSurfacesAreNotRegistered)
{
    CDirectDrawManager manager;
    // Format 0 is the GDI path, whose surfaces never enter the registry. Three pixels at three
    // bytes each is 9 bytes, padded to a pitch of 12.
    manager.SetFormat(0);
    CDirectDrawSurface s;
    ASSERT_EQ(manager.CreateSurface(&s, 3, 2, CDirectDrawSurface::kSystemMemory), 0);
    EXPECT_TRUE(manager.RegisteredSurfaces().empty());
    EXPECT_EQ(s.GetPitch(), 12);
    EXPECT_EQ(s.GetHeight(), 2);
}

TEST(CDirectDrawManager, SurfacesOutlivingTheManagerForgetIt)
{
    auto surface = std::make_unique<CDirectDrawSurface>();
    {
        CDirectDrawManager manager;
        manager.SetFormat(565);
        ASSERT_EQ(manager.CreateSurface(surface.get(), 2, 2, CDirectDrawSurface::kSystemMemory), 0);
    }
    // The manager died first, so the surface's destructor must not try to unregister from it.
    surface.reset();  // must not reach the destroyed manager
}

TEST(CDirectDrawSurface, BlankSurfacesAreBlackWithSpareRowsAndAZeroPlane)
{
    CDirectDrawSurface s;
    // An unknown format code and a zero width are both refused with 2, before anything is
    // allocated.
    EXPECT_EQ(s.Allocate(5, 3, 1234, CDirectDrawSurface::kSystemMemory), 2);
    EXPECT_EQ(s.Allocate(0, 3, 565, CDirectDrawSurface::kSystemMemory), 2);
    ASSERT_EQ(s.Allocate(5, 3, 565, CDirectDrawSurface::kSystemMemory), 0);
    // 565 uses two bytes per pixel: 5 * 2 = 10, padded up to 12.
    EXPECT_EQ(s.GetPitch(), 12);
    EXPECT_EQ(s.GetHeight(), 3);
    for (int y = 0; y < 5; ++y)  // the two spare rows are readable too
        for (int x = 0; x < 12; ++x) ASSERT_EQ(s.Row(y)[x], 0);
    EXPECT_EQ(s.GetAlphaPlane()->GetWidth(), 5);
    EXPECT_EQ(s.GetAlphaPlane()->Row(2)[4], 0);

    // Marked as a back buffer, a WM_PAINT marks the whole surface dirty, from the origin to its
    // width and height.
    s.SetBackBuffer(1);
    s.WndProc(nullptr, WM_PAINT, 0, 0);
    EXPECT_EQ(s.GetDirty(), (Rect{0, 0, 5, 3}));
}

}  // namespace
