// Defines one empty function with external linkage; calling it does nothing.
void platform_anchor() {}
