// The font engine of the desktop: faces found through fontconfig (with the game's face
// aliases), characters converted from Shift-JIS one at a time and drawn by FreeType in
// two levels. Faces stay open for the engine's lifetime.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/Fonts.h"
#include "platform/fonts/FaceResolver.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

class FreeTypeFontEngine : public FontEngine {
public:
    FreeTypeFontEngine();
    ~FreeTypeFontEngine() override;
    FreeTypeFontEngine(const FreeTypeFontEngine&) = delete;
    FreeTypeFontEngine& operator=(const FreeTypeFontEngine&) = delete;

    const GlyphImage* Render(const FontRequest& request, std::string_view character) override;
    bool HasFace(std::string_view face) override;

    // The file the face name (Shift-JIS) is drawn from at regular weight; empty when none.
    std::string FaceFile(std::string_view face);

private:
    struct OpenFace {
        FT_FaceRec_* face = nullptr;  // null when no face could be opened
        bool embolden = false;
        bool known = false;
        std::string file;
    };

    // The face for a name and weight, resolved and opened once; unknown names take the
    // Gothic face.
    const OpenFace& FaceFor(std::string_view face, int weight);
    FT_FaceRec_* OpenFile(const std::string& file, int index);
    bool SetSize(FT_FaceRec_* face, int height, int width);

    FT_LibraryRec_* library_ = nullptr;
    FaceResolver resolver_;
    std::map<std::pair<std::string, int>, OpenFace> faces_;  // by Shift-JIS name and weight
    std::map<std::pair<std::string, int>, FT_FaceRec_*> files_;  // by file and face index
    GlyphImage image_;
};

}  // namespace platform
