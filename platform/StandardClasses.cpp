/*
 * Registers each standard control type under the class name that form descriptions use, so a
 * description naming that class builds that type of control.
 */
#include "platform/StandardClasses.h"

#include "platform/CheckBox.h"
#include "platform/ComponentClasses.h"
#include "platform/Edit.h"
#include "platform/IPAddressEdit.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LabeledEdit.h"
#include "platform/Panel.h"
#include "platform/ScrollBox.h"
#include "platform/StatusBar.h"
#include "platform/Switch.h"

namespace platform {

void RegisterStandardClasses() {
  RegisterComponentClass<Label>("TLabel");
  RegisterComponentClass<Image>("TImage");
  RegisterComponentClass<Panel>("TPanel");
  RegisterComponentClass<ScrollBox>("TScrollBox");
  RegisterComponentClass<StatusBar>("TStatusBar");
  RegisterComponentClass<Edit>("TEdit");
  RegisterComponentClass<LabeledEdit>("TLabeledEdit");
  // Two names can map to one type: TCheckBox and TJvCheckBox both build a CheckBox.
  RegisterComponentClass<CheckBox>("TCheckBox");
  RegisterComponentClass<CheckBox>("TJvCheckBox");
  RegisterComponentClass<IPAddressEdit>("TJvIPAddress");
  RegisterComponentClass<Switch>("TJvSwitch");
}

}  // namespace platform
