#pragma once

namespace controls {

// Lets form descriptions name TGlossButton and TEtchedGroupBox.
void RegisterStyledControls();

}  // namespace controls
