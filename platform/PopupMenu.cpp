/*
 * Shows a popup menu of MenuItem entries. Each showing builds a new owner-drawn Win32 menu, tracks
 * it with TrackPopupMenu and clicks the chosen entry. Each entry's pointer travels as item data to
 * a hidden utility window, made on first use, whose WM_MEASUREITEM and WM_DRAWITEM messages
 * MeasureItem and DrawItem answer in the XP look. Menu and entries point at each other through
 * MenuItem::menu_, which Add, Remove and both destructors keep in step.
 */
#include "platform/PopupMenu.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ImageList.h"
#include "platform/PlatformError.h"

namespace platform {

namespace {

constexpr TColor kMenuBackground = RGBColor(249, 248, 247);
constexpr TColor kGutter = RGBColor(219, 216, 209);
constexpr TColor kSelectedFill = RGBColor(182, 189, 210);
constexpr TColor kSelectedFrame = RGBColor(10, 36, 106);
constexpr TColor kGreyedText = RGBColor(141, 141, 141);
constexpr TColor kSeparator = RGBColor(166, 166, 166);
constexpr int kTextGap = 8;
// The share of the work area's width that one entry may take.
constexpr int kWorkAreaShare = 3;

// If the system metrics cannot be read, the font is left as it was.
void UseMenuFont(Font& font) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
  font.SetName(metrics.lfMenuFont.lfFaceName);
  font.SetHeight(metrics.lfMenuFont.lfHeight);
}

// The menu handle for one showing, destroyed when the showing ends.
class MenuHandle {
 public:
  MenuHandle() : menu_(::CreatePopupMenu()) {}
  ~MenuHandle() {
    if (menu_) ::DestroyMenu(menu_);
  }
  MenuHandle(const MenuHandle&) = delete;
  MenuHandle& operator=(const MenuHandle&) = delete;
  HMENU Get() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

PopupMenu::~PopupMenu() {
  // Entries the form owns outlive the menu; the menu's own go with it.
  for (MenuItem* item : items_) item->menu_ = nullptr;
  items_.clear();
}

MenuItem* PopupMenu::Item(int index) const {
  if (index < 0 || index >= Count()) {
    throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<size_t>(index)];
}

int PopupMenu::IndexOf(const MenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// An entry belongs to one menu at a time. Adding it moves it out of any other menu, and adding it
// to this menu again moves it to the end.
void PopupMenu::Add(MenuItem* item) {
  if (item->menu_) item->menu_->Remove(item);
  item->menu_ = this;
  items_.push_back(item);
}

// The entry's destructor takes it out of the list, so every index after it shifts down by one.
void PopupMenu::Delete(int index) { delete Item(index); }

void PopupMenu::Remove(MenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->menu_ = nullptr;
}

void PopupMenu::AddDescribedChild(Component* child) {
  if (auto* item = dynamic_cast<MenuItem*>(child)) {
    Add(item);
    return;
  }
  Component::AddDescribedChild(child);
}

bool PopupMenu::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Images") {
    // The name may come as a string or as an identifier. It is only looked up in Loaded.
    imagesName_ = value.kind == PropertyValue::Kind::String ? value.AsString() : value.AsIdentifier();
  } else if (name == "ShowAccelChar") {
    SetShowAccelChar(value.AsBool());
  } else if (name == "Style") {
    // Always drawn in the XP look.
  } else if (name == "OnPopup") {
    OnPopup = EventFromValue(value);
  } else {
    return Component::SetProperty(name, value);
  }
  return true;
}

void PopupMenu::Loaded() {
  if (imagesName_.empty() || !Owner()) return;
  // A name that the owner lacks, or one that names no ImageList, stops loading with an error.
  // Without an owner the name is ignored.
  images_ = dynamic_cast<ImageList*>(Owner()->FindComponent(imagesName_));
  if (!images_) throw PlatformError("Image list '" + imagesName_ + "' not found for '" + Name() + "'");
}

HWND PopupMenu::WindowHandle() {
  if (!window_) {
    window_ = std::make_unique<UtilityWindow>(
        [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          return HandleMessage(msg, wParam, lParam, result);
        },
        nullptr);
  }
  return window_->Handle();
}

void PopupMenu::Popup(int x, int y) {
  if (MenuItem* item = Choose(x, y)) item->Click();
}

MenuItem* PopupMenu::Choose(int x, int y) {
  // Kept so that WidestEntry measures against the monitor the menu opens on.
  shownAt_ = POINT{x, y};
  // OnPopup runs before the entries are read, so it can still change captions, visibility or the
  // enabled state.
  if (OnPopup) OnPopup(this);
  HWND owner = WindowHandle();
  MenuHandle menu;
  if (!menu.Get()) throw PlatformError("Out of system resources");
  // The copy keeps each command id tied to the entry it was given to, even if the list changes
  // while the menu is open.
  const std::vector<MenuItem*> shown = items_;
  for (size_t i = 0; i < shown.size(); ++i) {
    MenuItem* item = shown[i];
    // A hidden entry adds no menu item but still uses up its index. With A shown, B hidden and C
    // shown, C gets id 3.
    if (!item->Visible()) continue;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
    info.fType = MFT_OWNERDRAW | (item->IsSeparator() ? MFT_SEPARATOR : 0);
    info.fState = item->Enabled() ? MFS_ENABLED : MFS_GRAYED;
    // Ids start at 1 because TrackPopupMenu returns 0 when nothing was chosen.
    info.wID = static_cast<UINT>(i + 1);
    info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
    ::InsertMenuItemA(menu.Get(), ::GetMenuItemCount(menu.Get()), TRUE, &info);
  }
  // A menu of a background window only closes on a click elsewhere when its
  // window is in the foreground, and needs a message after it to settle.
  ::SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
      menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner,
      nullptr));
  ::PostMessageA(owner, WM_NULL, 0, 0);
  // The range check guards shown[chosen - 1].
  if (chosen == 0 || chosen > shown.size()) return nullptr;
  MenuItem* item = shown[chosen - 1];
  // The entry may have gone while the menu was open.
  return IndexOf(item) >= 0 ? item : nullptr;
}

