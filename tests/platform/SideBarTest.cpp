/*
 * Tests the collapsible side bar. It covers adding and deleting items with their indexes
 * renumbered, clicks sent to the item's handler, and folding by a header click while the
 * bottom-aligned bar keeps to the form's bottom edge. It also covers per-item tooltips that depend
 * on ShowHint, and GDI object balance while painting. The fixture loads two bars from kBars: the
 * top one empty with hints on, and the bottom one collapsed with two stored items wired to
 * "Picked". ExpandedHeight and CollapsedHeight add up the bar's own layout constants, so every
 * height check uses them.
 */
#include "platform/SideBar.h"

#include <commctrl.h>

#include "ShellFixture.h"
#include "platform/Bitmap.h"
#include "platform/GdiObject.h"
#include "platform/PlatformError.h"

using platform::SideBar;
using platform::SideBarItem;

namespace {

const char kBars[] =
    "  object XPBar_NICs: TJvXPBar\n"
    "    Align = alTop\n"
    "    Caption = 'Network Interfaces'\n"
    "    ShowHint = True\n"
    "  end\n"
    "  object XPBar_Contact: TJvXPBar\n"
    "    Align = alBottom\n"
    "    Caption = 'Contact'\n"
    "    Collapsed = True\n"
    "    ShowHint = False\n"
    "    Items = <\n"
    "      item\n"
    "        Caption = 'mail@zalt.example'\n"
    "        Hint = 'mail@zalt.example'\n"
    "        OnClick = Picked\n"
    "      end\n"
    "      item\n"
    "        Caption = 'www.zalt.example'\n"
    "        Hint = 'Visit Zalt CORP. ONLINE'\n"
    "        OnClick = Picked\n"
    "      end>\n"
    "  end\n";

// Margin, header, padding above and below the body, then one row per item; for 3 items that is
// kMargin + kHeaderHeight + 2 * kBodyPadding + 3 * kItemHeight.
int ExpandedHeight(int items) {
  return SideBar::kMargin + SideBar::kHeaderHeight + 2 * SideBar::kBodyPadding + items * SideBar::kItemHeight;
}

// A folded bar keeps only its margin and header, with no body padding.
int CollapsedHeight() { return SideBar::kMargin + SideBar::kHeaderHeight; }

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class SideBarTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    BuildShell(kBars);
    nics_ = &Get<SideBar>("XPBar_NICs");
    contact_ = &Get<SideBar>("XPBar_Contact");
  }

  // Clicks the centre of the row the bar itself reports for the index, so the test follows the
  // bar's layout rather than fixed pixels.
  void ClickItem(SideBar& bar, int index) {
    const POINT p = Middle(bar.ItemRect(index));
    ClickAt(bar.WindowHandle(), p.x, p.y);
  }

  void ClickHeader(SideBar& bar) {
    const POINT p = Middle(bar.HeaderRect());
    ClickAt(bar.WindowHandle(), p.x, p.y);
  }

  SideBar* nics_ = nullptr;
  SideBar* contact_ = nullptr;
};

}  // namespace

TEST_F(SideBarTest, AddedItemsAreAppendedAndDeletingMovesTheLaterOnesUp) {
  for (const char* caption : {"LAN", "WLAN", "VPN", "Bluetooth"}) {
    SideBarItem* item = nics_->AddItem();
    item->SetCaption(caption);
    item->SetHint(caption);
    // Items added in code get the same handler a description binds by name, so a click on them is
    // recorded in picked_.
    item->OnClick = form_->FindEventHandler("Picked");
    EXPECT_EQ(nics_->ItemCount() - 1, item->Index());
  }
  // Taken before the delete, so the later click can check that the same object moved from index 2
  // to index 1.
  SideBarItem* vpn = nics_->Item(2);
  nics_->DeleteItem(1);

  const char* expected[] = {"LAN", "VPN", "Bluetooth"};
  ASSERT_EQ(3, nics_->ItemCount());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i], nics_->Item(i)->Caption());
    EXPECT_EQ(i, nics_->Item(i)->Index());
  }
  EXPECT_EQ(ExpandedHeight(3), nics_->Height());
  EXPECT_EQ(ExpandedHeight(3), nics_->ClientRect().bottom);

  // Row 1 now holds the former third item; the click must reach it and report the renumbered
  // index.
  ClickItem(*nics_, 1);
  ASSERT_EQ(1u, picked_.size());
  EXPECT_EQ(vpn, picked_[0]);
  EXPECT_EQ(1, static_cast<SideBarItem*>(picked_[0])->Index());
  // After the delete, 3 equals the count, one past the last row, so it is out of range.
  EXPECT_THROW(nics_->DeleteItem(3), platform::PlatformError);
}

TEST_F(SideBarTest, AnItemDeletedDirectlyLeavesItsBar) {
  nics_->AddItem()->SetCaption("a");
  SideBarItem* b = nics_->AddItem();
  nics_->AddItem()->SetCaption("c");
  // Destroying an item directly must unlink it from its bar and renumber the rest, as DeleteItem
  // does.
  delete b;
  ASSERT_EQ(2, nics_->ItemCount());
  EXPECT_EQ("c", nics_->Item(1)->Caption());
  EXPECT_EQ(1, nics_->Item(1)->Index());
}

