// Transitions that read pictures from the picture archive: a transition fixture whose display
// holds an archive of pictures painted for the test.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "game/resources/CArchive.h"
#include "tests/effects/TransitionFixture.h"
#include "tests/resources/ArchiveFixture.h"

struct NamedPicture {
    std::string name;
    int width, height;
    std::function<uint32_t(int, int)> rgb;  // 0xRRGGBB at (x, y)
};

// A grey level as a picture colour: a rule picture.
inline std::function<uint32_t(int, int)> GreyRule(std::function<int(int, int)> level)
{
    return [level](int x, int y) { return TransitionFixture::Grey(uint32_t(level(x, y)) & 0xFF); };
}

struct RulePictureFixture : TransitionFixture {
    TempFolder folder;
    CArchive archive;

    RulePictureFixture(const std::vector<NamedPicture>& pictures, int format = 8888, int w = 800, int h = 600)
        : TransitionFixture(format, w, h)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const NamedPicture& p : pictures) {
            std::vector<uint8_t> bgr(size_t(p.width) * size_t(p.height) * 3);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const uint32_t c = p.rgb(x, y);
                    uint8_t* px = &bgr[(size_t(y) * p.width + x) * 3];
                    px[0] = uint8_t(c), px[1] = uint8_t(c >> 8), px[2] = uint8_t(c >> 16);
                }
            const auto bytes = BitmapFile::Encode(p.width, p.height, bgr.data(), nullptr);
            files.emplace_back(p.name, std::string(bytes.begin(), bytes.end()));
        }
        folder.Write("Pict.arc", BuildStoredArchive(files, "KEY"));
        archive.SetKey("KEY");
        EXPECT_EQ(archive.Open(folder.Engine("Pict.arc").c_str()), 1);
        display.SetArchive(&archive);
    }
};
