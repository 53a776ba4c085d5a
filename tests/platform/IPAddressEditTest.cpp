/*
 * Tests the IP address control on a real form: how its text is parsed and shown, how numbers typed
 * into its four child edit fields read back, and how the dots between the fields are painted.
 * FieldsShown reads the fields a control window holds, while DotPixels and Between check that the
 * gaps between fields hold only the system text colour and its blends with the background,
 * whatever colours the device context held beforehand. kEdit describes two controls, one starting
 * at zeros and one at 10.1.2.3.
 */
#include "platform/IPAddressEdit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FormFixture.h"

using platform::IPAddressEdit;
using platform::TColor;

namespace {

class IPAddressEditTest : public FormFixture {};

const char kEdit[] =
    "  object IPA_IP: TJvIPAddress\n    Left = 10\n    Top = 10\n    Width = 150\n    Height = 21\n"
    "    Text = '0.0.0.0'\n  end\n"
    "  object IPA_GW: TJvIPAddress\n    Left = 10\n    Top = 40\n    Text = '10.1.2.3'\n  end\n";

// The four numbers the control's fields show, joined by dots.
std::string FieldsShown(HWND control) {
  std::string shown;
  // The fields are taken in the order FindWindowEx returns them, which the expected texts need to
  // match the order the address shows.
  for (HWND field = ::FindWindowExA(control, nullptr, "Edit", nullptr); field;
       field = ::FindWindowExA(control, field, "Edit", nullptr)) {
    char text[8] = {};
    ::GetWindowTextA(field, text, sizeof text);
    shown += (shown.empty() ? "" : ".") + std::string(text);
  }
  return shown;
}

TEST_F(IPAddressEditTest, ShowsTheDottedAddressUpToTheFirstZeroCharacterAndOtherwiseZeros) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* shown;
  };
  // Only exactly four dot-separated decimal numbers from 0 to 255, of at most three digits and
  // with nothing else, are shown; anything else shows zeros. Text after the first NUL is ignored,
  // so a leading NUL gives zeros and a second address after one is dropped.
  const Case cases[] = {
      {"", "0.0.0.0"},
      {"10.0.0.5\0"s + "10.0.0.6\0"s, "10.0.0.5"},
      {"1.2.3", "0.0.0.0"},
      {"256.1.1.1", "0.0.0.0"},
      {"192.168.0.1", "192.168.0.1"},
      {"255.255.255.0", "255.255.255.0"},
      {"\0"s + "1.2.3.4", "0.0.0.0"},
      {"1.2.3.4.5", "0.0.0.0"},
      {"1..3.4", "0.0.0.0"},
      {"a.b.c.d", "0.0.0.0"},
      {"1.2.3.4 ", "0.0.0.0"},
      {"1.2.3.0004", "0.0.0.0"},
  };
  Build(kEdit);
  IPAddressEdit& edit = Get<IPAddressEdit>("IPA_IP");
  // A control with no window must parse the same way, since its text is kept in a field.
  IPAddressEdit loose(nullptr);  // no window: the text lives in its field
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    // Setting another address first means a case that expects zeros cannot pass on a value left by
    // the case before.
    edit.SetText("9.9.9.9");
    edit.SetText(c.text);
    EXPECT_EQ(edit.Text(), c.shown);
    EXPECT_EQ(FieldsShown(edit.WindowHandle()), c.shown);
    loose.SetText(c.text);
    EXPECT_EQ(loose.Text(), c.shown);
  }
}

TEST_F(IPAddressEditTest, TheDescriptionsTextIsShownAndTypedNumbersAreReadBack) {
  Build(kEdit);
  IPAddressEdit& gateway = Get<IPAddressEdit>("IPA_GW");
  EXPECT_EQ(gateway.Text(), "10.1.2.3");
  EXPECT_EQ(FieldsShown(gateway.WindowHandle()), "10.1.2.3");

  IPAddressEdit& edit = Get<IPAddressEdit>("IPA_IP");
  EXPECT_EQ(edit.Text(), "0.0.0.0");
  edit.SetText("192.168.0.1");
  HWND first = ::FindWindowExA(edit.WindowHandle(), nullptr, "Edit", nullptr);
  ASSERT_NE(first, nullptr);
  ::SetFocus(first);
  ::SendMessageA(first, EM_SETSEL, 0, -1);
  // With the whole first field selected, typing "10" replaces 192; Pump lets the field's messages
  // reach the control before Text is read.
  Type(first, "10");
  Pump();
  EXPECT_EQ(edit.Text(), "10.168.0.1");

  // A field the user empties reads as 0: the text keeps four numbers.
  for (HWND field = first; field; field = ::FindWindowExA(edit.WindowHandle(), field, "Edit", nullptr)) {
    ::SetWindowTextA(field, "");
  }
  EXPECT_EQ(edit.Text(), "0.0.0.0");
}

}  // namespace

