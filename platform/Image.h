#pragma once

#include <windows.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Control.h"

namespace platform {

// A picture on its parent's surface, without a window of its own. The picture
// is an RCDATA resource of the running module holding a JPEG or BMP file; it
// is decoded by the system (OleLoadPicture) once, into an owned bitmap.
class Image : public Control {
 public:
  explicit Image(Component* owner);

  // Raises PlatformError when the resource is missing or not a picture; the
  // image keeps what it showed then.
  void LoadPicture(const std::string& resourceName);
  void ClearPicture();
  bool HasPicture() const { return !picture_.Empty(); }
  int PictureWidth() const { return picture_.Width(); }
  int PictureHeight() const { return picture_.Height(); }
  const Bitmap& Picture() const { return picture_; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Center() const { return center_; }
  void SetCenter(bool center);

  void PaintOn(HDC dc) override;
  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 private:
  Bitmap picture_;
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace platform
