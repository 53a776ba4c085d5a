/*
 * Tests the tray popup menu built from kMenu: its stored entries, adding and deleting entries,
 * choosing one by keys, and drawing pictures and captions. The fixture sends the menu window
 * WM_MEASUREITEM and WM_DRAWITEM itself, so widths and pixels are checked without showing the
 * menu. Tests that do show it hook OnPopup, which runs once the menu is open, to post keys or
 * start a timer, and clear the hook when Popup returns.
 */
#include "platform/PopupMenu.h"

#include "ShellFixture.h"
#include "platform/Bitmap.h"
#include "platform/ImageList.h"
#include "platform/MenuItem.h"
#include "platform/PlatformError.h"
#include "tests/support/ScreenPixels.h"

using platform::ImageList;
using platform::MenuItem;
using platform::PopupMenu;

namespace {

const char kMenu[] =
    "  object PM_TrayIcon: TJvPopupMenu\n"
    "    Images = IL_Orvel\n"
    "    ShowAccelChar = False\n"
    "    Style = msXP\n"
    "    object Exit: TMenuItem\n"
    "      Caption = 'Exit'\n"
    "      ImageIndex = 0\n"
    "      OnClick = Picked\n"
    "    end\n"
    "    object N1: TMenuItem\n"
    "      Caption = '-'\n"
    "    end\n"
    "    object ZaltCORPOnline: TMenuItem\n"
    "      Caption = 'Zalt CORP. Online'\n"
    "      ImageIndex = 2\n"
    "      OnClick = Picked\n"
    "    end\n"
    "    object N2: TMenuItem\n"
    "      Caption = '-'\n"
    "    end\n"
    "  end\n"
    "  object IL_Orvel: TImageList\n"
    "    Bitmap = 'TEST_SHELL_STRIP'\n"
    "  end\n";

class PopupMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell(kMenu);
    menu_ = &Get<PopupMenu>("PM_TrayIcon");
  }

  // What the program does for profile n: an entry owned by the menu, appended.
  MenuItem* AddProfile(int n) {
    // The new entry gets the menu as its owner and is also appended with Add; picture n + 2 puts
    // profile 1 at index 3, after the stored pictures 0 and 2.
    auto* item = new MenuItem(menu_);
    item->SetCaption("Profile " + std::to_string(n));
    item->SetHint(std::to_string(n));
    item->SetImageIndex(n + 2);
    item->OnClick = form_->FindEventHandler("Picked");
    menu_->Add(item);
    return item;
  }

  // The entry's width as the menu tells the system (WM_MEASUREITEM).
  int MeasuredWidth(MenuItem* item) {
    // Fields in order: menu control type, id 0, item id 5, width and height 0 for the menu to fill
    // in, and the entry pointer as item data, as DrawEntry also passes it.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 5, 0, 0, reinterpret_cast<ULONG_PTR>(item)};
    ::SendMessageA(menu_->WindowHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return static_cast<int>(measure.itemWidth);
  }

  // The entry drawn `width` pixels wide by the menu window's own message.
  void DrawEntry(MenuItem* item, int width, platform::Bitmap& image) {
    image.SetSize(width, PopupMenu::kItemHeight);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hDC = image.DC();
    draw.rcItem = RECT{0, 0, width, PopupMenu::kItemHeight};
    draw.itemData = reinterpret_cast<ULONG_PTR>(item);
    ::SendMessageA(menu_->WindowHandle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  }

  // From the first to the last column right of `from` that holds a pixel
  // other than the top-right one of the picture.
  static int InkWidth(const platform::Bitmap& image, int from) {
    // The pixel at column Width() - 1, row 1 is the background; any other colour counts as ink.
    const platform::TColor background = image.PixelAt(image.Width() - 1, 1);
    int first = -1, last = -1;
    for (int x = from; x < image.Width(); ++x) {
      for (int y = 0; y < image.Height(); ++y) {
        if (image.PixelAt(x, y) == background) continue;
        // A column stops at its first ink pixel, because only whether a column holds ink matters;
        // gaps between ink columns still count.
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    // Example: ink only in columns 30 and 79 gives 79 - 30 + 1 = 50; no ink at all gives 0.
    return first < 0 ? 0 : last - first + 1;
  }

  // Keys the menu's own loop reads once it is open.
  void ChooseWithKeys(std::vector<WPARAM> keys) {
    // Posting from OnPopup puts the keys in the menu's own message loop, which starts only once
    // the menu is open.
    menu_->OnPopup = [this, keys](platform::Component*) {
      for (WPARAM key : keys) ::PostMessageA(menu_->WindowHandle(), WM_KEYDOWN, key, 0);
    };
    // Results are read as soon as Popup returns, which it does once the menu has closed; the hook
    // is then cleared so later Popup calls post nothing.
    menu_->Popup(10, 10);
    menu_->OnPopup = nullptr;
  }

  PopupMenu* menu_ = nullptr;
};

}  // namespace

TEST_F(PopupMenuTest, StoredEntriesComeInOrderWithTheirPicturesFromTheImageList) {
  struct Entry {
    const char* name;
    const char* caption;
    int image;
    bool separator;
  };
  const Entry entries[] = {{"Exit", "Exit", 0, false},
                           {"N1", "-", -1, true},
                           {"ZaltCORPOnline", "Zalt CORP. Online", 2, false},
                           {"N2", "-", -1, true}};
  ASSERT_EQ(4, menu_->Count());
  for (int i = 0; i < 4; ++i) {
    MenuItem* item = menu_->Item(i);
    EXPECT_EQ(entries[i].name, item->Name());
    EXPECT_EQ(entries[i].caption, item->Caption());
    EXPECT_EQ(entries[i].image, item->ImageIndex());
    EXPECT_EQ(entries[i].separator, item->IsSeparator());
    EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(i, menu_->IndexOf(item));
    EXPECT_EQ(menu_, item->Menu());
  }
  EXPECT_EQ(&Get<MenuItem>("Exit"), menu_->Item(0));
  ASSERT_EQ(&Get<ImageList>("IL_Orvel"), menu_->Images());
  // The image list holds pictures 0 to 12; the drawing test uses 13 as the first index past the
  // end.
  EXPECT_EQ(13, menu_->Images()->Count());
}

TEST_F(PopupMenuTest, DeletingAnEntryMovesTheLaterOnesUpAndKeepsTheirStates) {
  for (int n = 1; n <= 3; ++n) AddProfile(n);
  menu_->Item(6)->SetEnabled(false);  // profile 3 is the active one
  // Indices 4, 5 and 6 hold profiles 1, 2 and 3, so index 5 is profile 2; profile 3 moves up to 5
  // and stays disabled.
  menu_->Delete(2 + 3);                // profile 2
  // The program renumbers what moved up: hint p - 3, picture p - 1.
  for (int p = 5; p < menu_->Count(); ++p) {
    // Example: at p = 5 profile 3 gets hint "2" and picture 4, while profile 1 at index 4 keeps
    // "1" and 3.
    menu_->Item(p)->SetHint(std::to_string(p - 3));
    menu_->Item(p)->SetImageIndex(p - 1);
  }
  struct Entry {
    const char* caption;
    const char* hint;
    int image;
    bool enabled;
  };
  const Entry expected[] = {{"Profile 1", "1", 3, true}, {"Profile 3", "2", 4, false}};
  ASSERT_EQ(6, menu_->Count());
  for (int i = 0; i < 2; ++i) {
    const MenuItem* item = menu_->Item(4 + i);
    EXPECT_EQ(expected[i].caption, item->Caption());
    EXPECT_EQ(expected[i].hint, item->Hint());
    EXPECT_EQ(expected[i].image, item->ImageIndex());
    EXPECT_EQ(expected[i].enabled, item->Enabled());
  }
  // Six entries remain, so index 6 is past the end and must throw.
  EXPECT_THROW(menu_->Delete(6), platform::PlatformError);
}

TEST_F(PopupMenuTest, TheChosenEntryRunsItsHandlerWithItselfAsSender) {
  ChooseWithKeys({VK_DOWN, VK_RETURN});
  ASSERT_EQ(1u, picked_.size());
  EXPECT_EQ(menu_->Item(0), picked_[0]);
}

TEST_F(PopupMenuTest, ADisabledEntryCannotBeChosen) {
  menu_->Item(0)->SetEnabled(false);
  // Return does nothing on the disabled entry, so only the Escape keys close the menu and let
  // Popup return.
  ChooseWithKeys({VK_DOWN, VK_RETURN, VK_ESCAPE, VK_ESCAPE});
  EXPECT_TRUE(picked_.empty());
}

// Each picture goes into a white 16 by 16 square; changed counts pixels no longer white, coloured
// counts pixels whose three colour bytes differ, which a grey pixel never does.
TEST_F(PopupMenuTest, ImagesDrawMaskedGreyedOrNotAtAll) {
  ImageList& images = Get<ImageList>("IL_Orvel");
  auto drawn = [&images](int index, bool enabled) {
    platform::Bitmap image;
    image.SetSize(16, 16);
    image.Canvas().Brush().SetColor(platform::clWhite);
    image.Canvas().FillRect(RECT{0, 0, 16, 16});
    images.Draw(image.DC(), 0, 0, index, enabled);
    int changed = 0, coloured = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const platform::TColor c = image.PixelAt(x, y);
        if (c != platform::clWhite) ++changed;
        if ((c & 0xFF) != ((c >> 8) & 0xFF) || (c & 0xFF) != ((c >> 16) & 0xFF)) ++coloured;
      }
    }
    return std::make_pair(changed, coloured);
  };
  // Exit's picture drawn enabled must change some but not all of the 256 pixels.
  const auto exitPicture = drawn(0, true);
  EXPECT_GT(exitPicture.first, 0);
  EXPECT_LT(exitPicture.first, 256);  // magenta stays transparent
  // Picture 2 drawn disabled must paint something, yet all of it in greys.
  const auto greyed = drawn(2, false);
  EXPECT_GT(greyed.first, 0);
  EXPECT_EQ(0, greyed.second);
  // Index 13 equals the list's count and -1 is no picture; both must leave the square untouched
  // instead of failing.
  EXPECT_EQ(0, drawn(13, true).first);  // profiles 11 and up show no picture
  EXPECT_EQ(0, drawn(-1, true).first);
}

