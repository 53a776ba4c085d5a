#include "platform/IPAddressEdit.h"

#include "FormFixture.h"

using platform::IPAddressEdit;

namespace {

class IPAddressEditTest : public FormFixture {};

const char kEdit[] =
    "  object IPA_IP: TJvIPAddress\n    Left = 10\n    Top = 10\n    Width = 150\n    Height = 21\n"
    "    Text = '0.0.0.0'\n  end\n"
    "  object IPA_GW: TJvIPAddress\n    Left = 10\n    Top = 40\n    Text = '10.1.2.3'\n  end\n";

// The four numbers the control's fields show, joined by dots.
std::string FieldsShown(HWND control) {
  std::string shown;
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
  IPAddressEdit loose(nullptr);  // no window: the text lives in its field
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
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
