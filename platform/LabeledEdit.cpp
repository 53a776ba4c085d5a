/*
 * Keeps an owned, windowless Label beside the edit. PlaceLabel derives the label's bounds from the
 * edit's bounds, LabelPosition and LabelSpacing. It reruns when any of these, the parent or the
 * label's own size change. Properties with the "EditLabel." prefix go to the label.
 */
#include "platform/LabeledEdit.h"

namespace platform {

namespace {

LabelPosition LabelPositionFromName(const std::string& name) {
  if (name == "lpAbove") return LabelPosition::Above;
  if (name == "lpBelow") return LabelPosition::Below;
  if (name == "lpRight") return LabelPosition::Right;
  // Any other name, an empty one included, means Left.
  return LabelPosition::Left;
}

const char kLabelPrefix[] = "EditLabel.";

}  // namespace

LabeledEdit::LabeledEdit(Component* owner) : Edit(owner), label_(new Label(this)) {
  label_->SetAlignment(Alignment::RightJustify);
  // A label that grows or shrinks with its text is placed again.
  label_->OnResize = [this](Component*) { PlaceLabel(); };
}

LabeledEdit::~LabeledEdit() {
  // The label goes first, while the edit it belongs to is still whole.
  delete label_;
}

void LabeledEdit::SetLabelPosition(LabelPosition position) {
  if (position == labelPosition_) return;
  labelPosition_ = position;
  PlaceLabel();
}

void LabeledEdit::SetLabelSpacing(int spacing) {
  if (spacing == labelSpacing_) return;
  labelSpacing_ = spacing;
  PlaceLabel();
}

void LabeledEdit::PlaceLabel() {
  const int width = label_->Width();
  const int height = label_->Height();
  switch (labelPosition_) {
    case LabelPosition::Left:
      // An edit at left 100, top 50, height 21 with a 40 by 13 label and spacing 3 puts the label
      // at left 57, top 50 + (21 - 13) / 2 = 54.
      label_->SetBounds(left_ - labelSpacing_ - width, top_ + (height_ - height) / 2, width, height);
      break;
    case LabelPosition::Right:
      label_->SetBounds(left_ + width_ + labelSpacing_, top_ + (height_ - height) / 2, width, height);
      break;
    case LabelPosition::Above:
      label_->SetBounds(left_, top_ - height - labelSpacing_, width, height);
      break;
    case LabelPosition::Below:
      label_->SetBounds(left_, top_ + height_ + labelSpacing_, width, height);
      break;
  }
}

void LabeledEdit::SetParent(WinControl* parent) {
  Edit::SetParent(parent);
  // The label paints on the edit's parent, so it moves to the new parent too.
  label_->SetParent(parent);
  PlaceLabel();
}

void LabeledEdit::BoundsChanged() {
  Edit::BoundsChanged();
  PlaceLabel();
}

LRESULT LabeledEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The edit handles the message first; its resulting state is then copied to the label.
  const LRESULT result = Edit::WndProc(msg, wParam, lParam);
  if (msg == CM_VISIBLECHANGED) label_->SetVisible(visible_);
  if (msg == CM_ENABLEDCHANGED) label_->SetEnabled(enabled_);
  return result;
}

void LabeledEdit::Loaded() {
  Edit::Loaded();
  label_->Loaded();
  PlaceLabel();
}

bool LabeledEdit::SetProperty(const std::string& name, const PropertyValue& value) {
  // sizeof counts the closing zero, hence the - 1: "EditLabel.Caption" reaches the label as
  // "Caption".
  if (name.compare(0, sizeof kLabelPrefix - 1, kLabelPrefix) == 0) {
    if (!label_->SetProperty(name.substr(sizeof kLabelPrefix - 1), value)) return false;
    PlaceLabel();
    return true;
  }
  if (name == "LabelPosition") {
    SetLabelPosition(LabelPositionFromName(value.AsIdentifier()));
  } else if (name == "LabelSpacing") {
    SetLabelSpacing(value.AsInt());
  } else {
    return Edit::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform
