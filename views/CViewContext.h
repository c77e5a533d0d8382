// One navigation entry of a frame: the view class that shows it, its view
// path, the report name of the report forms and the state its view saved
// when it was last left.  The state file belongs to the context and is
// made on first use.
#pragma once
#include <memory>
#include <string>

#include "views/CMemFile.h"
#include "views/ViewPath.h"

// The content views a context can be shown in.  None: not yet resolved.
enum class ViewClass {
  None,
  FormView,       // CKelView32
  HelpView,       // CKelHelpView
  ReportView,     // CRptView
  RecommendView,  // CKelRecommendView
  ItemizeView,    // CKelItemizeView
  StartupView,    // CTvqQuvView: the class of the first view context
};

const char* ViewClassName(ViewClass viewClass);

class CViewContext {
 public:
  static constexpr std::size_t kStateGrowBy = 128;
  static constexpr std::size_t kCopyPiece = 1024;

  CViewContext() = default;
  ~CViewContext() { Clear(); }
  CViewContext(const CViewContext&) = delete;
  CViewContext& operator=(const CViewContext&) = delete;

  void Set(std::string_view group, std::string_view name, ViewClass viewClass);
  void SetPath(std::string_view path) { m_path = path; }
  void SetViewClass(ViewClass viewClass) { m_viewClass = viewClass; }
  void SetReportName(std::string_view name) { m_reportName = name; }

  ViewClass GetViewClass() const { return m_viewClass; }
  const ViewPath& GetPath() const { return m_path; }
  const std::string& GetReportName() const { return m_reportName; }
  std::string GetGroup() const { return viewpath::GroupOf(m_path); }
  std::string GetName() const { return viewpath::NameOf(m_path); }

  // The state file at its start, made empty when there is none.
  CMemFile& GetStateFile();
  bool HasStateFile() const { return m_state != nullptr; }
  // The state file as it stands, without making one or moving it; null when none.
  const CMemFile* PeekStateFile() const { return m_state.get(); }

  // Copies class, path and report name; a source state file is copied whole
  // and both files end where the source was positioned.  A source without a
  // state file leaves this one's unchanged.
  void Copy(const CViewContext& source);
  void Clear();

 private:
  ViewClass m_viewClass = ViewClass::None;
  ViewPath m_path;
  std::string m_reportName;
  std::unique_ptr<CMemFile> m_state;
};
