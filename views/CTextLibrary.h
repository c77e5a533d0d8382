// The text library of Tools > Text Library: prepared paragraphs in sections,
// read from "Reports/TextLibrary.txt" of the program folder, ticked in a
// tree and inserted at the end of the recommendations.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class CTextLibrary {
 public:
  struct Entry {
    std::string title;
    std::string text;  // CR LF line breaks
    int section = -1;
    bool ticked = false;
  };
  struct Section {
    std::string title;
    bool ticked = false;
  };

  // Reads the file's text; "..section TITLE" starts a section, "..title
  // TITLE" an entry, other lines belong to the current entry.  A title before
  // any section gets a section named "General".
  static CTextLibrary Parse(std::string_view text);
  // An empty library when the file cannot be read.
  static CTextLibrary Load(const std::string& path);

  const std::vector<Section>& Sections() const { return m_sections; }
  const std::vector<Entry>& Entries() const { return m_entries; }

  // A click on a section's check box sets all its entries; on an entry's, its
  // section is ticked while any of its entries is.
  void ToggleSection(int section);
  void ToggleEntry(int entry);

  // The ticked entries in file order, a blank line between two, a line break
  // at the end; empty when none is ticked.
  std::string Result() const;

  // The recommendations with the result appended: when they are not empty
  // their trailing blanks and line breaks go and "INSERTED TEXT" marks the
  // insertion.  Nothing is cut.
  static std::string InsertInto(const std::string& recommendations, const std::string& result);

 private:
  std::vector<Section> m_sections;
  std::vector<Entry> m_entries;
};
