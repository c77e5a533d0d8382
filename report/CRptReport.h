// An on-screen itemization report built headless: the template's filter and
// groups applied to the rows of an itemization, giving the sections of the
// formatted-text view (title, page header, body lines, closing, page footer).
// The view only hands these sections to its line model; tests read them.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/VariableId.h"
#include "report/CRptGroup.h"
#include "report/CRptTemplate.h"

class CChoiceTable;
class CGridLayout;
class CKelDoc32;
class CKelItemizeData;

struct RptSection {
  std::string text;
  int width = 0;
  int height = 0;
  bool set = false;  // the section was given (a title is given even when empty)
};

// Body text appended as totalHeight / lineHeight lines of the view.
struct RptBodyLines {
  std::string text;
  int width = 0;
  int totalHeight = 0;
  int lineHeight = 0;
};

struct RptSections {
  RptSection title, header, footer, closing;
  std::vector<RptBodyLines> body;
};

class CRptReport : public IRptContext {
 public:
  static constexpr int kBodyLineHeight = 50;

  // datasheet and layout belong to the document; document may be null (no
  // data items, no choice lists), as in tests of the row logic alone.
  CRptReport(CKelDoc32* document, CKelItemizeData& datasheet, const CGridLayout& layout, const CRptTemplate& rpt);
  ~CRptReport() override;
  CRptReport(const CRptReport&) = delete;
  CRptReport& operator=(const CRptReport&) = delete;

  // The rows that show, in report order (filtered, then sorted stably).
  std::vector<int> CollectRows() const;
  BOOL RowPassesFilter(int row) const;
  // Rebuilds the sections from the current rows.
  RptSections BuildLines();

  // The choice lists that read the variable are parsed again; TRUE when any was.
  BOOL RefreshChoiceTables(VariableId id);
  // TRUE when the last build showed the variable through a \` tag (the
  // report then changes with it).
  BOOL ShowsVariable(VariableId id) const { return m_itemIds.count(id) ? TRUE : FALSE; }
  const std::set<VariableId>& GetShownVariables() const { return m_itemIds; }
  void BuildChoiceTables();

  std::string CellText(int row, int column) override;
  std::string ItemText(const std::string& name, const std::string& picture) override;

  const std::vector<std::unique_ptr<CRptGroup>>& GetGroups() const { return m_groups; }
  CKelItemizeData& GetDatasheet() const { return m_datasheet; }

 private:
  int CompareRows(int a, int b) const;
  void AddGroupLines(RptSections& out, const std::vector<int>& rows, std::size_t k);
  // The title and page header, made at the first row.
  void MakeTitle(RptSections& out, int row);

  CKelDoc32* m_document;
  CKelItemizeData& m_datasheet;
  const CGridLayout& m_layout;
  std::string m_filter;
  std::vector<std::unique_ptr<CRptGroup>> m_groups;
  std::vector<std::unique_ptr<CChoiceTable>> m_choices;  // by data column; null without a list
  std::unique_ptr<class CDocumentChoiceSource> m_choiceSource;
  std::set<VariableId> m_itemIds;
  bool m_building = false, m_refreshing = false;
};
