#include "shell/widgets/NativeLayout.h"

#include <dlfcn.h>

#include <wx/window.h>

namespace kel {

namespace {

struct GtkAllocation {
  int x, y, width, height;
};

// GTK is loaded by wxWidgets itself; looked up instead of linked so that the
// program needs no GTK headers to build.
struct GtkCalls {
  void (*queueResize)(void*) = nullptr;
  void (*getAllocation)(void*, GtkAllocation*) = nullptr;
  void (*sizeAllocate)(void*, GtkAllocation*) = nullptr;
  void (*getPreferredSize)(void*, void*, void*) = nullptr;
  GtkCalls() {
#ifdef __WXGTK__
    queueResize = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_queue_resize"));
    getAllocation = reinterpret_cast<void (*)(void*, GtkAllocation*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
    sizeAllocate = reinterpret_cast<void (*)(void*, GtkAllocation*)>(dlsym(RTLD_DEFAULT, "gtk_widget_size_allocate"));
    getPreferredSize =
        reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_size"));
#endif
  }
  bool Usable() const { return queueResize && getAllocation && sizeAllocate && getPreferredSize; }
};

const GtkCalls& Gtk() {
  static const GtkCalls calls;
  return calls;
}

}  // namespace

bool EnsureNativePlacement(wxWindow& window) {
  if (!Gtk().Usable() || window.GetHandle() == nullptr || !window.IsShownOnScreen()) return true;
  GtkAllocation native{};
  Gtk().getAllocation(window.GetHandle(), &native);
  const wxRect wanted = window.GetRect();
  if (native.x == wanted.x && native.y == wanted.y && native.width == wanted.width && native.height == wanted.height)
    return true;
  // Allocated directly, as its container would (our windows never scroll
  // their children natively): a queued request may be dropped again.
  GtkAllocation place{wanted.x, wanted.y, wanted.width, wanted.height};
  Gtk().getPreferredSize(window.GetHandle(), nullptr, nullptr);
  Gtk().sizeAllocate(window.GetHandle(), &place);
  Gtk().queueResize(window.GetHandle());
  return false;
}

}  // namespace kel
