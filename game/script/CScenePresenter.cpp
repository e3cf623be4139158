/*
 * Turns scene commands into edits of two scene records in the ScriptContext, the pending one at
 * nextScene and the committed one at currentScene, and into pictures drawn from them. Edit
 * commands write only the pending record, re-sort its layer order, redraw the preview and ask the
 * host to redraw. UpDate draws both records, copies the pending bytes over the committed ones with
 * the pool's references moved along, then hands the host a transition or shows the result at once.
 * Picture slots in the records index the shared CPicturePool, so AdoptPendingScene runs whenever
 * one record replaces the other. Init must come before any drawing, since the renderer skips
 * targets without pixels.
 */
#include "game/script/CScenePresenter.h"

#include <algorithm>
#include <string>

#include "game/base/SjisText.h"
#include "game/graphics/CDirectDrawManager.h"
#include "game/resources/CArchive.h"
#include "game/script/CGameState.h"
#include "game/script/SceneHost.h"
#include "game/script/SceneLayers.h"
#include "game/script/ScriptContext.h"
#include "game/script/WeatherCommands.h"
#include "platform/AsciiCase.h"

using namespace script_layout;

namespace {
constexpr uint32_t kMemory = CDirectDrawSurface::kSystemMemory;
// Layer 0 of each scene is the background and the rest are characters, so script character n lives
// in layer n + 1.
constexpr int kCharacterCount = kSceneLayerCount - 1;
// The rate at which a picture is drawn at its own size; CSceneRenderer takes the same value for
// its unscaled path.
constexpr int32_t kNaturalRate = 100;
constexpr size_t kNext = nextScene.offset;
constexpr size_t kCurrent = currentScene.offset;

// Character numbers start at 0; negative numbers and numbers from kCharacterCount up are refused
// by every caller here.
bool IsCharacter(int32_t n) { return n >= 0 && n < kCharacterCount; }

// Copies the whole source to the top-left of a transition picture; a null target or a picture
// without pixels is skipped, which lets Init receive nulls.
void CopyPicture(CDirectDrawSurface* to, const CDirectDrawSurface& from)
{
    if (to && to->HasPixels() && from.HasPixels())
        to->Blt(0, 0, from.GetWidth(), from.GetHeight(), &from, 0, 0, 0);
}
}  // namespace

// renderer_ holds a reference to pool_, which works because pool_ is declared, and so constructed,
// before renderer_.
CScenePresenter::CScenePresenter(CGameState& state, CDirectDrawManager& display, SceneHost& host)
    : state_(state), display_(display), host_(host), pool_(display), renderer_(display, pool_)
{
}

int CScenePresenter::Init(CDirectDrawSurface* transitionFrom, CDirectDrawSurface* transitionTo)
{
    transitionFrom_ = transitionFrom;
    transitionTo_ = transitionTo;
    int failed = 0;
    // Each surface is released first so Init can run again; CreateSurface results are ORed, so the
    // result is nonzero if any creation returned nonzero, and later surfaces are still tried.
    // scrollSource_ is left out because PrepareScroll sizes it per pan.
    for (CDirectDrawSurface* surface : {&sceneImage_, &oldSceneImage_, &preview_, &effectImage_, &mask_}) {
        surface->Release();
        failed |= display_.CreateSurface(surface, kWidth, kHeight, kMemory);
    }
    return failed;
}

bool CScenePresenter::IsSceneCommand(CommandId id)
{
    switch (id) {
    case CommandId::BgSet: case CommandId::BgSetColor: case CommandId::BgSetXY: case CommandId::BgSetRate:
    case CommandId::ChrSet: case CommandId::ChrSetXY: case CommandId::ChrSetPry: case CommandId::ChrDel:
    case CommandId::KirroEffect: case CommandId::Reversal: case CommandId::UpDate: case CommandId::Effect:
        return true;
    default:
        return IsWeatherCommand(id);
    }
}

// Numeric arguments are resolved by the game state, not parsed here.
int32_t CScenePresenter::Value(std::string_view text) const
{
    return state_.ResolveValue(text);
}

void CScenePresenter::Present(ScriptContext& context, const ScriptCommand& command)
{
    // UpDate and Effect also count as scene commands in IsSceneCommand, so they are tested first;
    // weather commands get the alpha plane of mask_, and anything that is not a scene command does
    // nothing.
    if (command.id == CommandId::UpDate)
        Commit(context, command);
    else if (command.id == CommandId::Effect)
        StartEffect(context, command);
    else if (IsWeatherCommand(command.id))
        RunWeatherCommand(context, command, state_, host_, mask_.GetAlphaPlane());
    else if (IsSceneCommand(command.id))
        EditScene(context, command);
}

