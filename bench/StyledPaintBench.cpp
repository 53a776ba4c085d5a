// Paints a gradient gloss button and a captioned etched group box many times
// through their windows, as the screen gets them, and prints the time per
// paint and the live GDI objects before and after.
#include <windows.h>

#include <cstdio>

#include "controls/EtchedGroupBox.h"
#include "controls/GlossButton.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/GdiObject.h"

namespace {

constexpr int kPaints = 10000;

template <typename Paint>
void Measure(const char* what, Paint paint) {
  paint();  // the first paint makes the fonts and window DC caches
  const int before = platform::LiveGdiObjects();
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < kPaints; ++i) paint();
  ::QueryPerformanceCounter(&end);
  const double micros = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart) / kPaints;
  std::printf("%-28s %8.1f us per paint   live GDI objects before %d, after %d\n", what, micros, before,
              platform::LiveGdiObjects());
}

}  // namespace

int main() {
  platform::Form form;
  form.SetClientSize(400, 200);
  form.Show();

  auto* button = new controls::TGlossButton(&form);
  button->SetParent(&form);
  button->SetBounds(8, 8, 75, 25);
  button->SetCaption("&Save");

  auto* box = new controls::TEtchedGroupBox(&form);
  box->SetBounds(100, 8, 240, 103);
  box->SetCaption("Use the following IP address");
  platform::Application::Instance().ProcessMessages();

  std::printf("%d paints each\n", kPaints);
  Measure("gloss button 75 x 25", [&] { button->PaintNow(); });
  Measure("etched group box 240 x 103", [&] { box->PaintNow(); });
  // For comparison: composing into a new bitmap each time, as PaintTo allows;
  // Wine makes first touches of new memory expensive.
  Measure("gloss button, new bitmap", [&] {
    platform::Bitmap image;
    button->PaintTo(image);
  });
  Measure("group box, new bitmap", [&] {
    platform::Bitmap image;
    box->PaintTo(image);
  });
  return 0;
}
