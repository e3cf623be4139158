/*
 * Turns an engine surface into an opaque Qt RGB32 image, then either writes it as the reference
 * PNG or compares it exactly with the stored reference. The reference is written only when
 * MIRTH_UPDATE_GOLDEN is "1". The comparison ignores the alpha byte. Outside update mode, every
 * failure (an unreadable reference, a size mismatch or any differing pixel) saves the actual
 * picture and a difference picture under golden-failures/ and names both absolute paths in the
 * message.
 */
#include "tests/common/GoldenFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <cstring>

namespace {

QImage ToImage(const platform::SurfaceView& picture)
{
    // RGB32 keeps pixels as 0xAARRGGBB with alpha forced to FF, so OR-ing 0xFF000000 keeps the
    // saved PNG opaque whatever PixelToRgb returns in the top byte.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, 0xFF000000u | platform::PixelToRgb(picture, x, y));
    return image;
}

// Differing pixels red, equal ones at a quarter of their brightness.
QImage Difference(const QImage& actual, const QImage& reference)
{
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            // valid() is false for every pixel of a null reference and for pixels outside a
            // smaller one, so those pixels come out red. For example, a 2x2 reference against a
            // 3x3 picture reddens the last row and the last column.
            const bool same = reference.valid(x, y) && (reference.pixel(x, y) & 0xFFFFFF) == (a & 0xFFFFFF);
            // An equal pixel 0x80C040 is written as 0x203010.
            diff.setPixel(x, y, same ? qRgb(qRed(a) / 4, qGreen(a) / 4, qBlue(a) / 4) : qRgb(255, 0, 0));
        }
    return diff;
}

bool UpdateRequested()
{
    const char* value = std::getenv("MIRTH_UPDATE_GOLDEN");
    // Only the exact text "1" turns updating on; unset, "0" or "true" all compare.
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

std::string GoldenFramePath(const std::string& name)
{
    // The name is appended unchanged, so it may carry subfolders such as "engine/start.png".
    return std::string(MIRTH_TESTS_DIR) + "/golden/" + name;
}

::testing::AssertionResult MatchesGoldenFrame(const platform::SurfaceView& picture, const std::string& referencePath)
{
    const QImage actual = ToImage(picture);
    const QString referenceFile = QString::fromStdString(referencePath);
    if (UpdateRequested()) {
        // mkpath makes any missing subfolder so a new reference can land in a new folder; updating
        // never compares and succeeds unless the save fails.
        QDir().mkpath(QFileInfo(referenceFile).absolutePath());
        if (!actual.save(referenceFile, "PNG"))
            return ::testing::AssertionFailure() << "could not write the reference " << referencePath;
        return ::testing::AssertionSuccess() << "reference written";
    }

    // A missing or undecodable file leaves the image null rather than throwing.
    QImage reference(referenceFile);
    std::string problem;
    long differing = 0;
    if (reference.isNull()) {
        problem = "no reference picture could be read";
    } else {
        // Puts the loaded PNG (palette, grey or with alpha) into the same format as the actual
        // picture before the pixel-by-pixel reads.
        reference = reference.convertToFormat(QImage::Format_RGB32);
        if (reference.size() != actual.size()) {
            problem = "the reference is " + std::to_string(reference.width()) + "x" +
                      std::to_string(reference.height()) + ", the picture " + std::to_string(actual.width()) + "x" +
                      std::to_string(actual.height());
        } else {
            for (int y = 0; y < actual.height(); ++y)
                for (int x = 0; x < actual.width(); ++x)
                    if ((actual.pixel(x, y) & 0xFFFFFF) != (reference.pixel(x, y) & 0xFFFFFF)) ++differing;
            // This is the only path that succeeds without a message.
            if (differing == 0) return ::testing::AssertionSuccess();
            problem = std::to_string(differing) + " pixels differ";
        }
    }

    // The folder is relative to the working folder. completeBaseName drops the reference's
    // folders, so "engine/start.png" fails into golden-failures/start.actual.png.
    QDir().mkpath("golden-failures");
    const QString base = "golden-failures/" + QFileInfo(referenceFile).completeBaseName();
    const QString actualFile = QFileInfo(base + ".actual.png").absoluteFilePath();
    const QString diffFile = QFileInfo(base + ".diff.png").absoluteFilePath();
    actual.save(actualFile, "PNG");
    // The reference may still be null or of another size here; Difference reddens every pixel it
    // cannot match.
    Difference(actual, reference).save(diffFile, "PNG");
    return ::testing::AssertionFailure() << referencePath << ": " << problem << "; actual picture "
                                         << actualFile.toStdString() << ", difference " << diffFile.toStdString();
}
