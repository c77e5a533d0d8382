// The content views of a frame's main view, one per view class, each bound
// to the frame's navigation, settings and context help.
#include "shell/CContentViewFactory.h"

#include "datasheet/gui/CKelItemizeView.h"
#include "document/CKelHint.h"
#include "report/gui/CRptView.h"
#include "res/QuvCommandIds.h"
#include "res/QuvHelpTexts.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CDebugDialogs.h"
#include "shell/CFormContentPane.h"
#include "shell/CKelApp32.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelRecommendView.h"
#include "shell/CKelShellDoc.h"
#include "shell/widgets/WxText.h"

namespace {

GridSettings GridSettingsOf(const CFrameSettings& settings) {
  return GridSettings{settings.gridFont, settings.gridFontSize, settings.gridRowHeight, settings.gridLines != 0};
}

}  // namespace

wxWindow* CContentViewFactory::Create(wxWindow* parent, CViewContext& context) {
  const ViewClass viewClass = context.GetViewClass();
  if (viewClass == ViewClass::ItemizeView && m_frame.GetDocument() != nullptr)
    return CreateItemizeView(parent, context);
  auto withHelp = [](wxWindow* view, const char* text) {
    view->SetHelpText(ToWx(text));
    return view;
  };
  if (viewClass == ViewClass::HelpView && m_frame.GetDocument() != nullptr)
    return withHelp(CreateHelpView(parent, context), kel::res::kHelpHelpView);
  if (viewClass == ViewClass::RecommendView && m_frame.GetDocument() != nullptr) {
    return withHelp(new CKelRecommendView(parent, m_frame.GetDocument()->GetDocument(), context.GetName(),
                                          m_frame.GetApp().GetAppSettings().GetEditLayout()),
                    kel::res::kHelpRecommendView);
  }
  if (viewClass == ViewClass::ReportView && m_frame.GetDocument() != nullptr) {
    // The form's on-screen report over the itemization the view-class table names.
    CKelApp32& app = m_frame.GetApp();
    return withHelp(new CRptView(parent, m_frame.GetDocument()->GetDocument(), app.GetModules().GetBaseLibrary(),
                                 context.GetName(), context.GetReportName(), &app.GetMessages(),
                                 m_frame.GetFrameSettings().zoomScale, context.PeekStateFile()),
                    kel::res::kHelpReportView);
  }
  if (viewClass != ViewClass::FormView && viewClass != ViewClass::StartupView) return nullptr;  // placeholder
  if (m_frame.GetDocument() == nullptr) return nullptr;
  CFormView::Options options;
  options.formLibraries = m_frame.GetApp().GetModules().FormLibraries();
  options.programFolder = m_frame.GetDocument()->GetProgramFolder();
  options.messages = &m_frame.GetApp().GetMessages();
  options.zoomMode = m_frame.GetFrameSettings().zoomScale;
  options.frame = HintFrame(&m_frame);
  options.navigate = [this](const std::string& path) { return m_frame.Navigate(path); };
  auto* pane = new CFormContentPane(parent, m_frame.GetDocument()->GetDocument(), context, std::move(options));
  BindFieldHelp(*pane);
  return pane;
}

wxWindow* CContentViewFactory::CreateHelpView(wxWindow* parent, CViewContext& context) {
  CKelHelpView::Options options;
  options.messages = &m_frame.GetApp().GetMessages();
  options.helpPath = m_frame.GetApp().GetModules().GetHelpFilePath();
  options.zoomMode = m_frame.GetFrameSettings().zoomScale;
  options.navigate = [this](const std::string& path) { return m_frame.Navigate(path); };
  return new CKelHelpView(parent, m_frame.GetDocument()->GetDocument(), context, std::move(options));
}

// Help > Current Field Help (F1) and Debug > Examine Field of a form: the
// field's topic while a field is current, else the form's; context help:
// the topic of the field clicked, else the form's.
void CContentViewFactory::BindFieldHelp(CFormContentPane& pane) {
  kel::BindCommand(pane, kel::cmd::ID_HELP_CURRENT_FIELD,
                   [this, &pane] { m_frame.Navigate(pane.HelpPath(pane.Fields().GetCurrentField())); });
  pane.Bind(wxEVT_HELP, [this, &pane](wxHelpEvent& event) {
    if (event.GetOrigin() != wxHelpEvent::Origin_HelpButton) return;
    m_frame.Navigate(pane.HelpPathAt(pane.ScreenToClient(event.GetPosition())));
  });
  kel::BindCommand(
      pane, kel::cmd::ID_DEBUG_EXAMINE_FIELD,
      [&pane] {
        if (const CField* field = pane.Fields().GetCurrentField()) {
          CDialogExamineField dialog(&pane, field->dataName, pane.GetFormName());
          dialog.ShowModal();
        }
      },
      [&pane] { return pane.Fields().GetCurrentField() != nullptr; });
}

wxWindow* CContentViewFactory::CreateItemizeView(wxWindow* parent, CViewContext& context) {
  CGridView::Options options;
  options.messages = &m_frame.GetApp().GetMessages();
  options.settings = GridSettingsOf(m_frame.GetFrameSettings());
  options.storeFont = [this](const std::string& face, int size) { m_frame.SetGridFont(face, size); };
  options.zoomMode = m_frame.GetFrameSettings().zoomScale;
  options.currentSettings = [this] { return GridSettingsOf(m_frame.GetFrameSettings()); };
  options.storeRowHeight = [this](int height) { m_frame.SetGridRowHeight(height); };
  ItemizeFrameLinks links;
  links.state = context.PeekStateFile();
  // Discarding drops the itemization's history entries, which replaces the
  // view: done after the view's command has returned.
  links.discarded = [this, path = context.GetPath()] {
    m_frame.CallAfter([this, path] { m_frame.GetNavigator().RemoveContexts(path); });
  };
  links.showHelp = [this](const std::string& path) { m_frame.Navigate(path); };
  links.frame = HintFrame(&m_frame);
  auto* view = new CKelItemizeView(parent, m_frame.GetDocument()->GetDocument(), context.GetName(),
                                   std::move(options), std::move(links));
  // Context help: the topic of the column clicked, else the itemization's.
  view->Bind(wxEVT_HELP, [this, view](wxHelpEvent& event) {
    if (event.GetOrigin() != wxHelpEvent::Origin_HelpButton) return;
    const std::string topic = view->HelpTopicAt(view->ScreenToClient(event.GetPosition()));
    if (!topic.empty()) m_frame.Navigate(std::string(viewpath::kHelpGroup) + "\\" + topic);
  });
  return view;
}