bool PopupMenu::HandleMessage(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType != ODT_MENU) return false;
      MeasureItem(*measure);
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (draw->CtlType != ODT_MENU) return false;
      DrawItem(*draw);
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

void PopupMenu::MeasureItem(MEASUREITEMSTRUCT& measure) const {
  const auto* item = reinterpret_cast<const MenuItem*>(measure.itemData);
  if (!item || item->IsSeparator()) {
    measure.itemWidth = kGutterWidth;
    measure.itemHeight = kSeparatorHeight;
    return;
  }
  // A 1 x 1 bitmap supplies a DC in which the caption can be measured with the menu font.
  Bitmap scratch;
  scratch.SetSize(1, 1);
  UseMenuFont(scratch.Canvas().Font());
  RECT text{0, 0, 0, 0};
  scratch.Canvas().DrawText(item->Caption(), text, CaptionFormat() | DT_CALCRECT);
  // The width is the gutter, one gap, the caption and two gaps. A 60-pixel caption gives
  // kGutterWidth + 8 + 60 + 16.
  const int width = kGutterWidth + kTextGap + static_cast<int>(text.right - text.left) + 2 * kTextGap;
  // On a work area 1920 pixels wide, no entry is wider than 640.
  measure.itemWidth = static_cast<UINT>(std::min(width, WidestEntry()));
  measure.itemHeight = kItemHeight;
}

// Wider entries would take the menu off the screen: the system places a menu
// whole on the screen only when it fits there.
int PopupMenu::WidestEntry() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromPoint(shownAt_, MONITOR_DEFAULTTONEAREST), &monitor);
  return static_cast<int>(monitor.rcWork.right - monitor.rcWork.left) / kWorkAreaShare;
}

void PopupMenu::DrawItem(const DRAWITEMSTRUCT& draw) const {
  const auto* item = reinterpret_cast<const MenuItem*>(draw.itemData);
  const RECT& r = draw.rcItem;
  Canvas canvas(draw.hDC);
  canvas.Brush().SetColor(kGutter);
  canvas.FillRect(RECT{r.left, r.top, r.left + kGutterWidth, r.bottom});
  canvas.Brush().SetColor(kMenuBackground);
  canvas.FillRect(RECT{r.left + kGutterWidth, r.top, r.right, r.bottom});
  if (!item || item->IsSeparator()) {
    const int y = (r.top + r.bottom) / 2;
    canvas.Pen().SetColor(kSeparator);
    canvas.MoveTo(r.left + kGutterWidth + kTextGap, y);
    canvas.LineTo(r.right, y);
    return;
  }
  const bool enabled = item->Enabled() && !(draw.itemState & (ODS_GRAYED | ODS_DISABLED));
  // A disabled entry gets no highlight, even while the pointer is on it.
  if (enabled && (draw.itemState & ODS_SELECTED)) {
    canvas.Pen().SetColor(kSelectedFrame);
    canvas.Brush().SetColor(kSelectedFill);
    canvas.Rectangle(r.left + 1, r.top, r.right - 1, r.bottom);
  }
  if (images_) {
    // Centred in the gutter, with the entry's enabled state passed along.
    images_->Draw(draw.hDC, r.left + (kGutterWidth - images_->Width()) / 2,
                  r.top + (r.bottom - r.top - images_->Height()) / 2, item->ImageIndex(), enabled);
  }
  UseMenuFont(canvas.Font());
  canvas.Font().SetColor(enabled ? clMenuText : kGreyedText);
  canvas.Brush().SetStyle(bsClear);
  RECT text{r.left + kGutterWidth + kTextGap, r.top, r.right - kTextGap, r.bottom};
  // The caption is centred vertically and cut with an ellipsis when it does not fit between the
  // gaps.
  canvas.DrawText(item->Caption(), text, CaptionFormat() | DT_VCENTER | DT_END_ELLIPSIS);
}

}  // namespace platform