TEST_F(SideBarTest, StoredItemsAndAClickOfAnItemDeliverTheItem) {
  ASSERT_EQ(2, contact_->ItemCount());
  EXPECT_EQ("mail@zalt.example", contact_->Item(0)->Caption());
  EXPECT_EQ("Visit Zalt CORP. ONLINE", contact_->Item(1)->Hint());
  // The contact bar loads collapsed, so its header is clicked first to open rows that can be hit.
  ClickHeader(*contact_);
  ClickItem(*contact_, 1);
  // The clicks go in reverse order to show that each click delivers its own item.
  ClickItem(*contact_, 0);
  ASSERT_EQ(2u, picked_.size());
  EXPECT_EQ(contact_->Item(1), picked_[0]);
  EXPECT_EQ(contact_->Item(0), picked_[1]);
}

TEST_F(SideBarTest, AHeaderClickFoldsAndUnfoldsAndTheBottomBarStaysOnTheBottomEdge) {
  const int clientHeight = form_->ClientRect().bottom;
  struct Case {
    bool collapsed;
    int height;
  };
  // The bar starts collapsed, and the header click at the end of each pass toggles it, so the
  // states run folded, unfolded, folded.
  const Case cases[] = {{true, CollapsedHeight()}, {false, ExpandedHeight(2)}, {true, CollapsedHeight()}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.collapsed, contact_->Collapsed());
    EXPECT_EQ(c.height, contact_->Height());
    // Bottom alignment keeps the bar's bottom on the client bottom, so in every state its top is
    // clientHeight minus its height.
    EXPECT_EQ(clientHeight - c.height, contact_->Top());
    RECT onScreen;
    ::GetWindowRect(contact_->WindowHandle(), &onScreen);
    // Checks that the real window was resized, not only the stored height.
    EXPECT_EQ(c.height, onScreen.bottom - onScreen.top);
    ClickHeader(*contact_);
  }
  EXPECT_EQ(0, nics_->Top());
  EXPECT_EQ(400, contact_->Width());
}

TEST_F(SideBarTest, ACollapsedBarHasNoItemRowsToClick) {
  const int before = contact_->ItemCount();
  // A point just below the header, where the first row would lie if the bar were open; the
  // collapsed bar must ignore it.
  ClickAt(contact_->WindowHandle(), 40, CollapsedHeight() + 10);
  EXPECT_TRUE(picked_.empty());
  EXPECT_EQ(before, contact_->ItemCount());
  EXPECT_TRUE(contact_->Collapsed());
}

TEST_F(SideBarTest, ItemHintsBecomeTooltipsOnlyWhenTheBarShowsHints) {
  nics_->AddItem()->SetHint("LAN");
  nics_->AddItem()->SetHint("WLAN");
  // Opens the contact bar so its two stored items have rows; it still gets no tools because its
  // ShowHint is False.
  ClickHeader(*contact_);
  auto toolCount = [](SideBar& bar) {
    return static_cast<int>(::SendMessageA(bar.HintWindow(), TTM_GETTOOLCOUNT, 0, 0));
  };
  ASSERT_NE(nullptr, nics_->HintWindow());
  EXPECT_EQ(2, toolCount(*nics_));
  EXPECT_EQ(0, toolCount(*contact_));
  // Deleting an item must also remove its tool.
  nics_->DeleteItem(0);
  EXPECT_EQ(1, toolCount(*nics_));
}

TEST_F(SideBarTest, PaintingLeavesNoGdiObjectsBehind) {
  nics_->AddItem()->SetCaption("LAN");
  platform::Bitmap image;
  nics_->PaintTo(image);
  // The baseline is taken after one paint, so objects made on the first paint and then kept are
  // not counted as growth.
  const int before = platform::LiveGdiObjects();
  for (int i = 0; i < 200; ++i) nics_->PaintTo(image);
  EXPECT_EQ(before, platform::LiveGdiObjects());
  // The header is drawn, and the body below it in the bar's blue.
  EXPECT_EQ(platform::RGBColor(214, 223, 247), image.PixelAt(6, ExpandedHeight(1) - 3));
}

TEST_F(SideBarTest, ManyItemsLoadInLinearTimeEachWithItsOwnTooltip) {
  constexpr int kItems = 2000;
  const DWORD start = ::GetTickCount();
  for (int i = 0; i < kItems; ++i) {
    SideBarItem* item = nics_->AddItem();
    item->SetCaption("Connection " + std::to_string(i));
    item->SetHint("Connection " + std::to_string(i));
  }
  const DWORD elapsed = ::GetTickCount() - start;
  // About a millisecond an item here; one full tooltip rebuild per item took minutes.
  EXPECT_LT(elapsed, 8000u);
  ASSERT_EQ(kItems, static_cast<int>(::SendMessageA(nics_->HintWindow(), TTM_GETTOOLCOUNT, 0, 0)));
  // Checks the first, middle and last item. Each tool is found by the bar window with the item
  // index as its id, and its rect must match that row.
  for (int i : {0, kItems / 2, kItems - 1}) {
    char text[80] = {};
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = nics_->WindowHandle();
    info.uId = static_cast<UINT_PTR>(i);
    info.lpszText = text;
    ::SendMessageA(nics_->HintWindow(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ("Connection " + std::to_string(i), std::string(text));
    ASSERT_TRUE(::SendMessageA(nics_->HintWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    const RECT row = nics_->ItemRect(i);
    EXPECT_TRUE(::EqualRect(&row, &info.rect)) << i;
  }
}
