// Tools > Investment Prices and Help > Send File to Tech Support of a
// document: both talk to the maker's web services through the application.
#include "document/CItemizationLease.h"
#include "import/CInvestmentPrices.h"
#include "import/CSupportUpload.h"
#include "import/CWebServices.h"
#include "import/gui/CDialogInvestmentPrices.h"
#include "import/gui/CDialogSendFile.h"
#include "platform/ISettings.h"
#include "platform/SettingKeys.h"
#include "shell/CKelApp32.h"
#include "shell/CKelShellDoc.h"

namespace {
CKelApp32* App() { return dynamic_cast<CKelApp32*>(wxTheApp); }
}  // namespace

IWebPost* CKelShellDoc::GetWebPost() const { return m_web; }

void CKelShellDoc::OnToolsInvestmentPrices(wxCommandEvent&) {
  if (m_web == nullptr) return;
  CTvqQuvDoc& document = GetDocument();
  const std::string name = document.GetInvestmentItemizationName();
  ItemizeId id = document.FindItemization(name, FALSE);
  if (id == 0) return;
  const CItemizationLease lease(document, id, name);
  CKelItemizeData& store = lease.Rows();
  kel::CWebServices& web = *m_web;
  CDialogInvestmentPrices dialog(
      GetDialogParent(), store,
      [&web](const std::string& path) {
        return web.HttpRequest("https:", web.Endpoints().webServicesHost, path, kel::CSecureText());
      },
      kel::CInvestmentPrices::FailureMessage(web.Endpoints()), m_messages);
  if (dialog.ShowModal() == wxID_OK) {
    document.SetModifiedFlag(TRUE);
    document.QueueItemizationWork(store);
  }
}

void CKelShellDoc::OnHelpSendFile(wxCommandEvent&) {
  CKelApp32* app = App();
  if (app == nullptr || m_web == nullptr) return;
  ISettings& settings = app->GetSettings();
  kel::SupportContact contact;
  contact.name = kel::ReadTextSetting(settings, kel::SECTION_USER, "Name");
  contact.phone = kel::ReadTextSetting(settings, kel::SECTION_USER, "Phone");
  contact.email = kel::ReadTextSetting(settings, kel::SECTION_USER, "Email");
  CDialogSendFile dialog(GetDialogParent(), contact);
  if (dialog.ShowModal() != wxID_OK) return;
  contact = dialog.GetContact();
  kel::WriteTextSetting(settings, kel::SECTION_USER, "Name", contact.name);
  kel::WriteTextSetting(settings, kel::SECTION_USER, "Phone", contact.phone);
  kel::WriteTextSetting(settings, kel::SECTION_USER, "Email", contact.email);
  kel::CSupportUpload upload(*m_web, &m_messages);
  upload.SendFileToSupport(GetDocument(), GetTitle(), contact, app->GetVersionTag());
}
