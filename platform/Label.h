#pragma once

#include <windows.h>

#include <string>

#include "platform/Alignment.h"
#include "platform/Control.h"

namespace platform {

enum class EllipsisPosition { None, End, Word, Path };

// A text on its parent's surface, without a window of its own. With AutoSize
// (the default) its size follows the text; a right-aligned label keeps its
// right edge, so it grows to the left.
class Label : public Control {
 public:
  explicit Label(Component* owner);

  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  // A text too long for the label is cut and ends in "..." instead of
  // running past the label's edge (single-line labels only).
  platform::EllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(platform::EllipsisPosition position);

  // The size the caption needs in the label's font.
  SIZE TextSize() const;

  void PaintOn(HDC dc) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 protected:
  void BoundsChanged() override;

 private:
  UINT TextFormat() const;
  void AdjustSize();

  Alignment alignment_ = Alignment::LeftJustify;
  bool transparent_ = false;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  platform::EllipsisPosition ellipsis_ = platform::EllipsisPosition::None;
};

}  // namespace platform
