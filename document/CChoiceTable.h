// Choice lists of fields and datasheet columns: one-character codes stored in
// the document, shown and typed as descriptions, built from a ChoiceSpec
// text.  Backquoted items take descriptions from document variables through
// IChoiceDocument; the ids read are kept so that views can rebuild the list
// when one of them changes.  After parsing there are at least as many
// descriptions as codes, description i belonging to code i.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "document/VariableId.h"
#include "platform/KelTypes.h"

class CKelDoc32;

// What a choice table reads of the document.
class IChoiceDocument {
 public:
  virtual ~IChoiceDocument() = default;
  // The id of NAME or NAME[k]; 0 when the document does not know it.
  virtual VariableId FindData(const std::string& name) = 0;
  // The variable's text, calculated first.
  virtual std::string GetString(VariableId id) = 0;
};

// IChoiceDocument over the client document.
class CDocumentChoiceSource : public IChoiceDocument {
 public:
  explicit CDocumentChoiceSource(CKelDoc32& document) : m_document(document) {}
  VariableId FindData(const std::string& name) override;
  std::string GetString(VariableId id) override;

 private:
  CKelDoc32& m_document;
};

// The entries of a cell's drop-down list.
struct ChoiceListLines {
  BOOL codeMode = FALSE;  // untranslated: the cell and its list work with codes
  std::vector<std::string> lines;
};

class CChoiceTable {
 public:
  // Range items NAME[a-b] read at most this many elements.
  static constexpr int kMaxRangeItems = 1000;

  // The spec is kept and parsed only when HasChoiceList holds;
  // otherwise the table stays empty.  document may be null (variable items
  // then give empty descriptions).
  CChoiceTable(IChoiceDocument* document, std::string_view picture, std::string_view spec);

  // Empties the lists, turns translation on and parses the spec.
  void Parse();
  // Parses again after a variable the table reads changed.
  void Reparse() { Parse(); }
  BOOL ReferencesVariable(VariableId id) const;

  // The description shown for a stored value.
  std::string GetDescription(std::string_view value) const;
  // The code stored for a typed text (empty when it is no description).
  std::string GetCode(std::string_view text) const;
  // What FillList puts into a cell's list.
  ChoiceListLines GetListLines() const;

  BOOL IsTranslated() const { return m_translate; }
  const std::string& GetSpec() const { return m_spec; }
  const std::vector<std::string>& GetCodes() const { return m_codes; }
  const std::vector<std::string>& GetDescriptions() const { return m_descriptions; }
  const std::vector<VariableId>& GetVariableIds() const { return m_variableIds; }

  // A field or column has a list when its picture is empty or begins with
  // '@' and its spec is not empty.
  static BOOL HasChoiceList(std::string_view picture, std::string_view spec);
  // The placeholder an all-empty list shows, by the last variable item.
  static void GetDefaultChoiceText(std::string_view item, std::string& description);

 private:
  void AddVariableItem(std::string_view item);
  std::string ReadText(const std::string& name);

  IChoiceDocument* m_document;
  BOOL m_translate = TRUE;
  std::string m_spec;
  std::vector<std::string> m_codes;
  std::vector<std::string> m_descriptions;
  std::vector<VariableId> m_variableIds;
};
