/*
 * Checks a TGlossButton's indexed colours and scheme state: a new button's defaults, what each
 * TColorScheme writes, how single-colour writes and csCustom behave, and loading from a stored
 * form description. kSchemes holds the expected colours for each scheme, with kKeep where a flat
 * scheme leaves a colour as it was. Tests index kSchemes by TColorScheme value, for example
 * kSchemes[csNeoSun], so its rows must follow the enum's order. ColorsOf reads a button's colours
 * back in index order, which lets whole vectors be compared at once.
 */
#include "controls/GlossButton.h"
#include "controls/StyledControls.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Form.h"

using namespace controls;

namespace {

// Each kKeep entry is replaced by the colour the button had before the scheme was applied.
constexpr TColor kKeep = -1;  // the scheme leaves this colour as it was

struct SchemeColumn {
  TColorScheme scheme;
  bool gradient;
  TColor colors[kButtonColorCount];  // in property index order
};

// One column per scheme, colours in property index order.
const SchemeColumn kSchemes[] = {
      {csNeoDesert, true,
       {0xC6ECFF, 0x37BEFF, 0x009CE8, 0xB9E7FF, 0x005680, 0x000000, 0xB3E7FF, 0x00A3F0, 0x008ED2, 0x95DAFF, 0x005680, 0x000000, 0x2BBAFF, 0x77D2FF, 0x8AD9FF, 0x0077B7, 0x0070A6, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x4080FF}},
      {csNeoSky, true,
       {0xFFEEDD, 0xFFB66C, 0xFFA851, 0xFFECD9, 0xB35900, 0x000000, 0xFFEBD7, 0xFFA346, 0xFF9E3E, 0xFFE4CA, 0xB35900, 0x000000, 0xFFB366, 0xFFCE9D, 0xFFD3A8, 0xFF9E3E, 0xB35900, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xFFA953}},
      {csNeoGrass, true,
       {0xDDF9E8, 0x5EDF8E, 0x24B95C, 0xCBF5DB, 0x156F37, 0x000000, 0xBFF2D2, 0x3DD877, 0x23B459, 0xB5F0CB, 0x17793D, 0x000000, 0x4EDC83, 0x80E6A6, 0x89E7AC, 0x177D3E, 0x167439, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x24B95C}},
      {csNeoSilver, true,
       {0xF3F3F3, 0xBCBCBC, 0xA7A7A7, 0xF7F7F7, 0x626262, 0x000000, 0xF0F0F0, 0xA6A6A6, 0xA2A2A2, 0xEEEEEE, 0x757575, 0x000000, 0xCACACA, 0xDADADA, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xADADAD}},
      {csNeoRose, true,
       {0xE8E8FF, 0x9595FF, 0x8282FF, 0xDDDDFF, 0x00009D, 0x000000, 0xDFDFFF, 0x7777FF, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0x000000, 0xA6A6FF, 0xB9B9FF, 0xCECEFF, 0x5E5EFF, 0x00009D, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x5E5EFF}},
      {csNeoSun, true,
       {0xF0FFFF, 0x20D8F9, 0x00BBBB, 0xF2FFFF, 0x006464, 0x000000, 0xD5FCFF, 0x05BCDC, 0x00A6A6, 0xCCFFFF, 0x006464, 0x000000, 0x05D1F5, 0x66F0FB, 0x66F3FF, 0x008484, 0x006464, 0x000000, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x00BBBB}},
      {csDesert, false,
       {0x95DDFF, kKeep, 0x009CE8, 0xB9E7FF, 0x005680, 0x000000, 0x6FD0FF, kKeep, 0x008ED2, 0x95DAFF, 0x005680, 0x000000, 0x6FD0FF, kKeep, 0x8AD9FF, 0x0077B7, 0x0070A6, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x4080FF}},
      {csGrass, false,
       {0x98EBB7, kKeep, 0x24B95C, 0xCBF5DB, 0x156F37, 0x000000, 0x68E196, kKeep, 0x23B459, 0xB5F0CB, 0x17793D, 0x000000, 0x4EDC83, kKeep, 0x89E7AC, 0x177D3E, 0x167439, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x00A421}},
      {csSky, false,
       {0xFFE0C1, kKeep, 0xFFA953, 0xFFECD9, 0xB35900, 0x000000, 0xFFCD9B, kKeep, 0xFFB164, 0xFFE4CA, 0xB35900, 0x000000, 0xFFC082, kKeep, 0xFFD3A8, 0xFF9122, 0xB35900, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0xDC9B14}},
      {csSun, false,
       {0xA8FFFF, kKeep, 0x00BBBB, 0xF2FFFF, 0x006464, 0x000000, 0x66F3FF, kKeep, 0x00A6A6, 0xCCFFFF, 0x006464, 0x000000, 0x22EEFF, kKeep, 0x66F3FF, 0x008484, 0x006464, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x008CF4}},
      {csRose, false,
       {0xC6C6FF, kKeep, 0x8282FF, 0xDDDDFF, 0x00009D, 0x000000, 0xB0B0FF, kKeep, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0x000000, 0x9F9FFF, kKeep, 0x8888FF, 0x5E5EFF, 0x00009D, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x5E5EFF}},
      {csSilver, false,
       {0xE0E0E0, kKeep, 0xAEAEAE, 0xF7F7F7, 0x626262, 0x000000, 0xCFCFCF, kKeep, 0x797979, 0xEEEEEE, 0x757575, 0x000000, 0xD3D3D3, kKeep, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0x000000, 0xE2E2E2, kKeep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x8A8A8A}},
};

// A new button's colours: csNeoDesert with white over, down and disabled Grad colours.
std::vector<TColor> NewButtonColors() {
  // Starts from the csNeoDesert row, the first in kSchemes.
  std::vector<TColor> colors(std::begin(kSchemes[0].colors), std::end(kSchemes[0].colors));
  colors[bcOverColorGrad] = colors[bcDownColorGrad] = colors[bcDisabledColorGrad] = 0xFFFFFF;
  return colors;
}

std::vector<TColor> ColorsOf(const TGlossButton& button) {
  std::vector<TColor> colors;
  for (int i = 0; i < kButtonColorCount; ++i) colors.push_back(button.IndexedColor(i));
  return colors;
}

}  // namespace

