/*
 * Draws a collapsible group of clickable rows. The header, with its chevron, folds and unfolds the
 * group; a press and release on the same row runs that item's Click. The bar owns its items
 * through raw pointers. An item that is deleted calls ItemGone, which takes it out of items_ and
 * shifts the rows below it up. Hints come from a single tooltip window created with the bar's
 * window. Each row has one tool, whose id is its index, and tipCount_ counts the tools. The tools
 * are rebuilt whole by UpdateTips, or kept in step one at a time by AddItem, ItemGone and
 * ItemChanged.
 */
#include "platform/SideBar.h"

#include <commctrl.h>

#include "platform/PlatformError.h"
#include "platform/TextWrap.h"

namespace platform {

namespace {

constexpr TColor kHeaderLight = RGBColor(255, 255, 255);
constexpr TColor kHeaderDark = RGBColor(198, 211, 247);
constexpr TColor kCaptionText = RGBColor(33, 93, 198);
constexpr TColor kHotText = RGBColor(66, 142, 255);
constexpr TColor kBody = RGBColor(214, 223, 247);
constexpr TColor kBodyFrame = RGBColor(255, 255, 255);
constexpr TColor kChevronFrame = RGBColor(173, 186, 214);
constexpr int kTextIndent = 12;
constexpr int kChevronSize = 18;

// TColor keeps red in the low byte, then green, then blue. TRIVERTEX wants 16-bit channels, so
// each byte moves up 8 bits: 0xC6 becomes 0xC600.
COLOR16 Channel(TColor color, int shift) { return static_cast<COLOR16>(((color >> shift) & 0xFF) << 8); }

void HorizontalGradient(HDC dc, const RECT& r, TColor from, TColor to) {
  TRIVERTEX vertices[2] = {
      {r.left, r.top, Channel(from, 0), Channel(from, 8), Channel(from, 16), 0},
      {r.right, r.bottom, Channel(to, 0), Channel(to, 8), Channel(to, 16), 0},
  };
  // Joins vertex 0, at the top left, to vertex 1, at the bottom right. GRADIENT_FILL_RECT_H fades
  // from left to right.
  GRADIENT_RECT rect{0, 1};
  ::GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
}

}  // namespace

SideBar::SideBar(Component* owner) : CustomControl(owner) {
  parentColor_ = true;
  width_ = 153;
  // With no items yet, this is the height of the header and an empty body.
  height_ = PreferredHeight();
}

SideBar::~SideBar() {
  // The tooltip window goes first, while the rows its tools describe still exist.
  DestroyTips();
  // The bar is going anyway: its items need not tell it they left.
  std::vector<SideBarItem*> items;
  items.swap(items_);
  for (SideBarItem* item : items) {
    item->bar_ = nullptr;
    delete item;
  }
}

void SideBar::SetCollapsed(bool collapsed) {
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  // Rows stop existing while collapsed, so no row may stay hot.
  SetHot(kNowhere);
  Relayout();
}

SideBarItem* SideBar::AddItem() {
  auto* item = new SideBarItem(this);
  items_.push_back(item);
  SetHeight(PreferredHeight());
  // Only the new row needs a tooltip: the rows above keep theirs.
  if (tipCount_ == ItemCount() - 1 && TipsWanted()) AddTip(ItemCount() - 1);
  Invalidate();
  return item;
}

void SideBar::DeleteItem(int index) {
  // Item throws for a bad index before anything is deleted.
  delete Item(index);  // unlinks itself through ItemGone
}

SideBarItem* SideBar::Item(int index) const {
  if (index < 0 || index >= ItemCount()) {
    throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<size_t>(index)];
}

int SideBar::IndexOfItem(const SideBarItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == item) return static_cast<int>(i);
  }
  return -1;
}

