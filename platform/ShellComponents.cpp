/*
 * Registers each component class under the class name that form descriptions use, so reading a
 * description can create the matching object.
 */
#include "platform/ShellComponents.h"

#include "platform/AnimTitle.h"
#include "platform/BalloonHint.h"
#include "platform/ComponentClasses.h"
#include "platform/ComputerInfo.h"
#include "platform/ImageList.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/SideBar.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

namespace platform {

void RegisterShellComponents() {
  RegisterComponentClass<Timer>("TTimer");
  RegisterComponentClass<SideBar>("TJvXPBar");
  RegisterComponentClass<ImageList>("TImageList");
  RegisterComponentClass<MenuItem>("TMenuItem");
  RegisterComponentClass<PopupMenu>("TPopupMenu");
  // Both menu names create the same PopupMenu.
  RegisterComponentClass<PopupMenu>("TJvPopupMenu");
  RegisterComponentClass<TrayIcon>("TJvTrayIcon");
  RegisterComponentClass<BalloonHint>("TJvBalloonHint");
  RegisterComponentClass<AnimTitle>("TJvAnimTitle");
  RegisterComponentClass<ComputerInfo>("TJvComputerInfoEx");
}

}  // namespace platform
