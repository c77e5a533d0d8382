// The help view: one help topic in the content pane.  The topic's template
// is turned into a script and run with the document (read-only) and the
// view's output as script items; the output is shown as fixed-pitch lines
// with links to other topics (a click navigates to "HELP\" + target) and
// live fields that follow every change of the plan.  The lines are the
// formatted-text view's body lines: Courier 12 in runs of the link style
// (13: bold, underlined, coloured) and the plain style.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "document/IDocumentViews.h"
#include "shell/widgets/CLineView.h"
#include "shell/widgets/IContentPane.h"
#include "views/CHyperText.h"

class CKelDoc32;
class CViewContext;
class IMessageService;

class CKelHelpView : public CLineView, public IDocumentView, public IContentPane {
 public:
  static constexpr int kLeft = 30;         // logical units left of column 0
  static constexpr int kTop = CLineSections::kTop;  // above line 0
  static constexpr int kLineHeight = 60;   // one line
  static constexpr int kPageWidth = 2100;  // of the text
  // The advance of a Courier New character 50 units high (1229 of 2048).
  static constexpr int kCharWidth = 50 * 1229 / 2048;

  struct Options {
    IMessageService* messages = nullptr;  // "Help text not found", field and script errors
    std::string helpPath;                 // QUVHELP.HLP
    int zoomMode = 100;
    // WM_NAVIGATE to the frame: the path of a followed link.
    std::function<bool(const std::string& path)> navigate;
  };

  CKelHelpView(wxWindow* parent, CKelDoc32& document, CViewContext& context, Options options);
  ~CKelHelpView() override;

  // Loads, runs and shows a topic; FALSE when no topic has the name.
  BOOL ShowTopic(const std::string& name);
  const std::string& GetTopicName() const { return m_topicName; }
  const std::string& GetScript() const { return m_script; }
  const std::string& GetGlobalInclude() const { return m_globalInclude; }
  CHyperText& GetHyperText() { return m_help; }

  // The line and column under a logical point; -1 each left of or above
  // the text.
  static std::pair<int, int> PointToCell(KelPoint logical);
  // The link target under a logical point, or empty.
  std::string LinkAt(KelPoint logical) const;
  // Follows the link under a logical point: TRUE when there was one.
  bool FollowLinkAt(KelPoint logical);
  // Formats again the lines with a live field of the variable.
  void RefreshVariable(VariableId id);
  // A line as formatted-text markup: "\courier12\m0.10", then each run of
  // one attribute after "\s<attribute> "; an empty line gives "".
  std::string FormatLine(int line);
  // One body line per line of the topic.
  void BuildLines() override;
  // The line laid out and drawn at kCharWidth a character, whatever the
  // font's own advances, so a column is where the topic put it.
  void DrawMarkupLine(IKelDC& dc, int x, int y, const CLineSection& section) override;
  // Lines repainted by RefreshVariable since the topic was shown (tests).
  const std::set<int>& GetRepaintedLines() const { return m_repaintedLines; }

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack& queue) override;
  // IContentPane: zoom mode, then the scroll position.
  void SaveViewState(CMemFile& file) override;
  void Detach() override;
  // The topic's pages, printed as the line view cuts them.
  bool CanPrint() const override { return m_document != nullptr && !m_topicName.empty(); }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;

 private:
  void OpenTopic(const std::string& name);
  void RunScript(const std::string& script);
  void RefreshTopic();
  void OnMouseMove(wxMouseEvent& event);
  // A click that selects nothing follows the link under it.
  void OnPlainClick(KelPoint logical) override;
  // Every character at the one advance of the columns.
  std::unique_ptr<IMarkupMeasurer> MakeMeasurer(IKelDC& dc) override;
  // Debug > Show help script: the topic's text, script and output.
  void ShowHelpScript();

  CKelDoc32* m_document;
  Options m_options;
  std::string m_topicName;
  std::string m_globalInclude;
  CHyperText m_help;
  std::string m_script;
  std::set<int> m_repaintedLines;
  bool m_shown = false;  // a topic loaded
};
