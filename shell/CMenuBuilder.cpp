// Menus, accelerators and toolbars from the program's resources.
#include "shell/CMenuBuilder.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "shell/WxBitmaps.h"
#include "shell/widgets/WxText.h"

namespace {

int WxKeyCode(const kel::res::Accelerator& accelerator) {
  using kel::res::AccelKey;
  switch (accelerator.key) {
    case AccelKey::Char: return accelerator.character;
    case AccelKey::Left: return WXK_LEFT;
    case AccelKey::Right: return WXK_RIGHT;
    case AccelKey::Up: return WXK_UP;
    case AccelKey::Down: return WXK_DOWN;
    case AccelKey::F1: return WXK_F1;
    case AccelKey::NumpadSubtract: return WXK_NUMPAD_SUBTRACT;
    case AccelKey::Delete: return WXK_DELETE;
    case AccelKey::Insert: return WXK_INSERT;
  }
  return 0;
}

// "&1 path" for each recent file; the disabled placeholder without any.
void AppendRecentFiles(wxMenu& menu, const kel::res::MenuItem& item, const std::vector<std::string>& recentFiles) {
  if (recentFiles.empty()) {
    menu.Append(kel::cmd::WxId(item.id), ToWx(item.text))->Enable(false);
    return;
  }
  for (std::size_t i = 0; i < recentFiles.size(); ++i) {
    // An '&' of the path is doubled so that it shows; the number is the mnemonic.
    wxString path = wxString::FromUTF8(recentFiles[i]);
    path.Replace("&", "&&", true);
    wxString label = wxString::Format("&%d %s", static_cast<int>(i + 1), path);
    menu.Append(kel::cmd::WxId(item.id + static_cast<int>(i)), label, wxString::FromUTF8(recentFiles[i]));
  }
}

struct ViewMenus {
  ViewClass viewClass;
  int menu;
  int debugMenu;
};

// Help and report views have the default menu, whatever view came before.
constexpr ViewMenus kViewMenus[] = {
    {ViewClass::FormView, kel::res::IDR_MENU_DEFAULT, kel::res::IDR_MENU_FORM_DEBUG},
    {ViewClass::StartupView, kel::res::IDR_MENU_DEFAULT, kel::res::IDR_MENU_FORM_DEBUG},
    {ViewClass::HelpView, kel::res::IDR_MENU_DEFAULT, kel::res::IDR_MENU_FORM_DEBUG},
    {ViewClass::ReportView, kel::res::IDR_MENU_DEFAULT, kel::res::IDR_MENU_FORM_DEBUG},
    {ViewClass::ItemizeView, kel::res::IDR_MENU_DATASHEET, kel::res::IDR_MENU_DATASHEET_DEBUG},
    {ViewClass::RecommendView, kel::res::IDR_MENU_NOTE, kel::res::IDR_MENU_NOTE_DEBUG},
};

}  // namespace

wxMenuBar* CMenuBuilder::MenuBar(int resourceId, const std::vector<std::string>& recentFiles) {
  auto* bar = new wxMenuBar;
  wxMenu* open[4] = {};
  for (const kel::res::MenuItem& item : kel::res::GetMenu(resourceId)) {
    wxString text = ToWx(item.text);
    if (item.level == 0) {
      open[1] = new wxMenu;
      bar->Append(open[1], text);
      continue;
    }
    wxMenu* menu = open[item.level];
    if (!menu) continue;
    switch (item.kind) {
      case kel::res::MenuKind::Popup:
        open[item.level + 1] = new wxMenu;
        menu->AppendSubMenu(open[item.level + 1], text);
        break;
      case kel::res::MenuKind::Separator: menu->AppendSeparator(); break;
      case kel::res::MenuKind::RecentFiles: AppendRecentFiles(*menu, item, recentFiles); break;
      case kel::res::MenuKind::Command:
        menu->Append(kel::cmd::WxId(item.id), text, ToWx(kel::res::GetCommandPrompt(item.id)));
        break;
    }
  }
  return bar;
}

wxAcceleratorTable CMenuBuilder::Accelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (const auto& accelerator : kel::res::GetAccelerators()) {
    int flags = wxACCEL_NORMAL;
    if (accelerator.flags & kel::res::ACCEL_CTRL) flags |= wxACCEL_CTRL;
    if (accelerator.flags & kel::res::ACCEL_ALT) flags |= wxACCEL_ALT;
    if (accelerator.flags & kel::res::ACCEL_SHIFT) flags |= wxACCEL_SHIFT;
    entries.emplace_back(flags, WxKeyCode(accelerator), kel::cmd::WxId(accelerator.id));
  }
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void CMenuBuilder::AddTools(wxToolBar& bar, std::span<const kel::res::ToolButton> buttons, wxSize size) {
  bar.SetToolBitmapSize(size);
  const wxBitmap placeholder = kel::ClearBitmap(size);
  for (const auto& button : buttons) {
    if (button.id == 0) {
      bar.AddSeparator();
      continue;
    }
    bar.AddTool(kel::cmd::WxId(button.id), button.label, placeholder, button.help);
  }
  bar.Realize();
}

void CMenuBuilder::LoadToolImages(wxToolBar* bar, std::span<const kel::res::ToolButton> buttons, wxSize size) {
  if (bar == nullptr) return;
  for (const auto& button : buttons)
    if (button.id != 0)
      bar->SetToolNormalBitmap(kel::cmd::WxId(button.id), wxArtProvider::GetBitmap(button.art, wxART_TOOLBAR, size));
}

int CMenuBuilder::MenuForViewClass(ViewClass viewClass, bool debug) {
  for (const ViewMenus& entry : kViewMenus)
    if (entry.viewClass == viewClass) return debug ? entry.debugMenu : entry.menu;
  return 0;
}