void CScenePresenter::MarkSeen(std::string_view name)
{
    // The archive position of the named picture is reported to the host; with no archive or an
    // unknown name nothing is recorded.
    const CArchive* archive = display_.GetArchive();
    if (!archive) return;
    if (const CArchiveEntry* entry = archive->Find(std::string(name).c_str()))
        host_.MarkPictureSeen(entry->position);
}

void CScenePresenter::EditScene(ScriptContext& context, const ScriptCommand& command)
{
    const size_t background = SceneLayerOffset(kNext, 0);
    switch (command.id) {
    case CommandId::BgSet:
        SetLayerPicture(context, pool_, background, command.Arg(0));
        MarkSeen(command.Arg(0));
        break;
    case CommandId::ChrSet: {
        const int32_t n = Value(command.Arg(0));
        // An out-of-range number returns before the re-sort and redraw, leaving the pending scene
        // as it was.
        if (!IsCharacter(n)) return;
        SetLayerPicture(context, pool_, SceneLayerOffset(kNext, n + 1), command.Arg(1));
        MarkSeen(command.Arg(1));
        break;
    }
    case CommandId::BgSetColor:
        // Each channel is cut to its low byte, e.g. a value of 300 becomes 44.
        SetLayerPlain(context, pool_, background, kWidth, kHeight, uint8_t(Value(command.Arg(0))),
                      uint8_t(Value(command.Arg(1))), uint8_t(Value(command.Arg(2))), 255);
        break;
    case CommandId::BgSetXY:
        // The view offset belongs to the whole scene and is subtracted from every layer's position
        // when DrawScene draws it.
        context.SetInt(kNext + scene::viewX, Value(command.Arg(0)));
        context.SetInt(kNext + scene::viewY, Value(command.Arg(1)));
        break;
    case CommandId::BgSetRate:
        // "Def" in any letter case restores the natural 100; another value is taken as given, e.g.
        // 50 for half size.
        context.SetInt(background + layer::rate,
                       platform::EqualsIgnoreAsciiCase(command.Arg(0), "Def") ? kNaturalRate : Value(command.Arg(0)));
        break;
    case CommandId::ChrSetXY: {
        const int32_t n = Value(command.Arg(0));
        if (!IsCharacter(n)) return;
        const size_t character = SceneLayerOffset(kNext, n + 1);
        context.SetInt(character + layer::x, Value(command.Arg(1)));
        context.SetInt(character + layer::y, Value(command.Arg(2)));
        // An empty fourth argument resets the rate, so moving a character without a rate also
        // undoes an earlier scaling.
        context.SetInt(character + layer::rate, command.Arg(3).empty() ? kNaturalRate : Value(command.Arg(3)));
        break;
    }
    case CommandId::ChrSetPry:
        // The first listed character is in front; characters not listed are hidden.
        for (int n = 0; n < kCharacterCount; ++n) context.SetInt(SceneLayerOffset(kNext, n + 1) + layer::depth, -1);
        // Argument i gives depth i + 1, e.g. ChrSetPry 2, 0 gives character 2 depth 1 and
        // character 0 depth 2; out-of-range numbers are skipped and a repeated number keeps the
        // depth of its last position.
        for (int i = 0; i < kCharacterCount; ++i) {
            const int32_t n = Value(command.Arg(i));
            if (IsCharacter(n)) context.SetInt(SceneLayerOffset(kNext, n + 1) + layer::depth, i + 1);
        }
        break;
    case CommandId::ChrDel:
        // ALL empties every character layer and leaves the background.
        if (platform::EqualsIgnoreAsciiCase(command.Arg(0), "ALL")) {
            for (int n = 0; n < kCharacterCount; ++n) EmptyLayer(context, pool_, SceneLayerOffset(kNext, n + 1));
        } else if (const int32_t n = Value(command.Arg(0)); IsCharacter(n)) {
            EmptyLayer(context, pool_, SceneLayerOffset(kNext, n + 1));
        }
        break;
    case CommandId::KirroEffect: {
        // Any word but ON, in any letter case, turns the overlay off and clears its name.
        const bool on = platform::EqualsIgnoreAsciiCase(command.Arg(0), "ON");
        // The name is held in a fixed kNameSize field; the renderer reloads its overlay picture
        // whenever this name changes.
        context.SetText(kNext + scene::overlayName, kNameSize, on ? command.Arg(1) : std::string_view());
        context.SetInt(kNext + scene::overlayOn, on ? 1 : 0);
        break;
    }
    case CommandId::Reversal:
        context.SetInt(kNext + scene::invertOn, platform::EqualsIgnoreAsciiCase(command.Arg(0), "ON") ? 1 : 0);
        break;
    default:
        // Other ids leave without sorting or redrawing.
        return;
    }
    // The renderer draws by the order list rather than by layer index, so each edit re-sorts; only
    // the preview is redrawn, and the committed record and sceneImage_ stay as they are until
    // UpDate.
    SortOrder(context, kNext);
    renderer_.DrawScene(context, kNext, preview_);
    host_.RequestRedraw();
}

