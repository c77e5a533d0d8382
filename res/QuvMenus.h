// The program's menus, accelerators and toolbars as data: each menu is a flat
// list of items in display order, a level of nesting per item (a popup opens
// the items of the next level that follow it).  The frame builds its wx menu
// bars from them; kelcore never sees them.
#pragma once
#include <span>

namespace kel::res {

inline constexpr int IDR_MENU_DEFAULT = 128;       // the frame's default menu
inline constexpr int IDR_MENU_DATASHEET = 129;     // datasheet menu
inline constexpr int IDR_MENU_FORM_DEBUG = 179;    // default menu with Debug
inline constexpr int IDR_MENU_DATASHEET_DEBUG = 180;
inline constexpr int IDR_MENU_NOTE = 130;          // note-text menu: Select All, Format > Font
inline constexpr int IDR_MENU_NOTE_DEBUG = 181;
inline constexpr int IDR_TOOLBAR_NAVIGATION = 139;

enum class MenuKind { Command, Popup, Separator, RecentFiles };

struct MenuItem {
  int level;
  MenuKind kind;
  int id;            // command id (0 for popups and separators)
  const char* text;  // with '&' before the mnemonic; "\t" then the accelerator
};

// The items of a menu resource; empty for an unknown number.
std::span<const MenuItem> GetMenu(int resourceId);

enum AccelFlags { ACCEL_CTRL = 1, ACCEL_ALT = 2, ACCEL_SHIFT = 4 };
enum class AccelKey { Char, Left, Right, Up, Down, F1, NumpadSubtract, Delete, Insert };

struct Accelerator {
  int flags;
  AccelKey key;
  char character;  // for AccelKey::Char
  int id;
};

// Accelerator table 128 of the frame.
std::span<const Accelerator> GetAccelerators();

// A toolbar button: a command with the desktop theme's image of that name
// (a wxArtProvider id; empty for a gap), or a gap when id is 0.
struct ToolButton {
  int id;
  const char* art;
  const char* label;
  const char* help;
};

std::span<const ToolButton> GetMainToolbar();        // toolbar 128
std::span<const ToolButton> GetNavigationToolbar();  // toolbar 139

}  // namespace kel::res
