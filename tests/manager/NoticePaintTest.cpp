#include <gtest/gtest.h>

#include <utility>

#include "controls/GlossButton.h"
#include "platform/BalloonHint.h"
#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "platform/LabeledEdit.h"
#include "tests/manager/MainWindowFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel_test {
namespace {

enum class Notice { PortFull, NoProfilePicked };

// The balloon notices of a session, read off the screen as the user sees them.
class SessionNotices : public MainWindowTest {
 protected:
  void Give(Notice notice) {
    if (notice == Notice::PortFull) {
      Type(form->LE_Port, "80808");
    } else {
      Click(form->Button_ApplyProfile);
    }
  }

  // The notice on the screen, and its outline, in the balloon's coordinates.
  void Read(platform::Bitmap& image, platform::OwnedRegion& outline) {
    ASSERT_TRUE(form->Hint->Showing());
    HWND balloon = form->Hint->WindowHandle();
    test_support::ShownImage(balloon, image);
    outline.Reset(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(balloon, outline.Get()));
  }
};

TEST_F(SessionNotices, ANoticeAfterAnotherLooksAsWhenItIsTheFirstOfTheSession) {
  // The second notice is longer than the first, then shorter.
  for (const auto& [first, second] : {std::pair{Notice::PortFull, Notice::NoProfilePicked},
                                      std::pair{Notice::NoProfilePicked, Notice::PortFull}}) {
    Open();
    Give(second);
    const std::string text = form->Hint->CurrentText();
    platform::Bitmap alone;
    platform::OwnedRegion outline;
    Read(alone, outline);
    // The capture holds the notice: the balloon's own background inside it.
    EXPECT_EQ(platform::ColorToRGB(platform::clInfoBk), alone.PixelAt(alone.Width() - 4, alone.Height() / 2));
    form.reset();
    Pump();

    Open();
    Give(first);
    const std::string before = form->Hint->CurrentText();
    Give(second);
    ASSERT_EQ(text, form->Hint->CurrentText());
    platform::Bitmap after;
    platform::OwnedRegion afterOutline;
    Read(after, afterOutline);
    EXPECT_TRUE(::EqualRgn(outline.Get(), afterOutline.Get())) << text;
    EXPECT_EQ("", test_support::PictureDifference(alone, after, outline.Get()))
        << "\"" << text << "\" after \"" << before << "\"";
    form.reset();
    Pump();
  }
}

}  // namespace
}  // namespace orvel_test
