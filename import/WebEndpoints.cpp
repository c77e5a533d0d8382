// Reads the service endpoints through the validated settings table.
#include "import/WebEndpoints.h"

#include "platform/ISettings.h"
#include "platform/SettingKeys.h"

namespace kel {

WebEndpoints ReadWebEndpoints(const ISettings& settings) {
  auto read = [&](const char* key) { return ReadTextSetting(settings, SECTION_WEB, key); };
  WebEndpoints endpoints;
  endpoints.webSiteHost = read("WebSiteHost");
  endpoints.webServicesHost = read("WebServicesHost");
  endpoints.aggregationHost = read("AggregationHost");
  endpoints.aggregationFormerHost = read("AggregationFormerHost");
  endpoints.aggregationTestHost = read("AggregationTestHost");
  endpoints.aggregationSchemaNamespace = read("AggregationSchemaNamespace");
  endpoints.installationId = read("InstallationId");
  endpoints.webSiteUrl = read("WebSiteUrl");
  endpoints.supportEmailAddress = read("SupportEmailAddress");
  return endpoints;
}

}  // namespace kel
