#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/Component.h"

namespace platform {

// Pictures of one size, taken from a strip that holds them side by side;
// pure magenta in the strip is transparent.
class ImageList : public Component {
 public:
  static constexpr COLORREF kMaskColor = RGB(255, 0, 255);

  explicit ImageList(Component* owner);
  ~ImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);

  // A BMP resource of the running module; loaded when the pictures are first needed.
  const std::string& BitmapResource() const { return resource_; }
  void SetBitmapResource(const std::string& name);
  // Appends the pictures of a strip (the strip stays the caller's).
  void AddStrip(HBITMAP strip);
  void Clear();

  int Count() const;
  // Draws picture `index` with its top-left corner at (x, y), greyed when
  // not enabled; an index outside the list draws nothing.
  void Draw(HDC dc, int x, int y, int index, bool enabled = true) const;
  HIMAGELIST Handle() const;

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  void EnsureList() const;
  void DrawGreyed(HDC dc, int x, int y, int index) const;

  int width_ = 16;
  int height_ = 16;
  std::string resource_;
  mutable bool resourceLoaded_ = false;
  mutable HIMAGELIST list_ = nullptr;
};

}  // namespace platform
