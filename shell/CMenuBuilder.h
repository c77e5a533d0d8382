// The frame's wx menu bars, accelerator table and toolbars, built from the
// program's menu, accelerator and toolbar resources, and the menu resource
// that goes with each kind of content view.
#pragma once
#include <span>
#include <string>
#include <vector>

#include <wx/accel.h>
#include <wx/gdicmn.h>

#include "res/QuvMenus.h"
#include "views/CViewContext.h"

class wxMenuBar;
class wxToolBar;

class CMenuBuilder {
 public:
  // A menu resource as a wx menu bar, each command with its status-bar
  // prompt, the recent files in place of the list's placeholder.
  static wxMenuBar* MenuBar(int resourceId, const std::vector<std::string>& recentFiles = {});
  // Accelerator table 128.
  static wxAcceleratorTable Accelerators();
  // The buttons with a clear image of their size: the theme's icons take the
  // icon theme's loading, which waits until the frame is on the screen.
  static void AddTools(wxToolBar& bar, std::span<const kel::res::ToolButton> buttons, wxSize size);
  // The theme's icons of buttons added by AddTools.
  static void LoadToolImages(wxToolBar* bar, std::span<const kel::res::ToolButton> buttons, wxSize size);
  // The menu resource for a view class, with or without the Debug menu; 0
  // for a context not yet resolved (the menu shown stays).
  static int MenuForViewClass(ViewClass viewClass, bool debug);
};
