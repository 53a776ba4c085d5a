#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/BevelColors.h"
#include "platform/CustomControl.h"

namespace controls {

enum TBevelType : std::uint8_t { btInset, btOutset };
enum TLayout : std::uint8_t { glLeft, glCenter, glRight };

// Where a group box caption goes: the face-coloured box cut out of the
// bevel behind it, and the top-left corners of the shadow and the text.
struct CaptionPlacement {
  RECT box;
  POINT shadow;
  POINT text;
};

// For a box `width` wide, a caption `textWidth` wide and a band `bandHeight`
// high; `shadowDepth` counts only with the shadow on.
CaptionPlacement PlaceCaption(int width, int textWidth, int bandHeight, TLayout layout, bool shadowText,
                              int shadowDepth);

// An owner-drawn container: a four-pixel etched bevel whose top edge runs at
// half the caption's height, a band above it, and a caption on that edge with
// an optional drop shadow. Its Color and Caption are its own and hide the
// platform's: the colour children inherit stays the platform's.
class TEtchedGroupBox : public platform::CustomControl {
 public:
  explicit TEtchedGroupBox(platform::Component* owner);
  ~TEtchedGroupBox() override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TCustomColor CustomColor() const { return customColor_; }
  void SetCustomColor(TCustomColor color);
  TBevelType BevelType() const { return bevelType_; }
  void SetBevelType(TBevelType type);
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor color);
  TCustomColor BackgroundCustomColor() const { return backgroundCustomColor_; }
  void SetBackgroundCustomColor(TCustomColor color);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TLayout Layout() const { return layout_; }
  void SetLayout(TLayout layout);
  bool ShadowText() const { return shadowText_; }
  void SetShadowText(bool shadow);
  int ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int depth);

  // Inside the bevel and below the band; measured anew on every call.
  RECT ClientRect() const override;
  bool SetProperty(const std::string& name, const platform::PropertyValue& value) override;

 protected:
  void Paint() override;

 private:
  std::string caption_;
  TColor color_ = platform::clBtnFace;
  TCustomColor customColor_ = ccNone;
  TBevelType bevelType_ = btInset;
  TColor backgroundColor_ = platform::clBtnFace;
  TCustomColor backgroundCustomColor_ = ccNone;
  TLayout layout_ = glLeft;
  bool shadowText_ = true;
  int shadowDepth_ = 2;
};

}  // namespace controls
