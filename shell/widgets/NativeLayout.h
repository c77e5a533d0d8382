// Makes the toolkit place a child window where wxWidgets put it.  GTK 3
// drops a resize request made while it is allocating sizes; a child created
// or moved then keeps its old place (a new one: none at all, so it is never
// drawn while it still takes the keyboard).  Checked from idle time, such a
// window is given its place directly.
#pragma once

class wxWindow;

namespace kel {
// Whether the toolkit had the window where wxWidgets has it; puts it there
// when not.
bool EnsureNativePlacement(wxWindow& window);
}  // namespace kel
