#include "controls/StyledControls.h"

#include "controls/EtchedGroupBox.h"
#include "controls/GlossButton.h"
#include "platform/ComponentClasses.h"

namespace controls {

void RegisterStyledControls() {
  platform::RegisterComponentClass<TGlossButton>("TGlossButton");
  platform::RegisterComponentClass<TEtchedGroupBox>("TEtchedGroupBox");
}

}  // namespace controls