TEST_F(PopupMenuTest, AnEntryTakenByAnotherMenuLeavesTheFirst) {
  PopupMenu other(nullptr);
  MenuItem* exit = menu_->Item(0);
  other.Add(exit);
  EXPECT_EQ(3, menu_->Count());
  EXPECT_EQ(-1, menu_->IndexOf(exit));
  EXPECT_EQ(&other, exit->Menu());
  // exit is used after Remove, so Remove must leave the entry alive, with no menu.
  other.Remove(exit);
  EXPECT_EQ(nullptr, exit->Menu());
}

TEST_F(PopupMenuTest, AnAmpersandInACaptionIsShownAsTypedOrMarksTheAcceleratorAsTheMenuSays) {
  EXPECT_FALSE(menu_->ShowAccelChar());  // as the description says
  EXPECT_TRUE(PopupMenu(nullptr).ShowAccelChar());
  platform::Font font;
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  // The system menu font is used so the literal measurements below match the menu's own text.
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  font.SetName(metrics.lfMenuFont.lfFaceName);
  font.SetHeight(metrics.lfMenuFont.lfHeight);
  auto literalWidth = [&font](const std::string& text) {
    platform::Bitmap scratch;
    scratch.SetSize(1, 1);
    scratch.Canvas().Font().Assign(font);
    RECT r{0, 0, 0, 0};
    scratch.Canvas().DrawText(text, r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    return static_cast<int>(r.right);
  };
  // The letters drawn plainly in the menu's font, as wide as their ink.
  auto literalInk = [&font](const std::string& text) {
    platform::Bitmap scratch;
    scratch.SetSize(300, PopupMenu::kItemHeight);
    scratch.Canvas().Brush().SetColor(platform::clWhite);
    scratch.Canvas().FillRect(RECT{0, 0, 300, PopupMenu::kItemHeight});
    scratch.Canvas().Font().Assign(font);
    RECT r{0, 0, 300, PopupMenu::kItemHeight};
    scratch.Canvas().DrawText(text, r, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    return InkWidth(scratch, 0);
  };
  MenuItem* item = AddProfile(1);
  auto measured = [this, item](const std::string& caption) {
    item->SetCaption(caption);
    return MeasuredWidth(item);
  };
  struct Case {
    bool showAccelChar;
    const char* caption;
    const char* shown;  // what the entry shows, as letters
  };
  // With accelerators off every ampersand shows; with them on a single one disappears and a
  // doubled one shows as one. Example: "R&D" shows as "RD" on and "R&D" off.
  const Case cases[] = {{false, "Dhcp & Co - LAN", "Dhcp & Co - LAN"},
                        {false, "R&D", "R&D"},
                        {false, "A&&B &", "A&&B &"},
                        {true, "&File", "File"},
                        {true, "R&D", "RD"},
                        {true, "A&&B", "A&B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + std::string(c.showAccelChar ? " as accelerator" : " as typed"));
    menu_->SetShowAccelChar(c.showAccelChar);
    // An empty caption measures everything but the text, so subtracting it leaves the caption's
    // own width.
    const int frame = measured("");
    const int expected = literalWidth(c.shown);
    EXPECT_EQ(expected, measured(c.caption) - frame);
    platform::Bitmap image;
    // Ink is counted from kGutterWidth so the picture gutter is not taken for letters.
    DrawEntry(item, 300, image);
    // An accelerator's underline may reach a pixel past its letter.
    EXPECT_NEAR(literalInk(c.shown), InkWidth(image, PopupMenu::kGutterWidth), 2);
  }
}

namespace {

RECT shownMenu{0, 0, 0, 0};

// Runs in the menu's own loop: where the menu is, then the menu closed.
void CALLBACK ReadShownMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  // The timer is killed first so the callback runs once; a missing or hidden menu leaves shownMenu
  // empty, and EndMenu closes the menu so Popup returns.
  HWND popup = ::FindWindowA("#32768", nullptr);
  if (popup && ::IsWindowVisible(popup)) ::GetWindowRect(popup, &shownMenu);
  ::EndMenu();
}

}  // namespace

TEST_F(PopupMenuTest, ALongEntryEndsInAnEllipsisAndTheMenuStaysOnTheScreen) {
  std::string name;
  while (name.size() < 146) name += "Conference room West wing " + std::to_string(name.size()) + " ";
  // Pieces are added until at least 146 characters exist, then cut to 140 and ended with " - LAN",
  // exactly 146.
  name = name.substr(0, 140) + " - LAN";
  ASSERT_EQ(146u, name.size());
  MenuItem* item = AddProfile(1);
  item->SetCaption(name);

  // Shown from the corner of the screen where the tray is.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT& work = monitor.rcWork;
  shownMenu = RECT{0, 0, 0, 0};
  menu_->OnPopup = [](platform::Component*) { ::SetTimer(nullptr, 0, 200, ReadShownMenu); };
  // The bottom-right pixel of the work area is where a tray menu opens; the timer set in OnPopup
  // reads the menu's rectangle and closes it.
  menu_->Popup(work.right - 1, work.bottom - 1);
  menu_->OnPopup = nullptr;
  ASSERT_FALSE(::IsRectEmpty(&shownMenu)) << "the menu was not found on the screen";
  RECT inside;
  ::IntersectRect(&inside, &shownMenu, &work);
  // The menu lies wholly in the work area exactly when its intersection with it equals the menu's
  // own rectangle.
  EXPECT_TRUE(::EqualRect(&inside, &shownMenu)) << shownMenu.left << "," << shownMenu.top << " " << shownMenu.right
                                                << "," << shownMenu.bottom;
  EXPECT_LE(shownMenu.right - shownMenu.left, (work.right - work.left) / 2);

  // The entry shows the start of the name and three dots where its room ends:
  // drawn as the shortest start of the name followed by "..." is drawn.
  const int width = MeasuredWidth(item);
  EXPECT_LE(width, (work.right - work.left) / 3);
  platform::Bitmap whole, cut, bare;
  DrawEntry(item, width, whole);
  // Finds the shortest prefix that, followed by "...", draws pixel for pixel like the full
  // caption; kept stops at the first match.
  size_t kept = 1;
  for (; kept < name.size(); ++kept) {
    item->SetCaption(name.substr(0, kept) + "...");
    DrawEntry(item, width, cut);
    if (test_support::PictureDifference(whole, cut).empty()) break;
  }
  ASSERT_LT(kept, name.size()) << "the entry is drawn as no start of its name with an ellipsis";
  // The same prefix without the dots must draw differently, so the dots really show.
  item->SetCaption(name.substr(0, kept));
  DrawEntry(item, width, bare);
  EXPECT_NE("", test_support::PictureDifference(whole, bare)) << "the ellipsis does not show";
}
