#include "gui/framework/screen/compositor.h"

#include "gfx/blur.h"
#include "gfx/canvas.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {
namespace {

enum class Coverage : uint8_t { kBlank, kPartial, kOpaque };

Coverage CoverageOf(const gfx::Bitmap& bitmap) {
  gfx::Pixel inAny = 0;
  gfx::Pixel inAll = ~gfx::Pixel{0};
  for (int y = 0; y < bitmap.height(); ++y) {
    for (const gfx::Pixel pixel : std::span{bitmap.row(y), static_cast<size_t>(bitmap.width())}) {
      inAny |= pixel;
      inAll &= pixel;
    }
    if (inAny != 0 && gfx::Alpha(inAll) != gfx::kOpaque) return Coverage::kPartial;
  }
  return inAny == 0 ? Coverage::kBlank : Coverage::kOpaque;
}

bool IsShown(const CView& view) { return view.visible() && view.IntersectsScreen(); }

// In screen pixels; only for a canvas that neither turns nor scales.
Rect ClipOf(const gfx::Canvas& canvas) {
  return canvas.clipBounds().Offset(-static_cast<int>(canvas.matrix().dx), -static_cast<int>(canvas.matrix().dy));
}

}  // namespace

void Compositor::Render(CView& view) {
  if (!IsShown(view)) return view.ReleaseSurfaces();
  view.rendered_ = true;
  if (view.dirty_ && view.paints_) RenderSurface(view);
  for (CView& child : view.children()) Render(child);
}

void Compositor::RenderSurface(CView& view) {
  view.dirty_ = false;
  const bool hadSurface = view.surface_ != nullptr;
  const bool hasImage = view.imageShown_ && view.image_;
  if (!hadSurface && !view.delegate_ && !hasImage && view.background_ == 0) return;

  if (!hadSurface) view.surface_ = std::make_unique<COffscreenSurface>(view.width_, view.height_);
  gfx::Bitmap& bitmap = view.surface_->bitmap();
  gfx::Canvas& canvas = view.surface_->canvas();
  bitmap.SetOpaque(false);
  {
    const gfx::Canvas::Scope scope{canvas};
    if (view.keepContents_) {
      canvas.DrawColor(view.background_);
    } else if (hadSurface || view.background_ != 0) {
      canvas.Clear(view.background_);
    }
    canvas.Scale(view.scale_, view.scale_);
    if (hasImage) canvas.DrawBitmap(*view.image_, gfx::RectF{bitmap.bounds()});
    if (view.delegate_) view.delegate_->Draw(canvas);
  }

  // Most containers draw nothing, and most pages hide what lies under them. Knowing which spares most of the blending.
  const bool solid = gfx::Alpha(view.background_) == gfx::kOpaque && !bitmap.empty();
  const Coverage coverage = solid ? Coverage::kOpaque : CoverageOf(bitmap);
  bitmap.SetOpaque(coverage == Coverage::kOpaque);
  if (coverage == Coverage::kBlank && !view.keepContents_) view.surface_.reset();
  if (hadSurface || view.surface_) view.InvalidateRect();
}

bool Compositor::HasBlur(const CView& view) {
  if (!IsShown(view)) return false;
  for (const CView& child : view.children()) {
    if (HasBlur(child)) return true;
  }
  return view.blurBehind_;
}

bool Compositor::Hides(const CView& view, const Rect& area) {
  if (!view.visible_ || view.alpha_ != gfx::kOpaque || view.rotation_ != 0 || !view.bounds().Contains(area))
    return false;
  return (view.surface_ && view.surface_->bitmap().opaque() && !view.colorMatrix_) || TopmostChildHiding(view, area);
}

CView* Compositor::TopmostChildHiding(const CView& view, const Rect& area) {
  CView* child = view.lastChild();
  while (child && !(IsShown(*child) && Hides(*child, area))) child = child->previousSibling();
  return child;
}

void Compositor::Compose(CView& root, gfx::Canvas& canvas) {
  if (!Hides(root, canvas.clipBounds())) canvas.Clear(gfx::kBlack);
  ComposeView(root, canvas, gfx::kOpaque);
}

void Compositor::ComposeView(CView& view, gfx::Canvas& canvas, uint8_t inheritedAlpha) {
  if (!IsShown(view)) return;
  if (view.blurBehind_) gfx::BoxBlur(canvas.bitmap());
  if (view.clips_ && canvas.matrix().onlyTranslates() && !view.bounds().Intersects(ClipOf(canvas))) return;

  const gfx::Canvas::Scope scope{canvas};
  if (view.clips_) canvas.ClipRect(view.bounds());
  if (view.rotation_ != 0)
    canvas.Rotate(static_cast<float>(view.rotation_), {view.absX() + view.pivot_.x, view.absY() + view.pivot_.y});
  const auto alpha = static_cast<uint8_t>(view.alpha_ * inheritedAlpha / gfx::kOpaque);
  if (view.cacheSubtree_) {
    ComposeCached(view, canvas, alpha);
  } else {
    ComposeContents(view, canvas, alpha);
  }
}

void Compositor::ComposeContents(CView& view, gfx::Canvas& canvas, uint8_t alpha) {
  const bool canSkip = alpha == gfx::kOpaque && canvas.matrix().onlyTranslates();
  CView* first = canSkip ? TopmostChildHiding(view, ClipOf(canvas)) : nullptr;
  if (!first) {
    first = view.firstChild();
    if (view.surface_)
      canvas.DrawBitmap(view.surface_->bitmap(), gfx::PointF{view.absX(), view.absY()},
                        {alpha, view.colorMatrix_.get()});
  }
  for (CView* child = first; child; child = child->nextSibling()) ComposeView(*child, canvas, alpha);
}

void Compositor::ComposeCached(CView& view, gfx::Canvas& canvas, uint8_t alpha) {
  const gfx::PointF corner{view.absX(), view.absY()};
  if (!view.subtreeCache_) {
    view.subtreeCache_ = std::make_unique<COffscreenSurface>(view.width_, view.height_);
    view.subtreeCache_->canvas().Translate(-corner.x, -corner.y);
    ComposeContents(view, view.subtreeCache_->canvas(), gfx::kOpaque);
  }
  canvas.DrawBitmap(view.subtreeCache_->bitmap(), corner, {alpha});
}

}  // namespace zorv::gui
