// Face names to font files through fontconfig: the system's configuration with the game's
// face aliases loaded on top, in a configuration of our own so the process-wide one stays
// untouched.
#pragma once
#include <optional>
#include <string>

struct _FcConfig;

namespace platform {

class FaceResolver {
public:
    struct Face {
        std::string file;
        int index = 0;          // face inside a collection file
        bool embolden = false;  // the weight asks for bold the face lacks
        bool known = false;     // the name itself, or one of its aliases, was found
    };

    FaceResolver();
    ~FaceResolver();
    FaceResolver(const FaceResolver&) = delete;
    FaceResolver& operator=(const FaceResolver&) = delete;

    // The installed face fontconfig picks for the UTF-8 family name at the weight (100 to
    // 1000, 0 regular); nothing when no configuration or no face at all is available.
    std::optional<Face> Resolve(const std::string& family, int weight) const;

private:
    _FcConfig* config_ = nullptr;
};

}  // namespace platform