void CScenePresenter::ShowCommittedScene(ScriptContext& context)
{
    // Used wherever a commit ends with no transition running; the committed record is drawn with
    // its own view offset.
    renderer_.DrawScene(context, kCurrent, sceneImage_);
    host_.ShowScene(sceneImage_);
    host_.RequestRedraw();
    host_.SetBusy(false);
}

void CScenePresenter::PrepareScroll(ScriptContext& context, const ScriptCommand& command, bool withCharacter)
{
    // Arguments 3 and 4 are the pan's end view; for Scroll2, 6 is the character number, 7 and 8
    // its offset from that end view and 9 its picture.
    const int32_t x2 = Value(command.Arg(3));
    const int32_t y2 = Value(command.Arg(4));
    if (withCharacter) {
        // Character n of both scenes shows the picture that moves with the pan.
        const int32_t n = Value(command.Arg(6));
        if (IsCharacter(n)) {
            // Commit has already adopted the pending scene, so both records hold the same scene
            // here and both get the character; e.g. x2 400 with argument 7 of 50 puts it at x 450.
            for (size_t sceneOffset : {kNext, kCurrent}) {
                const size_t character = SceneLayerOffset(sceneOffset, n + 1);
                SetLayerPicture(context, pool_, character, command.Arg(9));
                context.SetInt(character + layer::x, x2 + Value(command.Arg(7)));
                context.SetInt(character + layer::y, y2 + Value(command.Arg(8)));
                SortOrder(context, sceneOffset);
            }
        }
    }
    // The pan source takes the committed background's size, e.g. 1600 x 600 for a wide background,
    // or 800 x 600 when the background has no pixels; DrawLayers gets view 0, 0 so the layered
    // scene lands in it unshifted.
    const CDirectDrawSurface* background = pool_.Surface(context.Int(SceneLayerOffset(kCurrent, 0) + layer::slot));
    const bool sized = background && background->HasPixels();
    scrollSource_.Release();
    if (display_.CreateSurface(&scrollSource_, sized ? background->GetWidth() : kWidth,
                               sized ? background->GetHeight() : kHeight, kMemory) == 0)
        renderer_.DrawLayers(context, kCurrent, scrollSource_, 0, 0);
    // The end view is written after the source is drawn, so the committed scene rests at the pan's
    // end once the pan is over.
    context.SetInt(kCurrent + scene::viewX, x2);
    context.SetInt(kCurrent + scene::viewY, y2);
}

void CScenePresenter::Commit(ScriptContext& context, const ScriptCommand& command)
{
    const std::string_view kind = command.Arg(0);
    const bool scroll = platform::EqualsIgnoreAsciiCase(kind, "Scroll");
    const bool scroll2 = platform::EqualsIgnoreAsciiCase(kind, "Scroll2");

    host_.SetBusy(true);
    // Both records are drawn before the adoption, since afterwards the committed record no longer
    // holds the old scene.
    renderer_.DrawScene(context, kNext, sceneImage_);
    renderer_.DrawScene(context, kCurrent, oldSceneImage_);
    AdoptPendingScene(context);

    CopyPicture(transitionTo_, sceneImage_);
    CopyPicture(transitionFrom_, oldSceneImage_);
    // Scroll keeps the old picture on screen for the pan to start from; Scroll2 and every other
    // kind show the new scene now.
    if (!scroll) {
        host_.ShowScene(sceneImage_);
        host_.RequestRedraw();
    }

    // An empty kind, Normal, or either host skip mode commits without a transition, e.g. UpDate
    // Cross while skipping ends here.
    const bool immediate = kind.empty() || platform::EqualsIgnoreAsciiCase(kind, "Normal") || host_.IsEffectSkip() || host_.IsSkipping();
    if (immediate) {
        if (scroll || scroll2) {
            // The pan's end view goes straight into the committed record, so a skipped pan lands
            // where it would have ended.
            context.SetInt(kCurrent + scene::viewX, Value(command.Arg(3)));
            context.SetInt(kCurrent + scene::viewY, Value(command.Arg(4)));
            ShowCommittedScene(context);
        } else {
            // The new scene was already shown above; only the busy flag is left to clear.
            host_.SetBusy(false);
        }
        return;
    }
    if (scroll || scroll2) PrepareScroll(context, command, scroll2);

    TransitionRequest request;
    request.kind = kind;
    request.command = &command;
    request.from = &oldSceneImage_;
    request.to = &sceneImage_;
    request.scrollSource = scroll || scroll2 ? &scrollSource_ : nullptr;
    std::vector<std::string> sequence;
    // Stays empty unless the started transition fills it with a sequence of picture names.
    request.sequencePictures = &sequence;
    // A transition that cannot run (not built, or an InstantChange pattern that fails)
    // must not leave the story waiting: its end state shows at once.
    if (!host_.StartTransition(request)) {
        ShowCommittedScene(context);
        return;
    }
    // A sequence is committed as soon as it starts, so the committed record already ends on its
    // last picture.
    if (!sequence.empty()) EndSequenceOn(context, sequence);
}