// The defaults of an ownerless button; one comparison covers every indexed colour.
TEST(GlossButton, StartsWithItsDefaults) {
  TGlossButton button(nullptr);
  EXPECT_EQ(75, button.Width());
  EXPECT_EQ(25, button.Height());
  EXPECT_EQ(NewButtonColors(), ColorsOf(button));
  EXPECT_EQ(csNeoDesert, button.ColorScheme());
  EXPECT_TRUE(button.Gradient());
  EXPECT_TRUE(button.HotTrack());
  EXPECT_TRUE(button.TabStop());
  EXPECT_TRUE(button.Ctl3D());
  EXPECT_TRUE(button.TransparentGlyph());
  EXPECT_EQ(4, button.Spacing());
  EXPECT_EQ(blGlyphLeft, button.Layout());
  EXPECT_EQ(0, button.ModalResult());
  EXPECT_FALSE(button.Cancel());
  EXPECT_FALSE(button.Default());
  EXPECT_EQ(lsNormal, button.State());
  EXPECT_FALSE(button.HasFocusFlag());
  EXPECT_FALSE(button.MouseIsDown());
  EXPECT_TRUE(button.Glyph().Empty());
}

// Each scheme is applied twice: once on a new button and once after csNeoSun, so its kKeep entries
// must take the Grad colours from whatever came before. Gradient is first set opposite to the
// scheme's own, which shows that applying a scheme also sets Gradient.
TEST(GlossButton, EachSchemeWritesItsColumn) {
  for (const SchemeColumn& column : kSchemes) {
    for (bool fromScheme : {false, true}) {
      TGlossButton button(nullptr);
      // Flat schemes keep the Grad colours of whatever went before.
      std::vector<TColor> before = NewButtonColors();
      if (fromScheme) {
        button.SetColorScheme(csNeoSun);
        // The csNeoSun row has no kKeep entries, so it gives the complete colours before the next
        // scheme.
        before.assign(std::begin(kSchemes[csNeoSun].colors), std::end(kSchemes[csNeoSun].colors));
      }
      button.SetGradient(!column.gradient);
      button.SetColorScheme(column.scheme);
      std::vector<TColor> expected(std::begin(column.colors), std::end(column.colors));
      for (int i = 0; i < kButtonColorCount; ++i) {
        if (expected[i] == kKeep) expected[i] = before[i];
      }
      EXPECT_EQ(expected, ColorsOf(button)) << "scheme " << int(column.scheme) << " after csNeoSun " << fromScheme;
      EXPECT_EQ(column.gradient, button.Gradient());
      EXPECT_EQ(column.scheme, button.ColorScheme());
    }
  }
  // The flat schemes are exactly the ones that leave the four Grad colours.
  for (const SchemeColumn& column : kSchemes) {
    for (int i : {bcColorGrad, bcOverColorGrad, bcDownColorGrad, bcDisabledColorGrad}) {
      EXPECT_EQ(!column.gradient, column.colors[i] == kKeep);
    }
  }
}

