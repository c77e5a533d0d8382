// The form directory of the base module ("FORMS" "MENU"): zero-terminated
// texts; each group is its name, its entries (title, form name, a note the
// tree does not use) and an empty text; an empty text where a group name
// would be ends the directory.  The reader checks every text against the end
// of the bytes and refuses damaged directories with an archive exception.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/KelTypes.h"

struct FormDirectoryEntry {
  std::string title;
  std::string name;
  std::string note;
};

struct FormDirectoryGroup {
  std::string name;
  std::vector<FormDirectoryEntry> entries;
};

class CFormDirectory {
 public:
  // No bytes (no resource): a directory without groups.  Throws
  // CArchiveException when a text runs past the end, an entry is cut short
  // or the closing empty text is missing.
  static CFormDirectory Parse(std::span<const BYTE> bytes);

  const std::vector<FormDirectoryGroup>& GetGroups() const { return m_groups; }

 private:
  std::vector<FormDirectoryGroup> m_groups;
};
