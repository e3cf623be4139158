// mirth-bmp: picture conversion for game makers.
//   mirth-bmp topng IN.bmp OUT.png                 the BMP (and its alpha plane) as PNG
//   mirth-bmp tobmp [--key-green] IN.png OUT.bmp   the PNG as the game's 24-bit BMP; its
//       transparency becomes the appended alpha plane, or with --key-green fully
//       transparent pixels become pure green (the colour key) and no plane is written.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/graphics/BitmapFile.h"
#include "game/graphics/CDIB.h"
#include "platform/Files.h"

namespace {

// Prints the usage text and returns 2, which main passes on as the exit status for any command
// line it does not recognise.
int Usage()
{
    std::fprintf(stderr,
                 "usage: mirth-bmp topng IN.bmp OUT.png\n"
                 "       mirth-bmp tobmp [--key-green] IN.png OUT.bmp\n");
    return 2;
}

// Every output path goes through platform::EnginePath before the atomic write; a false result
// makes both converters print "cannot write" and exit with 1.
bool WriteOut(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return platform::WriteFileAtomic(platform::EnginePath(path), bytes.data(), bytes.size());
}

int ToPng(const std::string& in, const std::string& out)
{
    // The size is checked before anything is read: a huge or endless input (a sparse file,
    // a device) is refused at once.
    std::vector<uint8_t> image;
    // The file system is queried only after the read has failed, and only to pick the message. The
    // error_code overloads keep status and file_size from throwing, and a missing file falls
    // through to "cannot read".
    if (!platform::ReadWholeFile(platform::EnginePath(in), image, CDIB::kMaxFileBytes)) {
        std::error_code error;
        const auto status = std::filesystem::status(in, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            return std::fprintf(stderr, "%s: not a regular file\n", in.c_str()), 1;
        // The limit is printed in MiB by shifting away 20 bits, so a limit of 8388608 bytes would
        // print 8.
        if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(in, error) > CDIB::kMaxFileBytes)
            return std::fprintf(stderr, "%s: larger than the game loads (%u MiB)\n", in.c_str(),
                                unsigned(CDIB::kMaxFileBytes >> 20)), 1;
        return std::fprintf(stderr, "%s: cannot read\n", in.c_str()), 1;
    }
    CDIB dib;
    // A nonzero result from Read means the bytes were refused. The size fits uint32_t here only
    // because the read was capped at kMaxFileBytes.
    if (dib.Read(image.data(), uint32_t(image.size())) != 0)
        return std::fprintf(stderr, "%s: not a 24-bit BMP\n", in.c_str()), 1;

    const int w = dib.GetDibWidth(), h = dib.GetDibHeight();
    const bool alpha = dib.HasAlpha() != 0;
    const int channels = alpha ? 4 : 3;
    // Pixels are packed with no row padding, as libpng expects when the row stride is 0; a 3x2
    // RGBA picture takes 3*2*4 = 24 bytes. The size_t cast keeps w*h from overflowing int.
    std::vector<uint8_t> pixels(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // DibRow gives row y as 3 bytes per pixel in B, G, R order, so pixel x starts at 3*x
            // and the copy below swaps the order to R, G, B. Output row y always comes from
            // DibRow(y).
            const uint8_t* bgr = dib.DibRow(y) + 3 * x;
            uint8_t* p = &pixels[(size_t(y) * w + x) * channels];
            p[0] = bgr[2];
            p[1] = bgr[1];
            p[2] = bgr[0];
            // The alpha plane stores one byte per pixel, so pixel x of row y is at index x.
            if (alpha) p[3] = dib.GetAlphaPlane()->Row(y)[x];
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(w);
    png.height = png_uint_32(h);
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer, libpng only computes the encoded size into size. The zero stride means
    // rows are packed, and the null colormap suits these direct-colour formats.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return std::fprintf(stderr, "%s: %s\n", out.c_str(), png.message), 1;
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels.data(), 0, nullptr) ||
        !WriteOut(out, encoded))
        return std::fprintf(stderr, "%s: cannot write\n", out.c_str()), 1;
    return 0;
}

// Only the PNG header is read before the size checks, so an oversized picture is refused without
// being decoded. Until png_image_finish_read runs, each early return must free the image itself.
int ToBmp(const std::string& in, const std::string& out, bool keyGreen)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, in.c_str()))
        return std::fprintf(stderr, "%s: %s\n", in.c_str(), png.message), 1;
    const bool transparent = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (png.width == 0 || png.height == 0 || png.width > BitmapFile::kMaxSide || png.height > BitmapFile::kMaxSide) {
        png_image_free(&png);
        return std::fprintf(stderr, "%s: unsupported size %ux%u (sides up to %d)\n", in.c_str(), png.width,
                            png.height, BitmapFile::kMaxSide), 1;
    }
    // The game refuses larger picture files, so such a picture is refused before it is decoded.
    const bool withPlane = transparent && !keyGreen;
    // BMP rows hold 3 bytes per pixel, padded to a multiple of 4; for width 5, 15 + 3 = 18 and 18
    // & ~3 = 16. The uint64_t arithmetic cannot overflow for sides up to kMaxSide.
    const uint64_t pitch = (uint64_t(png.width) * 3 + 3) & ~uint64_t(3);
    // Header, padded rows, and one alpha byte per pixel when a plane is written; for 5x2 with a
    // plane that is kHeaderSize + 32 + 10.
    const uint64_t fileBytes = BitmapFile::kHeaderSize + pitch * png.height +
                               (withPlane ? uint64_t(png.width) * png.height : 0);
    if (fileBytes > CDIB::kMaxFileBytes) {
        png_image_free(&png);
        return std::fprintf(stderr, "%s: %ux%u makes a BMP larger than the game loads (%u MiB)\n", in.c_str(),
                            png.width, png.height, unsigned(CDIB::kMaxFileBytes >> 20)), 1;
    }
    // Asking for RGBA makes libpng convert gray, palette or RGB input to 8-bit RGBA, with alpha
    // 255 where the file has none. PNG_IMAGE_SIZE reads this format, so the order matters.
    png.format = PNG_FORMAT_RGBA;
    const int w = int(png.width), h = int(png.height);
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr))
        return std::fprintf(stderr, "%s: %s\n", in.c_str(), png.message), 1;

    std::vector<uint8_t> bgr(size_t(w) * h * 3), alpha(size_t(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) {
        const uint8_t* p = &rgba[4 * i];
        // Only alpha exactly 0 becomes the key colour, blue 0, green 255, red 0. Partly
        // transparent pixels keep their colour, and their alpha is dropped because no plane is
        // written.
        const bool key = keyGreen && p[3] == 0;
        bgr[3 * i] = key ? 0 : p[2];
        bgr[3 * i + 1] = key ? 255 : p[1];
        bgr[3 * i + 2] = key ? 0 : p[0];
        alpha[i] = p[3];
    }
    // A null alpha pointer tells Encode to append no plane.
    if (!WriteOut(out, BitmapFile::Encode(w, h, bgr.data(), withPlane ? alpha.data() : nullptr)))
        return std::fprintf(stderr, "%s: cannot write\n", out.c_str()), 1;
    return 0;
}

}  // namespace

// Exactly two or three operands are accepted, and --key-green only as the word after tobmp; any
// other shape gets the usage text and status 2.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "topng") return ToPng(args[1], args[2]);
    if (args.size() == 3 && args[0] == "tobmp") return ToBmp(args[1], args[2], false);
    if (args.size() == 4 && args[0] == "tobmp" && args[1] == "--key-green") return ToBmp(args[2], args[3], true);
    return Usage();
}
