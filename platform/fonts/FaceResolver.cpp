/*
 * Resolves game face names to font files through a private fontconfig configuration that combines
 * the system's files with the built-in alias rules. Resolve builds a request, applies the
 * configuration's substitutions and defaults, takes fontconfig's best match, and reads back the
 * file, collection index and embolden flag. Because the best match may come from a generic family
 * added behind the name, AnswersName checks separately whether the match comes from the asked name
 * or an alias placed before it. If building the configuration fails, Resolve returns nothing.
 */
#include "platform/fonts/FaceResolver.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <vector>

#include "platform/fonts/FaceAliases.h"

namespace platform {
namespace {

// Family names compare as fontconfig compares them: ignoring blanks and ASCII case.
bool SameFamily(const char* a, const char* b)
{
    // Blanks are skipped on both sides before each comparison, so "Ab C" equals "abc". The strings
    // are equal only if both run out together.
    for (;;) {
        while (*a == ' ') ++a;
        while (*b == ' ') ++b;
        if (!*a || !*b) return *a == *b;
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
        ++a;
        ++b;
    }
}

// The returned pointers belong to the pattern and stay valid only while it lives.
std::vector<const char*> Families(FcPattern* pattern)
{
    std::vector<const char*> families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.push_back(reinterpret_cast<const char*>(family));
    return families;
}

// The font answers the request when it carries the asked name or a name the rules put
// before it (an alias); the generic families added after it are only a fallback.
bool AnswersName(FcPattern* request, FcPattern* font, const std::string& family)
{
    const std::vector<const char*> asked = Families(request);
    const std::vector<const char*> offered = Families(font);
    // Request families are walked in order and the walk stops after the asked name itself. For a
    // request of [alias, family, sans-serif] and a font offering only sans-serif, the result is
    // false.
    for (const char* name : asked) {
        for (const char* candidate : offered)
            if (SameFamily(name, candidate)) return true;
        if (SameFamily(name, family.c_str())) break;
    }
    return false;
}

}  // namespace

FaceResolver::FaceResolver()
{
    // FcInitLoadConfig loads the system configuration files into a new configuration, leaving the
    // default one alone.
    FcConfig* config = FcInitLoadConfig();
    if (!config) return;
    // Any failure to parse the aliases or build the font list leaves config_ null, so every
    // Resolve returns nothing.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFaceAliases), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return;
    }
    config_ = config;
}

FaceResolver::~FaceResolver()
{
    if (config_) FcConfigDestroy(config_);
}

std::optional<FaceResolver::Face> FaceResolver::Resolve(const std::string& family, int weight) const
{
    if (!config_) return std::nullopt;
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(request, FC_SCALABLE, FcTrue);
    // The OpenType weight from 100 to 1000 is converted to fontconfig's scale, and weight 0 leaves
    // the weight to the defaults.
    if (weight > 0) FcPatternAddInteger(request, FC_WEIGHT, FcWeightFromOpenType(weight));
    // The configuration's rules, including the aliases, run before the defaults are filled in, and
    // both run before matching.
    FcConfigSubstitute(config_, request, FcMatchPattern);
    FcDefaultSubstitute(request);

    std::optional<Face> face;
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(config_, request, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            face.emplace();
            face->file = reinterpret_cast<const char*>(file);
            // A font without FC_INDEX keeps index 0.
            FcPatternGetInteger(font, FC_INDEX, 0, &face->index);
            FcBool embolden = FcFalse;
            if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
                face->embolden = embolden == FcTrue;
            face->known = AnswersName(request, font, family);
        }
        // The file name was already copied into face, because its pointer belonged to the pattern
        // destroyed here.
        FcPatternDestroy(font);
    }
    FcPatternDestroy(request);
    return face;
}

}  // namespace platform
