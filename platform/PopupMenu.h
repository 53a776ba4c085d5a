#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/MenuItem.h"
#include "platform/UtilityWindow.h"

namespace platform {

class ImageList;

// A context menu of entries by position, drawn by us in the XP menu look with
// the pictures of an image list. An entry is at most a third of the work
// area wide; a longer caption ends in an ellipsis.
class PopupMenu : public Component {
 public:
  static constexpr int kItemHeight = 22;
  static constexpr int kSeparatorHeight = 7;
  static constexpr int kGutterWidth = 24;

  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;

  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Item(int index) const;
  int IndexOf(const MenuItem* item) const;
  // Appends an entry; one that sits in another menu leaves it first.
  void Add(MenuItem* item);
  // Removes the entry at `index` and releases it; the later ones move up.
  void Delete(int index);
  // Takes the entry out of the menu without releasing it.
  void Remove(MenuItem* item);

  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images) { images_ = images; }
  // Whether an "&" in a caption marks the entry's accelerator ("&File" shows
  // "File" with the F underlined) or shows as typed, as names should.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show) { showAccelChar_ = show; }

  // Shows the menu with its top-left corner at the screen point (x, y), waits
  // for the user's choice and runs the chosen entry's OnClick.
  void Popup(int x, int y);
  // Shows the menu as Popup does and returns the chosen entry, still in the
  // menu, without running it; nullptr when none was chosen.
  MenuItem* Choose(int x, int y);
  // The hidden window that owns the menu while it is shown.
  HWND WindowHandle();

  NotifyEvent OnPopup;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;
  void AddDescribedChild(Component* child) override;
  void Loaded() override;

 private:
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void MeasureItem(MEASUREITEMSTRUCT& measure) const;
  void DrawItem(const DRAWITEMSTRUCT& draw) const;
  UINT CaptionFormat() const { return showAccelChar_ ? DT_SINGLELINE : DT_SINGLELINE | DT_NOPREFIX; }
  int WidestEntry() const;

  std::vector<MenuItem*> items_;
  ImageList* images_ = nullptr;
  bool showAccelChar_ = true;
  std::string imagesName_;
  POINT shownAt_{0, 0};  // where the menu was last shown, for the width of that screen
  std::unique_ptr<UtilityWindow> window_;
};

}  // namespace platform
