/*
 * Wraps the system status bar. Panels, simple-mode text and the size-grip flag live in fields and
 * are pushed to the window with status messages only while a handle exists. HandleCreated replays
 * all of them onto a new window, so setters called before the window exists just update fields.
 * Panel widths become cumulative right edges for SB_SETPARTS, and each panel's text gets tab
 * prefixes that choose its alignment.
 */
#include "platform/StatusBar.h"

#include <commctrl.h>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// The status bar centres what follows one tab and right-aligns what follows two.
std::string ShownText(const StatusPanel& panel) {
  switch (panel.alignment) {
    case Alignment::Center:
      return "\t" + panel.text;
    case Alignment::RightJustify:
      return "\t\t" + panel.text;
    case Alignment::LeftJustify:
      break;
  }
  return panel.text;
}

}  // namespace

StatusBar::StatusBar(Component* owner) : WinControl(owner) {
  // These are the defaults before any property sets them: bottom alignment and a 19-pixel height.
  align_ = Align::Bottom;
  height_ = 19;
}

const StatusPanel& StatusBar::PanelAt(int index) const {
  if (index < 0 || index >= PanelCount()) {
    throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return panels_[static_cast<size_t>(index)];
}

const std::string& StatusBar::PanelText(int index) const { return PanelAt(index).text; }

int StatusBar::PanelWidth(int index) const { return PanelAt(index).width; }

void StatusBar::SetPanelText(int index, const std::string& text) {
  // Called only for its bounds check, which throws before panels_ is touched.
  PanelAt(index);
  // Unchanged text sends nothing to the window.
  if (panels_[static_cast<size_t>(index)].text == text) return;
  panels_[static_cast<size_t>(index)].text = text;
  PushText(index);
}

void StatusBar::AddPanel(const StatusPanel& panel) {
  panels_.push_back(panel);
  PushParts();
}

void StatusBar::ClearPanels() {
  panels_.clear();
  PushParts();
}

void StatusBar::SetSimplePanel(bool simple) {
  if (simple == simplePanel_) return;
  simplePanel_ = simple;
  if (HandleAllocated()) ::SendMessageA(WindowHandle(), SB_SIMPLE, simple ? TRUE : FALSE, 0);
}

void StatusBar::SetSimpleText(const std::string& text) {
  if (text == simpleText_) return;
  simpleText_ = text;
  if (HandleAllocated()) {
    ::SendMessageA(WindowHandle(), SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
  }
}

void StatusBar::SetSizeGrip(bool sizeGrip) {
  if (sizeGrip == sizeGrip_) return;
  sizeGrip_ = sizeGrip;
  // The grip is a window style the bar takes only when it is made.
  if (HandleAllocated()) {
    // Rebuilding the handle runs FillCreateParams again with the new flag, and HandleCreated then
    // puts the panels and simple text back.
    DestroyHandle();
    HandleNeeded();
  }
}

void StatusBar::FillCreateParams(CreateParams& params) {
  params.className = STATUSCLASSNAMEA;
  params.systemClass = true;
  // The layer places the bar; it must not move itself to its parent's bottom.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (sizeGrip_) params.style |= SBARS_SIZEGRIP;
}

void StatusBar::HandleCreated() {
  // Parts go first because PushParts also sends every panel's text; simple text and mode follow so
  // a recreated window shows the stored state.
  PushParts();
  ::SendMessageA(WindowHandle(), SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
  ::SendMessageA(WindowHandle(), SB_SIMPLE, simplePanel_ ? TRUE : FALSE, 0);
}

void StatusBar::PushParts() {
  if (!HandleAllocated()) return;
  std::vector<int> rightEdges;
  int right = 0;
  for (const StatusPanel& panel : panels_) {
    // Running total of widths: panels 100, 80 and 60 wide give edges 100, 180, 240.
    right += panel.width;
    rightEdges.push_back(right);
  }
  // -1 makes the last part reach the bar's right edge, so the last panel's own width is never
  // used: edges 100, 180, 240 are sent as 100, 180, -1.
  if (!rightEdges.empty()) rightEdges.back() = -1;
  // With no panels, one part covering the whole bar is still sent.
  if (rightEdges.empty()) rightEdges.push_back(-1);
  ::SendMessageA(WindowHandle(), SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
  // Text follows the parts, so each index PushText sends names an existing part.
  for (int i = 0; i < PanelCount(); ++i) PushText(i);
}

void StatusBar::PushText(int index) {
  if (!HandleAllocated()) return;
  // The index is not checked here; callers pass only indices already checked or taken from the
  // panel loop.
  const std::string shown = ShownText(panels_[static_cast<size_t>(index)]);
  ::SendMessageA(WindowHandle(), SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(shown.c_str()));
}

bool StatusBar::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Panels") {
    // The description replaces the whole list; fields an item leaves out keep StatusPanel's
    // defaults of width 50, empty text and left alignment.
    panels_.clear();
    for (const PropertyList& item : value.items) {
      StatusPanel panel;
      for (const auto& [field, fieldValue] : item) {
        if (field == "Width") {
          panel.width = fieldValue.AsInt();
        } else if (field == "Text") {
          panel.text = fieldValue.AsString();
        } else if (field == "Alignment") {
          panel.alignment = AlignmentFromName(fieldValue.AsIdentifier());
        } else {
          // Any field other than Width, Text and Alignment is rejected.
          throw PlatformError("Error reading " + Name() + ".Panels." + field + ": Property does not exist");
        }
      }
      panels_.push_back(panel);
    }
    PushParts();
  } else if (name == "SimplePanel") {
    SetSimplePanel(value.AsBool());
  } else if (name == "SimpleText") {
    SetSimpleText(value.AsString());
  } else if (name == "SizeGrip") {
    SetSizeGrip(value.AsBool());
  } else {
    return WinControl::SetProperty(name, value);
  }
  return true;
}

}  // namespace platform
