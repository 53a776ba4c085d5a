// An empty function that takes nothing, returns nothing and does nothing.
void controls_anchor() {}
