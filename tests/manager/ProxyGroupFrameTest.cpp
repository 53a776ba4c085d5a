#include <gtest/gtest.h>

#include "controls/EtchedGroupBox.h"
#include "platform/Bitmap.h"
#include "platform/CheckBox.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel_test {
namespace {

// The etched frame of the proxy group is four one-pixel columns on its right
// side, each of one colour from top to bottom; no control inside may cover
// them, the check box below the port least of all.
TEST_F(MainWindowTest, TheProxyGroupFrameIsWholeOnTheScreenBesideTheKillBrowsersCheckBox) {
  orvel::TForm1& w = Open();
  HWND group = w.SGB_UseProxy->WindowHandle();
  platform::Bitmap shown;
  test_support::ShownImage(group, shown);
  const RECT box = w.CB_KillBrowsers->BoundsRect();
  ASSERT_GT(box.bottom, box.top);
  for (int inset = 1; inset <= 4; ++inset) {
    const int x = shown.Width() - inset;
    // Rows above the check box, where nothing lies over the frame.
    const auto expected = shown.PixelAt(x, box.top - 4);
    for (int y = box.top; y < box.bottom; ++y) {
      EXPECT_EQ(expected, shown.PixelAt(x, y)) << "column " << x << ", row " << y;
    }
  }
}

}  // namespace
}  // namespace orvel_test
