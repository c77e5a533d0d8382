// The hosts of the web services and the installation's identifier, read
// from the settings: no host name is built into the program's requests.
#pragma once
#include <string>

class ISettings;

namespace kel {

struct WebEndpoints {
  std::string webSiteHost;                 // named in the Referer header
  std::string webServicesHost;             // parameters, quotes, support upload
  std::string aggregationHost;             // aggregation service, production
  std::string aggregationFormerHost;       // its former production host
  std::string aggregationTestHost;         // its test host
  std::string aggregationSchemaNamespace;  // the namespace of its SOAP schema
  std::string installationId;              // empty when none is configured
  std::string webSiteUrl;                  // named in failure messages
  std::string supportEmailAddress;
};

// Section "Web" of the settings, each key with its default from the table.
WebEndpoints ReadWebEndpoints(const ISettings& settings);

}  // namespace kel
