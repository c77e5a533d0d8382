// The page-description statements of one report run (FOOTERDEF, FOOTER,
// INCLUDEFORM, RECOMMENDATIONS, MULTILINE, INVESTMENTS, INSURANCE,
// ITEMIZATIONS, INCLUDEUSER) with the run's state they share: the footer
// definitions, the column flags and the chosen itemizations. The report
// interpreter calls one operation per statement with the statement's
// argument and gives the output operation and the way a footer definition
// is run (as a PRINT list read in place); the writers are CPageDescriptionOutput's.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/CKelDoc32.h"
#include "report/CPageDescriptionOutput.h"

class CPeModule;

// Makes the line view a view name stands for and lays out its sections; the
// program's shell provides it (a frame made for the document, navigated to
// the view without being shown). FALSE when no view can be made.
class IUserViewSource {
 public:
  virtual ~IUserViewSource() = default;
  virtual bool BuildSections(CKelDoc32& doc, const std::string& viewName, CLineSections& out) = 0;
};

class CPageDescriptionStatements {
 public:
  // The form INCLUDEFORM writes.
  static constexpr const char* kIncludedForm = "F_CRETIRCL";
  // Runs one footer definition: its print list written through the output.
  using RunDefinitionFn = std::function<void(const std::string& definition)>;

  CPageDescriptionStatements(CKelDoc32& doc, ReportOutputFn out, RunDefinitionFn runDefinition);

  // Run settings from the preparation.
  void SetColumnFlags(std::vector<int> investment, std::vector<int> insurance);
  void SetChosenItemizations(std::vector<ItemizeId> chosen) { m_chosen = std::move(chosen); }
  void SetFormLibraries(std::vector<const CPeModule*> libraries) { m_libraries = std::move(libraries); }
  void SetUserViewSource(IUserViewSource* source) { m_userViews = source; }

  // FOOTERDEF: the rest of the line (with its line feed) is kept.
  void FooterDef(std::string_view restOfLine) { m_footerDefs.emplace_back(restOfLine); }
  const std::vector<std::string>& FooterDefinitions() const { return m_footerDefs; }
  // FOOTER: the text to read next, "PRINT " and every definition in order.
  std::string FooterPushBack() const;
  // Every definition run in order, as a generated page starts.
  void RunFooterDefs();

  void IncludeForm();
  void Recommendations();
  // MULTILINE with the item's text (the interpreter checks the item).
  void Multiline(std::string_view text);
  void Investments(std::string_view boxLine);
  void Insurance(std::string_view boxLine);
  void Itemizations(std::string_view boxLine);
  void IncludeUser(std::string_view argument);

 private:
  CKelDoc32& m_doc;
  ReportOutputFn m_out;
  RunDefinitionFn m_runDefinition;
  std::vector<std::string> m_footerDefs;
  std::vector<int> m_investmentFlags;
  std::vector<int> m_insuranceFlags;
  std::vector<ItemizeId> m_chosen;
  std::vector<const CPeModule*> m_libraries;
  IUserViewSource* m_userViews = nullptr;
};
