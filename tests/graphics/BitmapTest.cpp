/*
 * Tests for CDIB reading BMP bytes produced by BitmapFile::Encode. They check row padding, the
 * bottom-up alpha plane, result codes for patched headers and truncated files, and loading by name
 * from an in-memory archive. Surface loading is checked in 565 format with registration in
 * g_directDrawManager, and LoadMask is checked on a row whose padding would skew rows if ignored.
 * The PictureArchive fixture mounts an archive built under a key and opens it with the same key.
 * Each test that sets the manager's archive and format resets them at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/base/CLog.h"
#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDIB.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/graphics/LoadMask.h"
#include "game/resources/CArchive.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryFileSystem.h"
#include "tests/graphics/SurfaceFixture.h"
#include "tests/resources/ArchiveFixture.h"

namespace {

// Top-down B, G, R rows with pixel (x, y) = (x, y, x ^ y).
std::vector<uint8_t> Gradient(int w, int h)
{
    // Three bytes per pixel, rows packed with no padding.
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
            p[0] = uint8_t(x ^ y);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x);
        }
    return bgr;
}

// Writes v little-endian into the four bytes at `at`.
void Patch32(std::vector<uint8_t>& file, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
}

TEST(CDIBRead, WidthThreeKeepsPixelsDespiteRowFiller)
{
    const auto bgr = Gradient(3, 4);
    const auto file = BitmapFile::Encode(3, 4, bgr.data(), nullptr);
    // A 54-byte header plus 4 rows, each 9 colour bytes padded to 12.
    EXPECT_EQ(file.size(), 54u + 12u * 4u);
    CDIB dib;
    ASSERT_EQ(dib.Read(file.data(), uint32_t(file.size())), 0);
    EXPECT_EQ(dib.GetDibPitch(), 12);
    // Only the 9 colour bytes per row are compared, with DibRow(0) as the top row.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(std::memcmp(dib.DibRow(y), &bgr[size_t(y) * 9], 9), 0) << y;
    // Without stored alpha the plane still exists and reads 0.
    EXPECT_EQ(dib.HasAlpha(), 0);
    EXPECT_EQ(dib.GetAlphaPlane()->Row(3)[2], 0);
    // Reading into a CDIB that already holds an image returns 1.
    EXPECT_EQ(dib.Read(file.data(), uint32_t(file.size())), 1);  // already holds one
}

TEST(CDIBRead, AlphaPlaneFirstStoredRowBecomesTheBottomRow)
{
    // Each colour row is 15 bytes padded to 16, so alpha starts after 54 + 16 * 3 bytes.
    const auto bgr = Gradient(5, 3);
    std::vector<uint8_t> alphaTopDown(15, 0);
    std::fill(alphaTopDown.begin() + 10, alphaTopDown.end(), 255);  // bottom row opaque
    auto file = BitmapFile::Encode(5, 3, bgr.data(), alphaTopDown.data());
    // Stored bottom row first: the first stored alpha row is the 255 row.
    EXPECT_EQ(file[54 + 16 * 3], 255);
    CDIB dib;
    ASSERT_EQ(dib.Read(file.data(), uint32_t(file.size())), 0);
    EXPECT_EQ(dib.HasAlpha(), 1);
    for (int x = 0; x < 5; ++x) {
        // The opaque bottom row is Row(2) of the top-down plane.
        EXPECT_EQ(dib.GetAlphaPlane()->Row(2)[x], 255);
        EXPECT_EQ(dib.GetAlphaPlane()->Row(0)[x], 0);
    }
}

TEST(CDIBRead, RejectsBadImagesWithoutReadingPastThem)
{
    const auto bgr = Gradient(4, 4);
    const auto plain = BitmapFile::Encode(4, 4, bgr.data(), nullptr);
    const auto good = BitmapFile::Encode(4, 4, bgr.data(), bgr.data());
    struct Case {
        const char* what;
        size_t at;  // where a 32-bit (or, for the bit count, 16-bit) value is patched
        uint32_t value;
        int expected;
    };
    // The offsets patched are 0, 6, 10, 18, 22, 28 and 30. Each case fixes the code Read must
    // return, either 3 or 1.
    const Case cases[] = {
        {"magic", 0, 0, 3},                             {"8-bit", 28, 0x0001'0008, 3},
        {"32-bit", 28, 0x0001'0020, 3},            {"compressed", 30, 1, 3},
        {"zero width", 18, 0, 3},                  {"negative width", 18, 0xFFFF'FFFC, 3},
        {"top-down", 22, 0xFFFF'FFFC, 3},          {"huge width", 18, 0x7FFF'FFFF, 3},
        {"huge height", 22, 100000, 3},            {"rows past the end", 22, 400, 1},
        {"offset past the end", 10, 0xFFFF'FF00, 1}, {"offset near the end", 10, 100, 1},
        {"alpha past the end", 6, 1, 1},
    };
    for (const Case& c : cases) {
        auto file = plain;
        // Only the low byte of value reaches byte 28 and byte 29 is zeroed, so the upper halves of
        // 0x0001'0008 and 0x0001'0020 are never written.
        if (c.at == 28) {
            file[28] = uint8_t(c.value);
            file[29] = 0;
        } else if (c.at == 0) {
            file[0] = 'X';
        } else {
            Patch32(file, c.at, c.value);
        }
        CDIB dib;
        EXPECT_EQ(dib.Read(file.data(), uint32_t(file.size())), c.expected) << c.what;
        // A failed Read must leave the CDIB uncreated.
        EXPECT_EQ(dib.IsCreated(), c.expected == 0) << c.what;
    }
    // Truncations: inside the header, the pixel rows and the alpha plane.
    for (size_t size : {size_t(0), size_t(53), good.size() - 17, good.size() - 1}) {
        CDIB dib;
        // Any nonzero code is accepted for a truncated file.
        EXPECT_NE(dib.Read(good.data(), uint32_t(size)), 0) << size;
        EXPECT_FALSE(dib.IsCreated());
    }
    CDIB dib;
    // A null buffer returns 3.
    EXPECT_EQ(dib.Read(nullptr, 0), 3);
}

class PictureArchive : public ::testing::Test {
protected:
    // Each picture's bytes are copied into a string entry. The archive is built and opened with
    // the same key, and Open returns 1 on success.
    void Open(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& pictures)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& [name, bytes] : pictures) files.emplace_back(name, std::string(bytes.begin(), bytes.end()));
        memoryFiles.Mount("Pict.arc", BuildStoredArchive(files, "KORVALDIS"));
        archive.SetKey("KORVALDIS");
        ASSERT_EQ(archive.Open("Pict.arc"), 1);
    }

    // The host reads from memoryFiles, which is constructed before host and destroyed after it.
    PictureArchive() { host.UseFiles(memoryFiles); }

    platform::MemoryFileSystem memoryFiles;
    platform::HeadlessHost host;
    CArchive archive;
};

TEST_F(PictureArchive, LoadsNamesLogsBadFormatsAndMissesMissingEntries)
{
    const auto bgr = Gradient(2, 2);
    auto eightBit = BitmapFile::Encode(2, 2, bgr.data(), nullptr);
    // Patching the bit count to 8 makes the entry load with code 3.
    eightBit[28] = 8;
    Open({{"title_BG.bmp", BitmapFile::Encode(2, 2, bgr.data(), nullptr)}, {"bad.bmp", eightBit}});

    CDIB dib;
    ASSERT_EQ(dib.Load("title_BG.bmp", &archive), 0);
    EXPECT_STREQ(dib.GetName(), "title_BG.bmp");
    CDIB missing;
    EXPECT_EQ(missing.Load("none.bmp", &archive), 1);
    // A failed load still keeps the name, with the extension removed.
    EXPECT_STREQ(missing.GetName(), "none");
    CDIB bad;
    EXPECT_EQ(bad.Load("bad.bmp", &archive), 3);
    // The logged error ends with the entry name.
    EXPECT_EQ(g_errorLog.GetLastMessage(), "CDIB::Readで無効なフォーマットのファイル bad.bmp");
}

TEST_F(PictureArchive, SurfaceLoadConvertsToTheDisplayFormatAndRegisters)
{
    // In 565 format pure green becomes 0x07E0.
    std::vector<uint8_t> bgr = {0x00, 0xFF, 0x00, 0x10, 0x20, 0x30};  // pure green, then a colour
    std::vector<uint8_t> alpha = {7, 200};
    Open({{"chara.bmp", BitmapFile::Encode(2, 1, bgr.data(), alpha.data())}});
    g_directDrawManager.SetArchive(&archive);
    g_directDrawManager.SetFormat(565);
    {
        CDirectDrawSurface surface;
        ASSERT_EQ(g_directDrawManager.LoadSurface(&surface, "chara.bmp", CDirectDrawSurface::kSystemMemory), 0);
        EXPECT_EQ(GetRaw(surface, 0, 0), 0x07E0u);
        // Here (0x30 >> 3) << 11, (0x20 >> 2) << 5 and 0x10 >> 3 give 0x3000 | 0x100 | 0x2 =
        // 0x3102.
        EXPECT_EQ(GetRaw(surface, 1, 0), (0x30u >> 3 << 11) | (0x20u >> 2 << 5) | (0x10u >> 3));
        EXPECT_EQ(surface.GetAlphaPlane()->Row(0)[1], 200);
        EXPECT_EQ(surface.GetFileName(), "chara.bmp");
        // A fresh load is not marked dirty and is registered once with the manager.
        EXPECT_FALSE(surface.IsDirty());
        ASSERT_EQ(g_directDrawManager.RegisteredSurfaces().size(), 1u);
        // Loading into a surface that already has pixels returns 1.
        EXPECT_EQ(surface.Load("chara.bmp", &archive, 565, 0x800), 1);
        CDirectDrawSurface absent;
        // A missing file returns 1 and leaves the surface without pixels.
        EXPECT_EQ(g_directDrawManager.LoadSurface(&absent, "gone.bmp", 0x800), 1);
        EXPECT_FALSE(absent.HasPixels());
    }
    EXPECT_TRUE(g_directDrawManager.RegisteredSurfaces().empty());  // destruction unregisters
    // Reset the global manager state so later tests start clean.
    g_directDrawManager.SetFormat(0);
    g_directDrawManager.SetArchive(nullptr);
}

TEST_F(PictureArchive, MaskOfWidth801ReadsEveryRowWithoutSkew)
{
    // A width of 801 gives 2403 colour bytes per row, padded to 2404. Ignoring that padding would
    // shift each row by one more byte.
    const int w = 801, h = 3;
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bgr[(size_t(y) * w + x) * 3] = uint8_t(x + 7 * y);
    Open({{"rule.bmp", BitmapFile::Encode(w, h, bgr.data(), nullptr)}});
    CAlphaPlane plane;
    ASSERT_EQ(LoadMask(&plane, "rule.bmp", &archive), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(plane.Row(y)[x], uint8_t(x + 7 * y)) << x << "," << y;
    // Loading into a plane that already holds a mask returns 1, and so does a missing entry.
    EXPECT_EQ(LoadMask(&plane, "rule.bmp", &archive), 1);
    CAlphaPlane other;
    EXPECT_EQ(LoadMask(&other, "none.bmp", &archive), 1);
}

}  // namespace
