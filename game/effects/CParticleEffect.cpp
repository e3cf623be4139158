/*
 * Runs a weather effect as a task that drives its own list of particle tasks. Begin links the task
 * and creates particles through the derived MakeParticle. Each Frame rebuilds the view and moves
 * the particles at most once per move interval. It draws them only when no transition is busy,
 * ends the list's frame and retires hidden particles while removals are pending. Lowering the
 * count only records pending removals, which RemoveUnseen works off.
 */
#include "game/effects/CParticleEffect.h"

#include "game/base/CTimer.h"
#include "game/effects/CParticle.h"
#include "game/graphics/CDirectDrawSurface.h"

CParticleEffect::CParticleEffect(const WeatherEnvironment& environment, uint32_t moveIntervalMs)
    : environment_(environment), world_(environment.width, environment.height), moveInterval_(moveIntervalMs)
{
    SetHandler(TASK_MOVE, &CParticleEffect::Frame);
}

CParticleEffect::~CParticleEffect()
{
    // The private list owns the particles, so they are removed while the effect is still whole.
    particles_.RemoveAll();
}

void CParticleEffect::Begin(int count, CDirectDrawSurface* dest, const CAlphaPlane* mask, int threshold)
{
    dest_ = dest;
    mask_ = mask;
    threshold_ = threshold;
    running_ = true;
    // Clearing finished lets an effect that was stopped run again.
    finished = 0;
    count_ = count;
    pending_ = 0;
    // The first frame moves, so every particle has a projection to draw.
    lastMove_ = CTimer::GetTime() - moveInterval_;
    environment_.tasks.Add(this, kPriority);
    AddParticles(count);
}

void CParticleEffect::Stop()
{
    if (!running_) return;
    // finished ends the effect's own task; the particles are deleted at once.
    finished = 1;
    running_ = false;
    particles_.RemoveAll();
    pending_ = 0;
    OnStop();
}

void CParticleEffect::SetCount(int n)
{
    if (!running_) return;
    if (n <= 0) {
        Stop();
        // count_ is set after Stop, so Count reports the requested n, such as 0 or -3.
        count_ = n;
        return;
    }
    if (n == count_) return;
    // Example: SetCount(60) at 100 leaves 40 pending removals, and SetCount(120) at 100 adds 20 at
    // once. A raise made while removals are pending does not cancel them.
    if (n > count_)
        AddParticles(n - count_);
    else
        pending_ = count_ - n;
    count_ = n;
}

void CParticleEffect::SetCameraPosition(float x, float y, float z)
{
    world_.camera = {x, y, z};
}

void CParticleEffect::SetCameraAngles(float degreesX, float degreesY, float degreesZ)
{
    world_.SetCameraAngles(degreesX, degreesY, degreesZ);
}

void CParticleEffect::SetWind(float x, float y, float z)
{
    wind_ = {x, y, z};
}

std::vector<const CParticle*> CParticleEffect::Particles() const
{
    std::vector<const CParticle*> list;
    // First and Last are the list's boundary entries; only the tasks between them are particles.
    for (const CTask* task = particles_.First()->GetNext(); task && task != particles_.Last(); task = task->GetNext())
        list.push_back(static_cast<const CParticle*>(task));
    return list;
}

void CParticleEffect::AddParticles(int n)
{
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CParticle> particle = MakeParticle();
        // Respawn before linking gives every new particle a start above the box.
        particle->Respawn();
        particles_.AddOwned(std::move(particle), kParticlePriority);
    }
}

void CParticleEffect::Frame()
{
    // While stopped or inactive, nothing moves and nothing is drawn.
    if (!running_ || !active_) return;
    world_.RebuildView();
    // While a transition draws, the particles go on moving but keep off its frames.
    const bool drawing = environment_.effectBusy == 0 && dest_;
    // The whole screen is marked dirty on each drawing frame, because particles can be anywhere on
    // it.
    if (drawing) dest_->AddDirty(0, 0, environment_.width, environment_.height);
    const uint32_t now = CTimer::GetTime();
    // An interval of 0 moves on every frame.
    if (now - lastMove_ >= moveInterval_) {
        lastMove_ = now;
        particles_.RunPhase(TASK_MOVE);
    }
    if (drawing) particles_.RunPhase(TASK_DRAW);
    particles_.EndFrame();
    // This runs after the moves, so the visibility just computed decides which particles may go.
    if (pending_ > 0) RemoveUnseen();
}

void CParticleEffect::RemoveUnseen()
{
    for (CTask* task = particles_.First()->GetNext(); task && task != particles_.Last() && pending_ > 0;
         task = task->GetNext()) {
        CParticle* particle = static_cast<CParticle*>(task);
        // Visible particles are kept so none vanish on the screen; finished ones were already
        // counted.
        if (particle->visible || particle->finished) continue;
        particle->finished = 1;
        --pending_;
    }
}
