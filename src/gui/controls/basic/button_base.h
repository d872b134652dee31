// What a button and a text-icon item share: a text on a face, an optional icon beside or above it, and their looks.
#pragma once

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

class CButtonBase : public CLeafControl {
 public:
  CLabelWidget& label() const { return label_; }
  CView& face() const { return face_; }
  CView& icon() const { return icon_; }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  void PickStateColours() override;
  // Under an icon the face is only a strip, and children may lie anywhere on the tile.
  CView* GetInnerView() override { return placement_ == IconPlacement::kAbove ? &contentView() : &face_; }

  void UpdateMark() override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 protected:
  explicit CButtonBase(CView& parent);

  // The mark shows where the focus was, on a control that has no stronger look.
  bool onlyMarked() const { return marked() && !grayedLook() && look() == Look::kNormal; }

  Color plainTextBackground_ = 0;

 private:
  bool hasIcon() const;
  void PlaceTextOnly(TextView text);
  void PlaceIconBeside(TextView text);
  void PlaceIconAbove(TextView text);
  void PickFace(Look look);
  void PickTextBackground(Look look);

  CView& icon_;
  CView& face_;
  CLabelWidget& label_;
  IconPlacement placement_ = IconPlacement::kNone;
  int textWidth_ = 200;
  int sidePadding_ = 0;
  Color markedTextBackground_ = 0;
};

}  // namespace zorv::gui
