// The scene commands of a story: they edit the pending scene, commit it to the screen with
// UpDate (at once or through a transition), run screen effects on it and switch the
// weather. Owns the picture pool and the scene pictures the game-play task composes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "game/graphics/CDirectDrawSurface.h"
#include "game/script/CPicturePool.h"
#include "game/script/CSceneRenderer.h"
#include "game/script/ScriptCommand.h"

class CDirectDrawManager;
class CGameState;
class SceneHost;
class ScriptContext;

class CScenePresenter {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    CScenePresenter(CGameState& state, CDirectDrawManager& display, SceneHost& host);

    // Creates the scene pictures in the display's format; the transition pictures (may be
    // null) receive the old and the new scene of every UpDate. 0 on success.
    int Init(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo);

    // True for the commands whose presentation is the scene's.
    static bool IsSceneCommand(CommandId id);
    void Present(ScriptContext& context, const ScriptCommand& command);

    // A new story: the pool emptied and each scene given a black background.
    void StartStory(ScriptContext& context);
    // After a save was read into the context: the pool rebuilt from its records, both
    // scenes drawn, and the weather that was on started again.
    void Rebuild(ScriptContext& context);
    // Before a save is written: the pool's records into the context.
    void StorePool(ScriptContext& context) const;

    CPicturePool& Pool() { return pool_; }
    // The pending scene as last drawn.
    CDirectDrawSurface& Preview() { return preview_; }

private:
    void EditScene(ScriptContext& context, const ScriptCommand& command);
    void Commit(ScriptContext& context, const ScriptCommand& command);
    // The pending scene becomes the current one, the pictures' references moving with it.
    void AdoptPendingScene(ScriptContext& context);
    // A frame sequence started: its pictures are seen and the last one stays as the
    // committed scene's background.
    void EndSequenceOn(ScriptContext& context, const std::vector<std::string>& pictures);
    void StartEffect(ScriptContext& context, const ScriptCommand& command);
    // Shows the committed scene as it ends, clears the busy flag.
    void ShowCommittedScene(ScriptContext& context);
    void PrepareScroll(ScriptContext& context, const ScriptCommand& command, bool withCharacter);
    void MarkSeen(std::string_view name);
    int32_t Value(std::string_view text) const;

    CGameState& state_;
    CDirectDrawManager& display_;
    SceneHost& host_;
    CPicturePool pool_;
    CSceneRenderer renderer_;
    CDirectDrawSurface* transitionFrom_ = nullptr;
    CDirectDrawSurface* transitionTo_ = nullptr;
    CDirectDrawSurface sceneImage_;
    CDirectDrawSurface oldSceneImage_;
    CDirectDrawSurface preview_;
    CDirectDrawSurface effectImage_;
    CDirectDrawSurface scrollSource_;
    CDirectDrawSurface mask_;
};
