/*
 * Checks that an AnimTitle drives the form's caption in a repeating cycle. The cycle types the
 * title one character per step, blinks it between empty and whole, then takes it away one
 * character at a time. The first two tests call Step by hand with the component disabled. The last
 * test lets the component's own timer run, and checks that it overwrites a caption the program set
 * and stops once disabled.
 */
#include "platform/AnimTitle.h"

#include "ShellFixture.h"

using platform::AnimTitle;

class AnimTitleTest : public ShellFixture {};

TEST_F(AnimTitleTest, TypesBlinksAndTakesAwayTheTitleOneStepAtATime) {
  BuildShell(
      "  object JvAnimTitle1: TJvAnimTitle\n"
      "    Title = 'Abc'\n"
      "    Blink = 2\n"
      "    Enabled = False\n"
      "  end\n");
  AnimTitle& title = Get<AnimTitle>("JvAnimTitle1");
  // With Title 'Abc' and Blink 2, one cycle is ten steps: three typing steps, four blinking steps
  // (2 × Blink, alternating blank and whole), then three steps taking it away down to empty. The
  // second row is the same cycle again, which shows that it starts over.
  const char* expected[] = {"A", "Ab", "Abc", "", "Abc", "", "Abc", "Ab", "A", "",
                            "A", "Ab", "Abc", "", "Abc", "", "Abc", "Ab", "A", ""};
  for (const char* caption : expected) {
    title.Step();
    EXPECT_EQ(caption, form_->Caption());
    // The native window text is checked as well, so the caption must reach the window and not only
    // be stored.
    char shown[16] = {};
    ::GetWindowTextA(form_->WindowHandle(), shown, sizeof shown);
    EXPECT_STREQ(caption, shown);
  }
}

TEST_F(AnimTitleTest, DefaultsToFiftyMillisecondsAndFiveBlinks) {
  BuildShell(
      "  object JvAnimTitle1: TJvAnimTitle\n"
      "    Title = 'Zalt Addrova'\n"
      "    Enabled = False\n"
      "  end\n");
  AnimTitle& title = Get<AnimTitle>("JvAnimTitle1");
  EXPECT_EQ(50u, title.Delay());
  EXPECT_EQ(5, title.Blink());
  std::vector<std::string> captions;
  // For the 12-character title this is 12 typing steps, then 10 blink steps (2 × 5), then 12 steps
  // taking it away, then one more that begins the next cycle with "Z".
  for (int i = 0; i < 12 + 10 + 12 + 1; ++i) {
    title.Step();
    captions.push_back(form_->Caption());
  }
  EXPECT_EQ("Zalt Addrova", captions[11]);
  int blanks = 0, whole = 0;
  // The blink steps are only counted, so their order is left open as long as there are five blank
  // captions and five whole ones.
  for (int i = 12; i < 22; ++i) (captions[i].empty() ? blanks : whole) += 1;
  EXPECT_EQ(5, blanks);
  EXPECT_EQ(5, whole);
  EXPECT_EQ("Zalt Addrov", captions[22]);
  EXPECT_EQ("", captions[33]);
  EXPECT_EQ("Z", captions[34]);
}

TEST_F(AnimTitleTest, RunsOnItsOwnTimerAndOverwritesACaptionTheProgramSet) {
  BuildShell(
      "  object JvAnimTitle1: TJvAnimTitle\n"
      "    Title = 'Zalt Addrova'\n"
      "    Delay = 10\n"
      "  end\n");
  form_->SetCaption("Home is activated !");
  ASSERT_TRUE(PumpUntil([this] { return form_->Caption() != "Home is activated !"; }, 2000));
  Get<AnimTitle>("JvAnimTitle1").SetEnabled(false);
  const std::string stopped = form_->Caption();
  PumpFor(60);
  EXPECT_EQ(stopped, form_->Caption());
}