// True when a colour lies on the way from one colour to the other, as the
// smoothed edge of a text does.
bool Between(TColor pixel, TColor from, TColor to) {
  // A share below zero means no channel has fixed the mix yet. Each channel must lie between its
  // two ends, and channels whose ends differ must agree on their share within 0.1: from black to
  // white, (128, 128, 128) gives about 0.5 in each and passes, while (128, 0, 128) gives 0.5, 0
  // and 0.5 and fails.
  double share = -1;
  for (int shift : {0, 8, 16}) {
    const int p = (pixel >> shift) & 0xFF, a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    if (p < std::min(a, b) || p > std::max(a, b)) return false;
    if (a == b) continue;
    const double s = static_cast<double>(p - a) / (b - a);
    if (share >= 0 && std::abs(s - share) > 0.1) return false;
    share = s;
  }
  return true;
}

// Returning TRUE keeps the enumeration going over every child.
BOOL CALLBACK CollectWindow(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

// The pixels between the four fields, where the control draws its dots.
std::vector<TColor> DotPixels(HWND edit, const platform::Bitmap& image) {
  std::vector<HWND> fields;
  ::EnumChildWindows(edit, CollectWindow, reinterpret_cast<LPARAM>(&fields));
  std::vector<RECT> rects;
  for (HWND field : fields) {
    RECT r;
    ::GetWindowRect(field, &r);
    ::MapWindowPoints(nullptr, edit, reinterpret_cast<POINT*>(&r), 2);
    rects.push_back(r);
  }
  std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
  std::vector<TColor> pixels;
  // For four fields there are three gaps; each gap runs from one field's right edge to the next
  // field's left, over the rows of the left field.
  for (size_t i = 0; i + 1 < rects.size(); ++i) {
    for (int x = rects[i].right; x < rects[i + 1].left; ++x) {
      for (int y = rects[i].top; y < rects[i].bottom; ++y) pixels.push_back(image.PixelAt(x, y));
    }
  }
  return pixels;
}

TEST_F(IPAddressEditTest, TheDotsAreDrawnInTheSystemTextColourWhateverTheDeviceContextHeld) {
  Build(kEdit);
  auto& edit = Get<platform::IPAddressEdit>("IPA_IP");
  struct Case {
    bool enabled;
    int text, background;
  };
  // Enabled, the dots should use the window text colour on the window colour; disabled, the grey
  // text colour on the button face.
  for (const Case& c : {Case{true, COLOR_WINDOWTEXT, COLOR_WINDOW}, Case{false, COLOR_GRAYTEXT, COLOR_BTNFACE}}) {
    SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
    edit.SetEnabled(c.enabled);
    // A paint into a given device context, as a parent's double buffer asks
    // for it, and a print; each time the context holds another colour.
    for (UINT message : {static_cast<UINT>(WM_PAINT), static_cast<UINT>(WM_PRINTCLIENT)}) {
      // Each colour is set as both the context's text and background colour, so dots drawn with
      // the context's own colours would fail the Between check.
      for (COLORREF leftOver : {RGB(255, 0, 255), RGB(255, 255, 0), RGB(0, 160, 0)}) {
        platform::Bitmap image;
        image.SetSize(edit.Width(), edit.Height());
        ::SetTextColor(image.DC(), leftOver);
        ::SetBkColor(image.DC(), leftOver);
        ::SendMessageA(edit.WindowHandle(), message, reinterpret_cast<WPARAM>(image.DC()),
                       message == WM_PRINTCLIENT ? PRF_CLIENT : 0);
        const std::vector<TColor> dots = DotPixels(edit.WindowHandle(), image);
        ASSERT_FALSE(dots.empty());
        const auto text = static_cast<TColor>(::GetSysColor(c.text));
        const auto background = static_cast<TColor>(::GetSysColor(c.background));
        int ink = 0, other = 0;
        for (TColor pixel : dots) {
          if (pixel == text) {
            ++ink;
          } else if (!Between(pixel, text, background)) {
            ++other;  // smoothed edges mix the two colours, nothing else
          }
        }
        // At least one pixel in the pure text colour, so the dots are really drawn and not just
        // blended away.
        EXPECT_GT(ink, 0);
        EXPECT_EQ(0, other);
      }
    }
  }
}
