/*
 * Turns colour values into RGB, and colour names from a form description into colours. System
 * colours are stored as 0xFF000000 plus a system colour index, so adding 0x01000000 brings them to
 * 0 through 30. ColorToRGB looks these up with GetSysColor at the time of the call, so the result
 * follows the current system settings.
 */
#include "platform/Color.h"

#include <windows.h>

#include <cstring>

#include "platform/FormDescription.h"
#include "platform/PlatformError.h"

namespace platform {

TColor ColorToRGB(TColor color) {
  // Unsigned arithmetic wraps around: 0xFF000005 becomes 5 and is read as system colour 5, while
  // an RGB value such as 0x000000FF becomes 0x010000FF and is returned unchanged.
  const std::uint32_t index = static_cast<std::uint32_t>(color) + 0x01000000u;
  if (index <= 30) {
    return static_cast<TColor>(::GetSysColor(static_cast<int>(index)));
  }
  return color;
}

namespace {

struct NamedColor {
  const char* name;
  TColor color;
};

// Names as a description writes them; a name matches only when its case matches too, and the
// linear search returns the first entry that matches.
constexpr NamedColor kNamedColors[] = {
    {"clScrollBar", clScrollBar},       {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},                 {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},   {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},     {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},       {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},           {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},           {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},             {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuBar", clMenuBar},
    {"clBlack", clBlack},   {"clMaroon", clMaroon}, {"clGreen", clGreen},   {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple}, {"clTeal", clTeal},     {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},       {"clLime", clLime},     {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
    {"clNone", clNone},     {"clDefault", clDefault},
};

}  // namespace

TColor ColorFromValue(const PropertyValue& value) {
  // An integer is taken as the colour itself, without passing through ColorToRGB.
  if (value.kind == PropertyValue::Kind::Integer) return static_cast<TColor>(value.integer);
  const std::string& name = value.AsIdentifier();
  for (const NamedColor& named : kNamedColors) {
    if (name == named.name) return named.color;
  }
  // A name missing from the table stops loading with an error that names it.
  throw PlatformError("Invalid colour '" + name + "'");
}

}  // namespace platform
