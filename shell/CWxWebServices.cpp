// Dialogs of the web requests.  The transport calls the progress function
// many times a second; the dialog appears only after two seconds, and its
// Cancel ends the transfer as a failure.
#include "shell/CWxWebServices.h"

#include <wx/progdlg.h>
#include <wx/textdlg.h>
#include <wx/time.h>

#include "platform/KelText.h"
#include "shell/widgets/WxText.h"

namespace {
constexpr long long SHOW_AFTER_MS = 2000;
}

CWxWebServices::CWxWebServices(const ISettings& settings)
    : m_transport(), m_services(m_transport, kel::ReadWebEndpoints(settings), this) {
  m_services.SetProgress(
      [this](std::size_t received, std::size_t expected) { return OnProgress(received, expected); },
      [this] {
        m_progress.reset();
        m_transferStart = -1;
      });
}

CWxWebServices::~CWxWebServices() = default;

bool CWxWebServices::AskProxyCredentials(kel::CSecureText& user, kel::CSecureText& password) {
  m_progress.reset();
  m_transferStart = -1;
  wxString name = wxGetTextFromUser("The proxy server needs your user name and password.", "Proxy Authentication");
  if (name.empty()) return false;
  wxString secret = wxGetPasswordFromUser("Password for " + name + ":", "Proxy Authentication");
  if (secret.empty()) return false;
  wxScopedCharBuffer nameBytes = name.utf8_str();
  wxScopedCharBuffer secretBytes = secret.utf8_str();
  user.Assign(std::string_view(nameBytes.data(), nameBytes.length()));
  password.Assign(std::string_view(secretBytes.data(), secretBytes.length()));
  // wxString keeps its own copy; overwrite it before it goes.
  secret = wxString(wxUniChar('*'), secret.length());
  return true;
}

bool CWxWebServices::OnProgress(std::size_t received, std::size_t expected) {
  long long now = wxGetLocalTimeMillis().GetValue();
  if (m_transferStart < 0) m_transferStart = now;
  if (!m_progress && now - m_transferStart < SHOW_AFTER_MS) return true;
  if (!m_progress) {
    m_progress = std::make_unique<wxProgressDialog>("Web Request", "Waiting for the server...", 100, nullptr,
                                                    wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
  }
  if (expected > 0) {
    // Below 100, so the dialog does not close itself while data still comes.
    int percent = static_cast<int>(std::min<std::size_t>(99, received * 100 / expected));
    return m_progress->Update(percent, wxString::Format("%zu of %zu kB received", received / 1024, expected / 1024));
  }
  return m_progress->Pulse(wxString::Format("%zu kB received", received / 1024));
}
