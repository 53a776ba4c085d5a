/*
 * Holds the state that every visible element shares: position, size, alignment, visibility, text,
 * hint, font and colour. Each change becomes a notice sent to WndProc through Perform, and in this
 * base WndProc only asks the parent to repaint the control's area. SetParent links the control
 * into a WinControl's list; it is unlinked again there or in the destructor. Font and colour can
 * follow the parent's: SetParent, SetParentFont and SetParentColor copy them in, and setting a
 * font or colour directly ends the following.
 */
#include "platform/Control.h"

#include "platform/Form.h"
#include "platform/WinControl.h"

namespace platform {

Control::Control(Component* owner) : Component(owner) {
  // The font reports its own changes, so a change to any font property reaches FontWasChanged.
  font_.OnChange = [this] { FontWasChanged(); };
}

Control::~Control() {
  // Unlinks first so the parent is left with no pointer to the deleted control.
  if (parent_) parent_->RemoveControl(this);
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    // Copies the new parent's font and colour only when the control follows them.
    if (parentFont_) ParentFontChanged();
    if (parentColor_) ParentColorChanged();
  }
}

Form* Control::ParentForm() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  // Null when the topmost control is not a Form, as for a control that has not yet been placed on
  // one.
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Identical bounds do nothing at all: no repaint, no realigning and no OnResize.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // A windowless control is painted by its parent, so the old area is invalidated before the move
  // and the new area after it.
  if (!IsWindowed()) Invalidate();
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged();
  if (!IsWindowed()) Invalidate();
  // The parent sets an aligned control's place, so the parent is asked to lay its children out
  // again.
  if (align_ != Align::None) RequestAlign();
  // A move alone raises no OnResize; only a change of width or height does.
  if (resized && OnResize) OnResize(this);
}

void Control::SetAlign(Align align) {
  if (align == align_) return;
  align_ = align;
  RequestAlign();
}

void Control::RequestAlign() {
  if (parent_) parent_->AlignControls();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  // The parent repaints a windowless control's area, whether the control appears or disappears.
  if (!IsWindowed() && parent_) parent_->InvalidateArea(BoundsRect());
  if (align_ != Align::None) RequestAlign();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void Control::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Perform(CM_TEXTCHANGED);
}

void Control::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (Form* form = ParentForm()) form->HintChanged(this);
}

bool Control::ShowHint() const {
  // Follows the parent's answer, which may in turn follow that parent's own parent.
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void Control::SetShowHint(bool show) {
  showHint_ = show;
  // Setting the value directly stops the following of the parent.
  parentShowHint_ = false;
  if (Form* form = ParentForm()) form->HintChanged(this);
}

void Control::SetParentShowHint(bool parent) {
  parentShowHint_ = parent;
  if (Form* form = ParentForm()) form->HintChanged(this);
}

void Control::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  if (parentFont_ && parent_) ParentFontChanged();
}

void Control::ParentFontChanged() {
  if (!parent_) return;
  // The flag tells FontWasChanged that any change notice raised by Assign comes from the parent,
  // so parentFont_ stays set.
  inheritingFont_ = true;
  font_.Assign(parent_->GetFont());
  inheritingFont_ = false;
}

void Control::FontWasChanged() {
  // A font set on the control itself ends its following of the parent's.
  if (!inheritingFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void Control::SetColor(TColor color) {
  // Cleared even when the colour is unchanged, so setting any colour ends the following of the
  // parent.
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  Perform(CM_COLORCHANGED);
}

void Control::SetParentColor(bool parentColor) {
  parentColor_ = parentColor;
  if (parentColor_ && parent_) ParentColorChanged();
}

void Control::ParentColorChanged() {
  // Nothing is sent when the colour already matches the parent's.
  if (!parent_ || color_ == parent_->Color()) return;
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED);
}

void Control::Invalidate() {
  if (parent_) parent_->InvalidateArea(BoundsRect());
}

LRESULT Control::WndProc(UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  // This base answers 0 to every message.
  return 0;
}

void Control::Click() {
  if (OnClick) OnClick(this);
}

// Marks the end of loading from a description for this control.
void Control::Loaded() { loading_ = false; }

namespace {

Align AlignFromName(const std::string& name) {
  if (name == "alTop") return Align::Top;
  if (name == "alBottom") return Align::Bottom;
  if (name == "alLeft") return Align::Left;
  if (name == "alRight") return Align::Right;
  if (name == "alClient") return Align::Client;
  // Any other name, "alNone" included, gives None.
  return Align::None;
}

unsigned StyleFromSet(const PropertyValue& value) {
  unsigned style = 0;
  if (value.Contains("fsBold")) style |= fsBold;
  if (value.Contains("fsItalic")) style |= fsItalic;
  if (value.Contains("fsUnderline")) style |= fsUnderline;
  if (value.Contains("fsStrikeOut")) style |= fsStrikeOut;
  // Style names not listed here are ignored.
  return style;
}

}  // namespace

bool Control::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Left") {
    SetLeft(value.AsInt());
  } else if (name == "Top") {
    SetTop(value.AsInt());
  } else if (name == "Width") {
    SetWidth(value.AsInt());
  } else if (name == "Height") {
    SetHeight(value.AsInt());
  } else if (name == "Align") {
    SetAlign(AlignFromName(value.AsIdentifier()));
  } else if (name == "Visible") {
    SetVisible(value.AsBool());
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "Caption" || name == "Text") {
    // Both property names set the same caption.
    SetCaption(value.AsString());
  } else if (name == "Hint") {
    SetHint(value.AsString());
  } else if (name == "ShowHint") {
    SetShowHint(value.AsBool());
  } else if (name == "ParentShowHint") {
    SetParentShowHint(value.AsBool());
  } else if (name == "Color") {
    SetColor(ColorFromValue(value));
  } else if (name == "ParentColor") {
    SetParentColor(value.AsBool());
  } else if (name == "ParentFont") {
    SetParentFont(value.AsBool());
  } else if (name == "Font.Name") {
    font_.SetName(value.AsString());
  } else if (name == "Font.Height") {
    font_.SetHeight(value.AsInt());
  } else if (name == "Font.Size") {
    font_.SetSize(value.AsInt());
  } else if (name == "Font.Style") {
    font_.SetStyle(StyleFromSet(value));
  } else if (name == "Font.Color") {
    font_.SetColor(ColorFromValue(value));
  } else if (name == "Font.Charset") {
    // Every text of the program is 8-bit ANSI in the default character set.
  } else if (name == "OnClick") {
    OnClick = EventFromValue(value);
  } else if (name == "OnResize") {
    OnResize = EventFromValue(value);
  } else if (name == "TabOrder" || name == "Cursor" || name == "HelpContext") {
    // Tab order follows creation order here; the others are not used.
  } else {
    // Names not handled here go to the base, which answers false for unknown ones.
    return Component::SetProperty(name, value);
  }
  // Reached for every handled name, including those that are accepted but change nothing, such as
  // Font.Charset and TabOrder.
  return true;
}

}  // namespace platform
