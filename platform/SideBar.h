#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/CustomControl.h"
#include "platform/SideBarItem.h"

namespace platform {

// A fold-away group of link-like items under an XP-style header. The bar
// sizes its own height (header only while collapsed) and lets its parent
// re-align, so a bar aligned to the bottom stays on the bottom edge.
class SideBar : public CustomControl {
 public:
  static constexpr int kMargin = 4;
  static constexpr int kHeaderHeight = 25;
  static constexpr int kBodyPadding = 6;
  static constexpr int kItemHeight = 20;

  explicit SideBar(Component* owner);
  ~SideBar() override;

  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool collapsed);

  SideBarItem* AddItem();
  // Releases the item; the later items move up one position.
  void DeleteItem(int index);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  SideBarItem* Item(int index) const;
  int IndexOfItem(const SideBarItem* item) const;

  int PreferredHeight() const;
  RECT HeaderRect() const;
  // The row of an item, in the bar's coordinates; empty while collapsed.
  RECT ItemRect(int index) const;
  // The tooltip window that shows the items' hints (nullptr before the
  // bar has its window).
  HWND HintWindow() const { return tooltip_; }

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void Loaded() override;

 protected:
  void Paint() override;
  void HandleCreated() override;
  void BoundsChanged() override;
  void MouseDown(MouseButton button, unsigned shift, int x, int y) override;
  void MouseUp(MouseButton button, unsigned shift, int x, int y) override;
  void MouseMove(unsigned shift, int x, int y) override;

 private:
  friend class SideBarItem;
  static constexpr int kNowhere = -2;
  static constexpr int kHeader = -1;

  void ItemGone(SideBarItem* item);
  void ItemChanged(const SideBarItem* item);
  void Relayout();
  bool TipsWanted() const;
  TTTOOLINFOA TipInfo(int index) const;
  std::string TipText(int index) const;
  void AddTip(int index);
  void RemoveTip(int index);
  void SetTipText(int index);
  void UpdateTips();
  void DestroyTips();
  int HitTest(int x, int y) const;
  void SetHot(int hot);
  void PaintHeader();
  void PaintChevron(const RECT& header);

  std::vector<SideBarItem*> items_;
  bool collapsed_ = false;
  int hot_ = kNowhere;
  int pressed_ = kNowhere;
  HWND tooltip_ = nullptr;
  int tipCount_ = 0;
  int tipWidth_ = -1;
};

}  // namespace platform
