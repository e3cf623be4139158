// What the scene needs from the game-play task around it: its skip mode and the effect-skip
// setting, the display's busy flag, the composite picture, the seen-picture flags of the
// system data, and the transitions, screen effects and weather that other subsystems draw.
// Until a kind of transition or effect exists its seam answers "not started" and the scene
// shows the result at once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/script/ScriptCommand.h"

class CAlphaPlane;
class CDirectDrawSurface;

// A timed change from the old scene picture to the new one (UpDate kind,args...).
struct TransitionRequest {
    std::string_view kind;
    const ScriptCommand* command = nullptr;  // the UpDate line; its argument 0 is the kind
    CDirectDrawSurface* from = nullptr;
    CDirectDrawSurface* to = nullptr;
    // Scroll and Scroll2: the whole scene without view offset, panned from (x1, y1) to (x2, y2);
    // their last frame ends up in `to`, the committed scene's picture.
    CDirectDrawSurface* scrollSource = nullptr;
    // A frame sequence that starts lists its pictures here: the scene marks them seen and
    // keeps the last one as its background.
    std::vector<std::string>* sequencePictures = nullptr;
};

// A screen effect on the pending scene's picture (Effect kind,args...).
struct EffectRequest {
    std::string_view kind;
    const ScriptCommand* command = nullptr;
    CDirectDrawSurface* picture = nullptr;
};

enum class Weather { Rain, Snow, Leaf };

// One weather change: a start with its stored settings, a stop, or a new setting for a
// running effect.
struct WeatherChange {
    enum class What { Start, Stop, Power, Speed, CameraPosition, CameraDirection, Wind };
    What what = What::Start;
    Weather weather = Weather::Rain;
    int32_t values[3] = {0, 0, 0};  // power or speed in values[0]; x, y, z otherwise
    // Start only.
    int particles = 0;
    std::string_view snowPicture;
    int32_t leafType = 0;
    int32_t threshold = 0;
    const CAlphaPlane* depthMask = nullptr;
};

class SceneHost {
public:
    virtual ~SceneHost() = default;
    virtual bool IsSkipping() const = 0;
    virtual bool IsEffectSkip() const = 0;
    virtual void SetBusy(bool on) = 0;
    // The composite picture's scene becomes `picture` (the scene keeps it alive).
    virtual void ShowScene(const CDirectDrawSurface& picture) = 0;
    virtual void RequestRedraw() = 0;
    // Entry number of a picture in the picture archive, for the gallery.
    virtual void MarkPictureSeen(uint32_t archivePosition) = 0;
    // True when the transition runs and will clear the busy flag and wake the game-play
    // task when it ends; false when it could not start.
    virtual bool StartTransition(const TransitionRequest& request) = 0;
    // True when the effect runs and the game-play task waits for it.
    virtual bool StartEffect(const EffectRequest& request) = 0;
    virtual void ChangeWeather(const WeatherChange& change) = 0;
};