void CScenePresenter::AdoptPendingScene(ScriptContext& context)
{
    // Layer by layer each pending slot gains a reference for the copy about to be made and each
    // committed slot loses one; -1 marks an empty layer and is skipped.
    for (int i = 0; i < kSceneLayerCount; ++i) {
        const int32_t next = context.Int(SceneLayerOffset(kNext, i) + layer::slot);
        const int32_t current = context.Int(SceneLayerOffset(kCurrent, i) + layer::slot);
        if (next != -1) pool_.AddRef(next);
        if (current != -1) pool_.Release(current);
    }
    // A byte copy of the whole record, view, overlay and inversion fields included; the pending
    // record is kept, so later edits start from the scene just committed.
    std::copy_n(context.Bytes(kNext, kSceneSize), kSceneSize, context.Bytes(kCurrent, kSceneSize));
}

void CScenePresenter::EndSequenceOn(ScriptContext& context, const std::vector<std::string>& pictures)
{
    // Callers pass a non-empty list, since back() is read below.
    for (const std::string& name : pictures) MarkSeen(name);
    // The sequence's last picture stays: it becomes the background, committed at once.
    SetLayerPicture(context, pool_, SceneLayerOffset(kNext, 0), pictures.back());
    SortOrder(context, kNext);
    renderer_.DrawScene(context, kNext, preview_);
    // The preview and the committed picture are drawn from the same pending record, and the
    // adoption then makes it the committed scene.
    renderer_.DrawScene(context, kNext, sceneImage_);
    AdoptPendingScene(context);
    CopyPicture(transitionTo_, sceneImage_);
}

void CScenePresenter::StartEffect(ScriptContext& context, const ScriptCommand& command)
{
    // Effects run on the pending scene, which is shown first so a skipped effect still leaves it
    // on screen; the pending record is not adopted here.
    renderer_.DrawScene(context, kNext, effectImage_);
    host_.ShowScene(effectImage_);
    host_.RequestRedraw();
    if (host_.IsSkipping() || host_.IsEffectSkip()) return;
    EffectRequest request;
    request.kind = command.Arg(0);
    request.command = &command;
    request.picture = &effectImage_;
    host_.StartEffect(request);
}

void CScenePresenter::StartStory(ScriptContext& context)
{
    // The pool is emptied before any record takes a slot from it, so the new plain layers are its
    // first pictures.
    pool_.ClearPool();
    for (size_t sceneOffset : {kCurrent, kNext}) {
        SetLayerPlain(context, pool_, SceneLayerOffset(sceneOffset, 0), kWidth, kHeight, 0, 0, 0, 255);
        SortOrder(context, sceneOffset);
    }
    renderer_.DrawScene(context, kNext, preview_);
    ShowCommittedScene(context);
}

void CScenePresenter::Rebuild(ScriptContext& context)
{
    // Rebuilding the pool first lets the slot numbers in the loaded records find their pictures
    // again before anything is drawn.
    pool_.RebuildFromRecords(context.Bytes(surfacePool.offset, surfacePool.size));
    // The weather's alpha plane is cleared so nothing from before the load remains when the
    // weather restarts.
    if (mask_.HasPixels()) mask_.GetAlphaPlane()->Fill(0);
    renderer_.DrawScene(context, kNext, preview_);
    ShowCommittedScene(context);
    RestartWeather(context, host_, mask_.GetAlphaPlane());
}

void CScenePresenter::StorePool(ScriptContext& context) const
{
    // Writes the same region that Rebuild reads back.
    pool_.WriteRecords(context.Bytes(surfacePool.offset, surfacePool.size));
}
