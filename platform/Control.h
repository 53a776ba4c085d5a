#pragma once

#include <windows.h>

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Messages.h"

namespace platform {

class WinControl;
class Form;

enum class Align { None, Top, Bottom, Left, Right, Client };

// A visible element of a window. This base has no window of its own: its
// parent paints it (labels, pictures). WinControl adds the window.
class Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  WinControl* Parent() const { return parent_; }
  virtual void SetParent(WinControl* parent);
  Form* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  // The area children are aligned in, in the control's own coordinates.
  virtual RECT ClientRect() const { return RECT{0, 0, width_, height_}; }
  Align GetAlign() const { return align_; }
  void SetAlign(Align align);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Shown on screen: visible itself and every parent up to the form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const;
  void SetShowHint(bool show);
  void SetParentShowHint(bool parent);

  Font& GetFont() { return font_; }
  const Font& GetFont() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);

  virtual bool IsWindowed() const { return false; }
  // Asks for a repaint at the next paint cycle.
  virtual void Invalidate();

  // Messages and control notices: delivered straight to the control.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return WndProc(msg, wParam, lParam); }
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

  // Draws a control without a window of its own; the origin is its top left.
  virtual void PaintOn(HDC) {}

  virtual void Click();
  NotifyEvent OnClick;
  NotifyEvent OnResize;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 protected:
  virtual void BoundsChanged() {}
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  void RequestAlign();
  void FontWasChanged();

  WinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Align align_ = Align::None;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  Font font_;
  bool parentFont_ = true;
  bool inheritingFont_ = false;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  bool loading_ = true;

  friend class WinControl;
};

}  // namespace platform