// csCustom leaves the colours and Gradient as they are. Writing one colour changes only that index
// and turns the scheme to csCustom, and SetGradient alone changes no colour.
TEST(GlossButton, SingleColoursAndCsCustomKeepEverythingElse) {
  TGlossButton button(nullptr);
  button.SetColorScheme(csNeoSky);
  const std::vector<TColor> sky = ColorsOf(button);
  button.SetColorScheme(csCustom);
  EXPECT_EQ(sky, ColorsOf(button));
  EXPECT_TRUE(button.Gradient());
  EXPECT_EQ(csCustom, button.ColorScheme());

  button.SetColorScheme(csNeoSky);
  button.SetGradient(false);
  button.SetIndexedColor(bcColorFace, 0x010203);
  std::vector<TColor> expected = sky;
  expected[bcColorFace] = 0x010203;
  EXPECT_EQ(expected, ColorsOf(button));
  EXPECT_EQ(csCustom, button.ColorScheme());
  EXPECT_FALSE(button.Gradient());

  // Button_ActDeact's run-time switching never touches the Grad colours.
  button.SetColorScheme(csRose);
  // Two flat schemes in a row still leave the Grad colours that csNeoSky wrote.
  button.SetColorScheme(csGrass);
  for (int i : {bcColorGrad, bcOverColorGrad, bcDownColorGrad, bcDisabledColorGrad}) {
    EXPECT_EQ(sky[i], button.IndexedColor(i));
  }
}

// Loads a form text with three buttons that share the same colour lines. Each value is 0x010100 +
// i, so a colour landing at the wrong index shows up. The ColorScheme line comes after the colours
// and Gradient after the scheme. Sky ends with the full csNeoSky colours but Gradient off, Grass
// with csGrass colours except its loaded Grad values, and Own with every loaded colour under
// csCustom.
TEST(GlossButton, LoadsFromAStoredDescriptionInPropertyOrder) {
  RegisterStyledControls();
  std::string colours;
  for (int i = 0; i < kButtonColorCount; ++i) {
    static const char* const names[] = {
        "ColorFace", "ColorGrad", "ColorDark", "ColorLight", "ColorBorder", "ColorText",
        "OverColorFace", "OverColorGrad", "OverColorDark", "OverColorLight", "OverColorBorder", "OverColorText",
        "DownColorFace", "DownColorGrad", "DownColorDark", "DownColorLight", "DownColorBorder", "DownColorText",
        "DisabledColorFace", "DisabledColorGrad", "DisabledColorDark", "DisabledColorLight", "DisabledColorBorder",
        "DisabledColorText", "ColorFocusRect"};
    colours += std::string("    ") + names[i] + " = " + std::to_string(0x010100 + i) + "\n";
  }
  auto button = [&](const std::string& name, const std::string& scheme, const std::string& gradient) {
    return "  object " + name + ": TGlossButton\n    Left = 8\n    Top = 8\n    Width = 90\n    Height = 30\n" +
           colours + "    ColorScheme = " + scheme + "\n    Ctl3D = False\n    Layout = blGlyphTop\n" +
           "    Spacing = 6\n    TransparentGlyph = False\n    Gradient = " + gradient +
           "\n    HotTrack = False\n    Cancel = True\n    Caption = '&Save'\n    Default = True\n" +
           "    ModalResult = 2\n  end\n";
  };
  platform::Form form;
  form.LoadDescriptionText("object Form1: TForm\n  ClientWidth = 200\n  ClientHeight = 100\n" +
                           button("Sky", "csNeoSky", "False") + button("Grass", "csGrass", "True") +
                           button("Own", "csCustom", "False") + "end\n");
  auto* sky = form.Find<TGlossButton>("Sky");
  auto* grass = form.Find<TGlossButton>("Grass");
  auto* own = form.Find<TGlossButton>("Own");
  EXPECT_EQ(std::vector<TColor>(std::begin(kSchemes[csNeoSky].colors), std::end(kSchemes[csNeoSky].colors)),
            ColorsOf(*sky));
  EXPECT_FALSE(sky->Gradient());
  EXPECT_EQ(csNeoSky, sky->ColorScheme());
  for (int i = 0; i < kButtonColorCount; ++i) {
    const TColor table = kSchemes[csGrass].colors[i];
    EXPECT_EQ(table == kKeep ? 0x010100 + i : table, grass->IndexedColor(i)) << i;
    EXPECT_EQ(0x010100 + i, own->IndexedColor(i)) << i;
  }
  EXPECT_TRUE(grass->Gradient());
  EXPECT_EQ(csCustom, own->ColorScheme());
  EXPECT_FALSE(own->Gradient());
  EXPECT_FALSE(sky->Ctl3D());
  EXPECT_EQ(blGlyphTop, sky->Layout());
  EXPECT_EQ(6, sky->Spacing());
  EXPECT_FALSE(sky->TransparentGlyph());
  EXPECT_FALSE(sky->HotTrack());
  EXPECT_TRUE(sky->Cancel());
  EXPECT_TRUE(sky->Default());
  EXPECT_EQ(2, sky->ModalResult());
  EXPECT_EQ("&Save", sky->Caption());
  // A loaded button is parented to the form that read it and keeps the stored Width of 90, not the
  // default 75.
  EXPECT_EQ(&form, sky->Parent());
  EXPECT_EQ(90, sky->Width());
}
