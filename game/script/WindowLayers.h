// The eight window layers of the interpreter state: the frame of window w is layer w, its
// text layer 3 + w, then the choice highlight bar (6) and the speaker's name plate (7). They
// are drawn in uiOrder, furthest (largest depth) first.
#pragma once
#include <cstddef>

class CDirectDrawSurface;
class CPicturePool;
class ScriptContext;

namespace window_layers {
inline constexpr int kHighlight = 6;
inline constexpr int kNamePlate = 7;
inline constexpr int kFrameX = 0;
inline constexpr int kFrameY = 439;
inline constexpr int kTextDx = 28;  // text layer offset from its frame
inline constexpr int kTextDy = 24;
inline constexpr int kWidth = 800;
inline constexpr int kHeight = 145;
inline constexpr int kHighlightWidth = 578;
inline constexpr int kHighlightHeight = 22;
inline constexpr int kPlateX = 0;
inline constexpr int kPlateY = 418;
inline constexpr int kPlateWidth = 136;
inline constexpr int kPlateHeight = 34;
}  // namespace window_layers

size_t UiLayerOffset(int index);
inline int FrameLayer(int window) { return window; }
inline int TextLayer(int window) { return 3 + window; }

// uiOrder by depth, largest first; equal depths keep their index order.
void SortUiOrder(ScriptContext& context);
// Draws the shown window layers in uiOrder; frame layers only when `framesShown`.
void DrawWindowLayers(const ScriptContext& context, CPicturePool& pool, CDirectDrawSurface& target, bool framesShown);
// Copies a region and its coverage (opaque when the source has none); both surfaces keep
// their sizes.
void CopyWithPlane(CDirectDrawSurface& target, int dx, int dy, const CDirectDrawSurface& source, int sx, int sy,
                   int w, int h);
// Black and wholly transparent.
void ClearSurface(CDirectDrawSurface& surface);