void SideBar::ItemGone(SideBarItem* item) {
  const int index = IndexOfItem(item);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  item->bar_ = nullptr;
  // The indices of the rows below have changed, so hot and pressed no longer point at the right
  // rows.
  hot_ = kNowhere;
  pressed_ = kNowhere;
  SetHeight(PreferredHeight());
  // Tool ids follow the positions: the last tool goes, the ones from the
  // deleted row on take the texts of the rows that moved up.
  if (tipCount_ > ItemCount()) {
    RemoveTip(--tipCount_);
    // Example: with rows 0 to 3 and row 1 deleted, tool 3 is removed and tools 1 and 2 take the
    // texts of the rows that are now there.
    for (int i = index; i < tipCount_; ++i) SetTipText(i);
  }
  Invalidate();
}

void SideBar::ItemChanged(const SideBarItem* item) {
  const int index = IndexOfItem(item);
  // Only rows that already have a tool get new text.
  if (index >= 0 && index < tipCount_) SetTipText(index);
  Invalidate();
}

int SideBar::PreferredHeight() const {
  if (collapsed_) return kMargin + kHeaderHeight;
  return kMargin + kHeaderHeight + 2 * kBodyPadding + ItemCount() * kItemHeight;
}

void SideBar::Relayout() {
  SetHeight(PreferredHeight());
  UpdateTips();
  Invalidate();
}

void SideBar::BoundsChanged() {
  CustomControl::BoundsChanged();
  // Rows hang from the top: only a new width moves them.
  if (width_ != tipWidth_) UpdateTips();
}

void SideBar::Loaded() {
  CustomControl::Loaded();
  Relayout();
}

RECT SideBar::HeaderRect() const { return RECT{kMargin, kMargin, width_ - kMargin, kMargin + kHeaderHeight}; }

RECT SideBar::ItemRect(int index) const {
  // Collapsed rows get an empty rectangle, so HitTest never finds them and AddTip gives them no
  // area.
  if (collapsed_ || index < 0 || index >= ItemCount()) return RECT{0, 0, 0, 0};
  const int top = kMargin + kHeaderHeight + kBodyPadding + index * kItemHeight;
  return RECT{kMargin + 2, top, width_ - kMargin - 2, top + kItemHeight};
}

int SideBar::HitTest(int x, int y) const {
  const POINT p{x, y};
  const RECT header = HeaderRect();
  // The header is tested before any row.
  if (::PtInRect(&header, p)) return kHeader;
  for (int i = 0; i < ItemCount(); ++i) {
    const RECT row = ItemRect(i);
    if (::PtInRect(&row, p)) return i;
  }
  return kNowhere;
}

void SideBar::SetHot(int hot) {
  if (hot == hot_) return;
  hot_ = hot;
  Invalidate();
}

void SideBar::MouseDown(MouseButton button, unsigned shift, int x, int y) {
  // The second press of a double-click picks nothing: the first one did.
  if (button == MouseButton::Left) pressed_ = (shift & ssDouble) ? kNowhere : HitTest(x, y);
  CustomControl::MouseDown(button, shift, x, y);
}

void SideBar::MouseUp(MouseButton button, unsigned shift, int x, int y) {
  CustomControl::MouseUp(button, shift, x, y);
  if (button != MouseButton::Left) return;
  // pressed_ is copied and cleared before acting, so messages sent during the click see no pressed
  // part.
  const int pressed = pressed_;
  pressed_ = kNowhere;
  // A release over a part other than the pressed one cancels the click.
  if (pressed == kNowhere || HitTest(x, y) != pressed) return;
  if (pressed == kHeader) {
    SetCollapsed(!collapsed_);
  } else {
    // Last thing done here: the handler may delete the item (not the bar,
    // whose window still finishes this message).
    items_[static_cast<size_t>(pressed)]->Click();
  }
}

void SideBar::MouseMove(unsigned shift, int x, int y) {
  SetHot(HitTest(x, y));
  // Rebuilds when the tools exist and are not wanted, or the other way round, for example after
  // ShowHint changed.
  if (TipsWanted() != (tipCount_ > 0)) UpdateTips();
  CustomControl::MouseMove(shift, x, y);
}

