// What rain, snow and leaves share: a task above the scene that owns a private list of
// particle tasks and runs it each frame, with the particles' world, camera and wind, the
// count with its pending removals (only particles out of sight are removed, so nothing
// vanishes on the screen), the move interval and the pause while the backlog is shown.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/base/CTask.h"
#include "game/base/CTaskList.h"
#include "game/effects/ParticleWorld.h"
#include "game/effects/WeatherEnvironment.h"
#include "game/graphics/CVector3.h"

class CAlphaPlane;
class CDirectDrawSurface;
class CParticle;

class CParticleEffect : public CTask {
public:
    static constexpr uint32_t kPriority = 0x90000000;
    static constexpr uint32_t kParticlePriority = 0x80000000;

    ~CParticleEffect() override;

    // Leaves the task list with every particle deleted.
    void Stop();
    // n <= 0 stops; more particles are added at once; fewer leave as they go out of sight.
    // Only while running.
    void SetCount(int n);
    void SetCameraPosition(float x, float y, float z);
    void SetCameraAngles(float degreesX, float degreesY, float degreesZ);
    // x and z push the particles each move; a nonzero y makes them jitter.
    void SetWind(float x, float y, float z);
    void SetMoveInterval(uint32_t ms) { moveInterval_ = ms; }
    // While inactive the effect neither moves nor draws.
    void SetActive(bool on) { active_ = on; }

    bool IsRunning() const { return running_; }
    int Count() const { return count_; }
    int PendingRemovals() const { return pending_; }
    // The particles in the private list, in its order.
    std::vector<const CParticle*> Particles() const;

    // For the particles.
    const ParticleWorld& World() const { return world_; }
    ParticleRandom& Random() { return environment_.random; }
    const CVector3& Wind() const { return wind_; }
    bool IsTurbulent() const { return wind_.y != 0.0f; }
    float Threshold() const { return float(threshold_); }
    CDirectDrawSurface* Destination() { return dest_; }
    const CAlphaPlane* Mask() const { return mask_; }

protected:
    // moveIntervalMs 0: the particles move every frame.
    CParticleEffect(const WeatherEnvironment& environment, uint32_t moveIntervalMs);

    // Nothing starts for count <= 0 or while running.
    bool CanStart(int count) const { return count > 0 && !running_; }
    // Links the task and makes `count` particles.
    void Begin(int count, CDirectDrawSurface* dest, const CAlphaPlane* mask, int threshold);
    WeatherEnvironment environment_;

private:
    virtual std::unique_ptr<CParticle> MakeParticle() = 0;
    // After the particles went: snow and leaves release their sprites and clear the
    // effect-busy flag.
    virtual void OnStop() {}

    void Frame();
    void AddParticles(int n);
    // Marks out-of-sight particles finished until the pending removals are done.
    void RemoveUnseen();

    CTaskList particles_;
    ParticleWorld world_;
    CVector3 wind_;
    bool running_ = false;
    bool active_ = true;
    int count_ = 0;
    int pending_ = 0;
    CDirectDrawSurface* dest_ = nullptr;
    const CAlphaPlane* mask_ = nullptr;
    int threshold_ = 0;
    uint32_t moveInterval_;
    uint32_t lastMove_ = 0;
};
