#pragma once

#include <string>

#include "platform/Edit.h"
#include "platform/Label.h"

namespace platform {

enum class LabelPosition { Above, Below, Left, Right };

// An edit with its own label beside it. The label has no window; it sits on
// the edit's parent and follows the edit's bounds, parent, visibility and
// enabled state. At the left (the default) it is right-aligned and ends
// LabelSpacing pixels before the edit, centred on the edit's height.
class LabeledEdit : public Edit {
 public:
  explicit LabeledEdit(Component* owner);
  ~LabeledEdit() override;

  Label& EditLabel() { return *label_; }
  const Label& EditLabel() const { return *label_; }
  LabelPosition GetLabelPosition() const { return labelPosition_; }
  void SetLabelPosition(LabelPosition position);
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int spacing);

  void SetParent(WinControl* parent) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 protected:
  void BoundsChanged() override;

 private:
  void PlaceLabel();

  Label* label_;
  LabelPosition labelPosition_ = LabelPosition::Left;
  int labelSpacing_ = 3;
};

}  // namespace platform