LRESULT SideBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The tooltip is told of the mouse here rather than by subclassing the bar
  // once per tool, which costs a subclass call per tool on every message.
  if (tooltip_ && tipCount_ > 0 && msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK) {
    MSG relayed{WindowHandle(), msg, wParam, lParam, 0, {0, 0}};
    ::SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (msg) {
    case WM_SETCURSOR:
      // The hand shows only over the client area, while a header or row is hot.
      if (LOWORD(lParam) == HTCLIENT && hot_ != kNowhere) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case CM_MOUSELEAVE:
      if (lParam == 0) SetHot(kNowhere);
      break;
    case WM_DESTROY:
      // The tooltip window goes with the bar's window, and tipCount_ returns to zero.
      DestroyTips();
      break;
    default:
      break;
  }
  return CustomControl::WndProc(msg, wParam, lParam);
}

void SideBar::HandleCreated() {
  CustomControl::HandleCreated();
  tooltip_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, WindowHandle(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
  // Setting a maximum width lets long hints wrap onto several lines.
  if (tooltip_) ::SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
  UpdateTips();
}

void SideBar::DestroyTips() {
  if (tooltip_) ::DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  // The tools went with the window, so none are counted.
  tipCount_ = 0;
}

bool SideBar::TipsWanted() const { return tooltip_ && ShowHint() && !collapsed_; }

TTTOOLINFOA SideBar::TipInfo(int index) const {
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = WindowHandle();
  // No TTF_IDISHWND flag is set, so uId is a plain number, here the row index, and the tool covers
  // the rectangle given when it was added.
  info.uId = static_cast<UINT_PTR>(index);
  return info;
}

std::string SideBar::TipText(int index) const {
  return WrapTooltipText(tooltip_, WindowHandle(), items_[static_cast<size_t>(index)]->Hint());
}

void SideBar::AddTip(int index) {
  TTTOOLINFOA info = TipInfo(index);
  info.rect = ItemRect(index);
  const std::string text = TipText(index);
  info.lpszText = const_cast<char*>(text.c_str());
  ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // Assumes the tools are added in order from 0, as AddItem and UpdateTips do.
  tipCount_ = index + 1;
}

void SideBar::RemoveTip(int index) {
  TTTOOLINFOA info = TipInfo(index);
  ::SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void SideBar::SetTipText(int index) {
  TTTOOLINFOA info = TipInfo(index);
  const std::string text = TipText(index);
  info.lpszText = const_cast<char*>(text.c_str());
  ::SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

// Builds every tool afresh; for changes that touch all rows at once.
void SideBar::UpdateTips() {
  if (!tooltip_) return;
  for (int i = 0; i < tipCount_; ++i) RemoveTip(i);
  tipCount_ = 0;
  // Recorded even when no tips are wanted, so BoundsChanged rebuilds only after a real change of
  // width.
  tipWidth_ = width_;
  if (!TipsWanted()) return;
  for (int i = 0; i < ItemCount(); ++i) AddTip(i);
}

bool SideBar::SetProperty(const std::string& name, const PropertyValue& value) {
  if (name == "Collapsed") {
    SetCollapsed(value.AsBool());
  } else if (name == "Height") {
    // The bar works out its own height from its items.
  } else if (name == "Items") {
    for (const PropertyList& described : value.items) {
      SideBarItem* item = AddItem();
      for (const auto& [itemProperty, itemValue] : described) {
        if (!item->SetProperty(itemProperty, itemValue)) {
          // The error names the full path, as in "Bar1.Items.Foo", for a property the item does
          // not have.
          throw PlatformError("Error reading " + Name() + ".Items." + itemProperty + ": Property does not exist");
        }
      }
    }
  } else {
    const bool known = CustomControl::SetProperty(name, value);
    // Either property can change TipsWanted, so the tools are rebuilt after the base class applied
    // it.
    if (name == "ShowHint" || name == "ParentShowHint") UpdateTips();
    return known;
  }
  return true;
}

void SideBar::PaintChevron(const RECT& header) {
  platform::Canvas& canvas = Canvas();
  // The circle sits 6 pixels from the header's right end and is centred vertically in it.
  const int left = header.right - 6 - kChevronSize;
  const int top = header.top + (kHeaderHeight - kChevronSize) / 2;
  {
    OwnedPen frame(::CreatePen(PS_SOLID, 1, static_cast<COLORREF>(kChevronFrame)));
    OwnedBrush fill(::CreateSolidBrush(static_cast<COLORREF>(kHeaderLight)));
    SelectGuard pen(canvas.Handle(), frame.Get());
    SelectGuard brush(canvas.Handle(), fill.Get());
    ::Ellipse(canvas.Handle(), left, top, left + kChevronSize, top + kChevronSize);
  }
  // Two stacked chevrons: pointing up folds the group, pointing down opens it.
  canvas.Pen().SetColor(hot_ == kHeader ? kHotText : kCaptionText);
  const int cx = left + kChevronSize / 2;
  for (int row = 0; row < 2; ++row) {
    const int y = top + 4 + row * 4;
    // Each chevron is drawn twice, one pixel apart, to make it two pixels thick. When collapsed,
    // the tip is lower, so it points down.
    for (int thick = 0; thick < 2; ++thick) {
      const int tipY = collapsed_ ? y + 4 + thick : y + thick;
      const int wingY = collapsed_ ? y + thick : y + 4 + thick;
      canvas.MoveTo(cx - 4, wingY);
      canvas.LineTo(cx, tipY);
      // LineTo leaves out its end point, so the right wing runs one step further.
      canvas.LineTo(cx + 5, wingY + (wingY - tipY) / 4);
    }
  }
}

void SideBar::PaintHeader() {
  platform::Canvas& canvas = Canvas();
  const RECT header = HeaderRect();
  HorizontalGradient(canvas.Handle(), header, kHeaderLight, kHeaderDark);
  // Rounded top corners, cut back to the background.
  const COLORREF background = static_cast<COLORREF>(ColorToRGB(color_));
  for (int i = 0; i < 2; ++i) {
    ::SetPixel(canvas.Handle(), header.left + i, header.top + 1 - i, background);
    ::SetPixel(canvas.Handle(), header.right - 1 - i, header.top + 1 - i, background);
  }
  ::SetPixel(canvas.Handle(), header.left, header.top + 1, background);
  ::SetPixel(canvas.Handle(), header.right - 1, header.top + 1, background);

  canvas.Font().Assign(font_);
  canvas.Font().SetStyle(font_.Style() | fsBold);
  canvas.Font().SetColor(hot_ == kHeader ? kHotText : kCaptionText);
  canvas.Brush().SetStyle(bsClear);
  // The text stops short of the chevron, and a longer caption ends in an ellipsis.
  RECT text{header.left + kTextIndent, header.top, header.right - kChevronSize - 10, header.bottom};
  canvas.DrawText(caption_, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  PaintChevron(header);
}

void SideBar::Paint() {
  platform::Canvas& canvas = Canvas();
  canvas.Brush().SetColor(color_);
  canvas.FillRect(RECT{0, 0, width_, height_});
  PaintHeader();
  // A collapsed bar shows only its header.
  if (collapsed_) return;

  canvas.Pen().SetColor(kBodyFrame);
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(kBody);
  canvas.Rectangle(kMargin, kMargin + kHeaderHeight, width_ - kMargin, height_);
  canvas.Brush().SetStyle(bsClear);
  for (int i = 0; i < ItemCount(); ++i) {
    const bool hot = hot_ == i;
    // The font is reset for every row, so the underline of a hot row does not carry over to the
    // next.
    canvas.Font().Assign(font_);
    canvas.Font().SetColor(hot ? kHotText : kCaptionText);
    if (hot) canvas.Font().SetStyle(font_.Style() | fsUnderline);
    RECT row = ItemRect(i);
    row.left += kTextIndent - 2;
    row.right -= 4;
    canvas.DrawText(items_[static_cast<size_t>(i)]->Caption(), row,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

}  // namespace platform
