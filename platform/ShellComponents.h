#pragma once

namespace platform {

// Makes the timer, side bar, image list, menus, tray icon, balloon notice,
// caption animation and computer information known to form descriptions.
void RegisterShellComponents();

}  // namespace platform
