/*
 * Loads a form that names each standard control class in a description. It checks that every
 * listed windowed control gets a visible window, and that repeated full repaints leave the live
 * GDI object count unchanged. A second description puts a label inside an image, and building it
 * must throw PlatformError.
 */
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/GdiObject.h"
#include "platform/IPAddressEdit.h"
#include "platform/Image.h"
#include "platform/LabeledEdit.h"
#include "platform/Panel.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"

#include "FormFixture.h"

namespace {

class StandardClassesTest : public FormFixture {};

const char kLabelInsideImage[] =
    "  object Image1: TImage\n    Align = alTop\n    Height = 117\n    Picture = 'TEST_BANNER'\n"
    "    object Nothing: TLabel\n    end\n  end\n";

const char kWindow[] =
    "  object Image1: TImage\n    Align = alTop\n    Height = 117\n    Picture = 'TEST_BANNER'\n  end\n"
    "  object L_PCName: TLabel\n    Left = 390\n    Top = 5\n    Alignment = taRightJustify\n"
    "    Transparent = True\n    Caption = 'Computer Name: X'\n    Font.Color = clWhite\n  end\n"
    "  object Panel_Right: TPanel\n    Left = 0\n    Top = 117\n    Width = 400\n    Height = 160\n"
    "    object LE_NIC: TLabeledEdit\n      Left = 60\n      Top = 10\n      ReadOnly = True\n"
    "      Color = clBtnFace\n      EditLabel.Caption = 'NIC:'\n    end\n"
    "    object E: TEdit\n      Left = 60\n      Top = 40\n    end\n"
    "    object CB_UseIP: TJvCheckBox\n      Left = 10\n      Top = 70\n      Caption = 'Use IP'\n    end\n"
    "    object CB_Other: TCheckBox\n      Left = 10\n      Top = 90\n      Caption = 'Other'\n    end\n"
    "    object IPA_IP: TJvIPAddress\n      Left = 200\n      Top = 10\n      Text = '0.0.0.0'\n    end\n"
    "    object JvSwitch1: TJvSwitch\n      Left = 200\n      Top = 40\n      GlyphOn = 'TEST_SWITCH_ON'\n"
    "      GlyphOff = 'TEST_SWITCH_OFF'\n    end\n  end\n"
    "  object StatusBar1: TStatusBar\n    Panels = <\n      item\n        Width = 182\n      end>\n"
    "    SizeGrip = False\n  end\n";

TEST_F(StandardClassesTest, DescriptionsNameEveryStandardClassAndPaintingLeavesNoGdiObjectBehind) {
  Build(kWindow);
  EXPECT_NE(form_->FindComponent("CB_Other"), nullptr);
  // Image1 and L_PCName are not listed; each listed name must cast to WinControl and own a visible
  // window.
  for (const char* name : {"LE_NIC", "E", "CB_UseIP", "CB_Other", "IPA_IP", "JvSwitch1", "StatusBar1"}) {
    SCOPED_TRACE(name);
    auto* control = dynamic_cast<platform::WinControl*>(form_->FindComponent(name));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(::IsWindowVisible(control->WindowHandle()));
  }
  // Pumped first, so pending first paints finish before the baseline count is taken.
  Pump();
  const int live = platform::LiveGdiObjects();
  // RDW_UPDATENOW with RDW_ALLCHILDREN paints the form and every child during each call, so 200
  // passes would expose growth per paint.
  for (int i = 0; i < 200; ++i) {
    ::RedrawWindow(form_->WindowHandle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  EXPECT_EQ(platform::LiveGdiObjects(), live);
}

TEST_F(StandardClassesTest, AWindowlessControlTakesNoChildren) {
  // Image1 in this description holds a child object; the load must refuse it and throw.
  EXPECT_THROW(Build(kLabelInsideImage), platform::PlatformError);
}

}  // namespace
