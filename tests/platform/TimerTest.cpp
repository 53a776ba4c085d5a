/*
 * Checks that an enabled timer loaded from a description fires OnTimer, with itself as sender, on
 * the thread that pumps the form's messages. Disabling it stops the ticks and keeps its Interval.
 */
#include "platform/Timer.h"

#include "ShellFixture.h"

class TimerTest : public ShellFixture {};

TEST_F(TimerTest, TicksOnTheUserInterfaceThreadWhileEnabled) {
  BuildShell(
      "  object Timer1: TTimer\n"
      "    Interval = 10\n"
      "    OnTimer = Picked\n"
      "  end\n");
  auto& timer = Get<platform::Timer>("Timer1");
  const DWORD thread = ::GetCurrentThreadId();
  DWORD tickThread = 0;
  int ticks = 0;
  timer.OnTimer = [&](platform::Component* sender) {
    EXPECT_EQ(&timer, sender);
    tickThread = ::GetCurrentThreadId();
    ++ticks;
  };
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }, 2000));
  EXPECT_EQ(thread, tickThread);
  timer.SetEnabled(false);
  const int stopped = ticks;
  PumpFor(60);
  EXPECT_EQ(stopped, ticks);
  EXPECT_EQ(10u, timer.Interval());
}
