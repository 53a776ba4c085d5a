/*
 * Lays out a form with two side bars and a balloon hint, fills the bars, hovers over one item and
 * shows the hint, then writes what the screen shows to a BMP file; it checks nothing.
 */
#include "ShellFixture.h"
#include "platform/BalloonHint.h"
#include "platform/SideBar.h"
#include "platform/Bitmap.h"
#include <fstream>

namespace {
void Save(platform::Bitmap& b, const char* path) {
  std::ofstream out(path, std::ios::binary);
  BITMAPFILEHEADER f{}; BITMAPINFOHEADER i{};
  // The type mark a BMP file starts with; the pixel rows follow the two headers directly.
  f.bfType = 0x4D42; f.bfOffBits = sizeof f + sizeof i;
  i.biSize = sizeof i; i.biWidth = b.Width(); i.biHeight = b.Height(); i.biPlanes = 1; i.biBitCount = 24;
  // Rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, rounded to 304.
  int stride = (b.Width() * 3 + 3) & ~3;
  std::vector<unsigned char> rows(stride * b.Height());
  for (int y = 0; y < b.Height(); ++y) for (int x = 0; x < b.Width(); ++x) {
    // A positive biHeight means rows are stored bottom-up, so screen row y goes to file row
    // Height-1-y.
    auto c = b.PixelAt(x, y); unsigned char* p = &rows[(b.Height() - 1 - y) * stride + x * 3];
    p[0] = (c >> 16) & 255; p[1] = (c >> 8) & 255; p[2] = c & 255; }
  out.write((char*)&f, sizeof f); out.write((char*)&i, sizeof i); out.write((char*)rows.data(), rows.size());
}
}
class ZzLook : public ShellFixture {};
TEST_F(ZzLook, Save) {
  BuildShell("  object XPBar_NICs: TJvXPBar\n    Align = alTop\n    Caption = 'Network Interfaces'\n  end\n"
             "  object XPBar_Contact: TJvXPBar\n    Align = alBottom\n    Caption = 'Contact'\n  end\n"
             "  object Hint: TJvBalloonHint\n  end\n");
  auto& bar = Get<platform::SideBar>("XPBar_NICs");
  for (const char* c : {"LAN-Verbindung", "Drahtlose Netzwerkverbindung", "VPN"}) bar.AddItem()->SetCaption(c);
  Get<platform::SideBar>("XPBar_Contact").AddItem()->SetCaption("mail@zalt.example");
  ::SendMessageA(bar.WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(40, bar.ItemRect(1).top + 5));
  auto& hint = Get<platform::BalloonHint>("Hint");
  hint.ActivateHint(form_.get(), "Profile was saved !", "Zalt Addrova", 5000);
  // Lets the hover and the hint paint before the screen is copied.
  PumpFor(300);
  platform::Bitmap all;
  RECT r; ::GetWindowRect(hint.WindowHandle(), &r);
  RECT f; ::GetWindowRect(form_->WindowHandle(), &f);
  // The copy starts at the screen's origin, so it reaches 10 pixels past whichever of the hint and
  // form ends further right or lower.
  all.SetSize(std::max(r.right, f.right) + 10, std::max(r.bottom, f.bottom) + 10);
  HDC screen = ::GetDC(nullptr);
  ::BitBlt(all.DC(), 0, 0, all.Width(), all.Height(), screen, 0, 0, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
  Save(all, "Z:\\tmp\\x\\screen.bmp");
}
