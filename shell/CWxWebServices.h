// The program's web services: the libcurl transport with the system's
// certificate store and proxy settings, the endpoints from the settings, the
// proxy-credentials prompt as a dialog, and a progress dialog with Cancel
// for transfers that take more than a moment.
#pragma once
#include <memory>

#include "import/CCurlTransport.h"
#include "import/CWebServices.h"

class ISettings;
class wxProgressDialog;

class CWxWebServices : public kel::IProxyPrompt {
 public:
  explicit CWxWebServices(const ISettings& settings);
  ~CWxWebServices() override;
  kel::CWebServices& Services() { return m_services; }

  bool AskProxyCredentials(kel::CSecureText& user, kel::CSecureText& password) override;

 private:
  bool OnProgress(std::size_t received, std::size_t expected);

  kel::CCurlTransport m_transport;
  kel::CWebServices m_services;
  long long m_transferStart = -1;
  std::unique_ptr<wxProgressDialog> m_progress;
};
