// The widget that draws text, in its view's foreground colour. It keeps its own copy of the text. With the view's
// auto-size, auto-height or auto-width flag, SetText also fits the view to the text.
#pragma once

#include <optional>

#include "gui/framework/widgets/text_layout.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {

class CLabelWidget : public CWidget {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CLabelWidget"};

  explicit CLabelWidget(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  void SetText(TextView text);
  // Without its colour escapes.
  const Text& text() const { return layout_.text(); }
  // The same, or its start and the ellipsis.
  Text shownText() const;

  // The setters redraw; the view's size follows with the next SetText.
  int textSize() const { return textSize_; }
  void SetTextSize(int pixels);
  // Null for the built-in font.
  void SetFont(const Guid* key);
  void SetHorizontalAlignment(Align alignment);
  void SetVerticalAlignment(Align alignment);
  void SetTextMargin(Point margin);
  void SetLeftInset(int inset);
  void SetRightInset(int inset);
  // Off: only the first line is drawn.
  void SetMultiLine(bool on);
  // Off: a line ends at the character that reaches the edge.
  void SetBreakAtWords(bool on);
  // On, and with one line only: a text too long for the view ends in an ellipsis where it is cut.
  void SetEllipsis(bool on);
  // Blurs the text itself in the view's glow style; 0 for none.
  void SetGlowRadius(int radius);
  // The colour of the copy that the view's shadow flag puts behind the text.
  void SetGlowColor(Color color);
  void SetCaret(std::optional<size_t> index);

  int lineHeight() const;
  // As one line.
  int textWidth() const;

  struct Extent {
    // Around the lines that are drawn, relative to the view.
    Rect area;
    // No line is left out.
    bool complete = true;
  };
  Extent MeasureExtent() const;

  void Draw(gfx::Canvas& canvas) override;

 private:
  struct Placement;

  template <class T>
  void Change(T& field, const T& value);
  gfx::Font& font() const;
  int ascent() const;
  int shadowMargin() const;
  Rect textBox() const;
  Placement Place() const;
  int HeightFor(int boxWidth) const;
  int WidthForOneLine() const;
  void DrawLines(gfx::Canvas& canvas, const Placement& placement, const gfx::Paint& paint, TextLayout::Colors colors);
  void DrawCaret(gfx::Canvas& canvas, const Placement& placement);

  TextLayout layout_;
  Text source_;
  const Guid* fontKey_ = nullptr;
  int textSize_ = 18;
  Point margin_;
  int leftInset_ = 0;
  int rightInset_ = 0;
  int glowRadius_ = 0;
  Color glowColor_ = gfx::kBlack;
  std::optional<size_t> caret_;
  Align horizontalAlignment_ = Align::kStart;
  Align verticalAlignment_ = Align::kCenter;
  bool multiLine_ = true;
  bool breakAtWords_ = true;
  bool ellipsis_ = false;
};

}  // namespace zorv::gui
