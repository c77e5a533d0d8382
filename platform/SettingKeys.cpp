// The table of the program's profile and the validated readers over it.
#include "platform/SettingKeys.h"

#include <cstring>

#include "platform/ISettings.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"

namespace kel {

namespace {

using T = SettingType;

// Ranges beyond the program's own: a window coordinate within +-100000 pixels;
// a form-tree width up to 10000 pixels; font sizes 1 to 200 points; a row
// height up to 10 inches (0 = as high as the header row); face names fit the
// 32-byte face-name field of a font description (31 bytes and the NUL).
constexpr int COORD = 100000;
constexpr int FACE = 31;

// clang-format off
constexpr SettingKey SETTING_KEYS[] = {
//  section          key                                 type        int  text              min     max    fit    len  read                                   written
  {"Settings",   "Footer",                           T::Text,      0, "2,1,NUMBER,DTG",   0,      0,     false, 0,   "start-up",                            "File Save options (OK)"},
  {"Settings",   "ClientsDirectory",                 T::Folder,    0, "",                 0,      0,     false, 0,   "start-up (default: the default clients folder)", "File Save options (OK)"},
  {"Settings",   "AutosaveInterval",                 T::Integer,   0, "",                 0,      999,   false, 0,   "start-up",                            "File Save options (OK)"},
  {"Settings",   "ImportSource",                     T::Text,      0, "",                 0,      0,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeUser",                     T::Text,      0, "",                 0,      0,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeFiId",                     T::Text,      0, "",                 0,      0,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportAdvisorInfo",        T::Flag,      1, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportClientInfo",         T::Flag,      1, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportClientHoldings",     T::Flag,      1, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportChildHoldings",      T::Flag,      1, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportTrustHoldings",      T::Flag,      1, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportOtherDepHoldings",   T::Flag,      0, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportGrandchildHoldings", T::Flag,      0, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "AlbridgeImportTraceXML",           T::Flag,      0, "",                 0,      1,     false, 0,   "start-up",                            "File Import options (OK)"},
  {"Settings",   "maximize",                         T::Flag,      0, "",                 0,      1,     false, 0,   "first activation of the first frame", "the last frame to close"},
  {"Settings",   "top",                              T::Integer,   0, "",                 -COORD, COORD, false, 0,   "creation of the first frame",         "the last frame to close"},
  {"Settings",   "left",                             T::Integer,   0, "",                 -COORD, COORD, false, 0,   "creation of the first frame",         "the last frame to close"},
  {"Settings",   "bottom",                           T::Integer,   0, "",                 -COORD, COORD, false, 0,   "creation of the first frame",         "the last frame to close"},
  {"Settings",   "right",                            T::Integer,   0, "",                 -COORD, COORD, false, 0,   "creation of the first frame",         "the last frame to close"},
  {"Settings",   "ZoomScale",                        T::Integer,  -1, "",                 25,     200,   true,  0,   "creation of a frame (not a copy)",    "View > Zoom when the value changed"},
  {"Settings",   "FormTreeWidth",                    T::Integer, 160, "",                 0,      10000, false, 0,   "creation of a frame (not a copy)",    "end of a drag of the form-tree splitter"},
  {"GridLayout", "Font",                             T::Text,      0, "Arial",            0,      0,     false, FACE, "creation of a frame (not a copy)",   "datasheet Format > Font"},
  {"GridLayout", "FontSize",                         T::Integer, 120, "",                 10,     2000,  false, 0,   "creation of a frame (not a copy)",    "datasheet Format > Font"},
  {"GridLayout", "RowHeight",                        T::Integer, 120, "",                 0,      7200,  false, 0,   "creation of a frame (not a copy)",    "datasheet Format > Row Height, row border drag"},
  {"GridLayout", "Lines",                            T::Flag,      1, "",                 0,      1,     false, 0,   "creation of a frame (not a copy)",    "datasheet grid-lines command"},
  {"EditLayout", "Font",                             T::Text,      0, "Arial",            0,      0,     false, FACE, "start-up",                           "never"},
  {"EditLayout", "FontSize",                         T::Integer, 120, "",                 10,     2000,  false, 0,   "start-up",                            "never"},
  {"User",       "Name",                             T::Text,      0, "",                 0,      0,     false, 0,   "support upload",                      "support upload (OK)"},
  {"User",       "Phone",                            T::Text,      0, "",                 0,      0,     false, 0,   "support upload",                      "support upload (OK)"},
  {"User",       "Email",                            T::Text,      0, "",                 0,      0,     false, 0,   "support upload",                      "support upload (OK)"},
  // Hosts of the web services (none is built into a request); ".example"
  // names until an installation is configured for real services.
  {"Web",        "WebSiteHost",                      T::Text,      0, "www.taviqsystems.example",        0, 0, false, 0, "each web request", "never"},
  {"Web",        "WebServicesHost",                  T::Text,      0, "services.taviqsystems.example",   0, 0, false, 0, "each web request", "never"},
  {"Web",        "AggregationHost",                  T::Text,      0, "sone.albridge.example",           0, 0, false, 0, "each web request", "never"},
  {"Web",        "AggregationFormerHost",            T::Text,      0, "sone-legacy.albridge.example",    0, 0, false, 0, "each web request", "never"},
  {"Web",        "AggregationTestHost",              T::Text,      0, "sone-test.albridge.example",      0, 0, false, 0, "each web request", "never"},
  {"Web",        "AggregationSchemaNamespace",       T::Text,      0, "http://schemas.albridge.example/sone/2011/11", 0, 0, false, 0, "each web request", "never"},
  {"Web",        "WebSiteUrl",                       T::Text,      0, "https://www.taviqsystems.example", 0, 0, false, 0, "failure messages of the web services", "never"},
  {"Web",        "SupportEmailAddress",              T::Text,      0, "support@taviqsystems.example",    0, 0, false, 0, "failure messages of the web services", "never"},
  {"Web",        "InstallationId",                   T::Text,      0, "",                                0, 0, false, 0, "each web request", "never"},
};
// clang-format on

const SettingKey& Expect(const std::string& section, const std::string& key, bool numeric) {
  const SettingKey& entry = FindSettingKey(section, key);
  bool isNumeric = entry.type == T::Integer || entry.type == T::Flag;
  if (isNumeric != numeric) throw CInvalidArgException("setting of another type: " + section + "/" + key);
  return entry;
}

}  // namespace

std::span<const SettingKey> AllSettingKeys() { return SETTING_KEYS; }

const SettingKey& FindSettingKey(const std::string& section, const std::string& key) {
  for (const SettingKey& entry : SETTING_KEYS) {
    if (section == entry.section && key == entry.key) return entry;
  }
  throw CInvalidArgException("no such setting: " + section + "/" + key);
}

bool IsValidSettingInt(const SettingKey& entry, int value) {
  if (entry.type == T::Flag) return true;
  if (entry.zoomFitModes && (value == -1 || value == -2)) return true;
  return value >= entry.minValue && value <= entry.maxValue;
}

int ReadIntSetting(const ISettings& settings, const std::string& section, const std::string& key) {
  const SettingKey& entry = Expect(section, key, true);
  std::optional<int> value = settings.ReadInt(section, key);
  if (!value || !IsValidSettingInt(entry, *value)) return entry.defaultInt;
  if (entry.type == T::Flag) return *value != 0 ? 1 : 0;
  return *value;
}

std::string ReadTextSetting(const ISettings& settings, const std::string& section, const std::string& key) {
  return ReadTextSetting(settings, section, key, FindSettingKey(section, key).defaultText);
}

std::string ReadTextSetting(const ISettings& settings, const std::string& section, const std::string& key,
                            const std::string& defaultValue) {
  const SettingKey& entry = Expect(section, key, false);
  std::optional<std::string> value = settings.ReadText(section, key);
  if (!value) return defaultValue;
  if (entry.type == T::Folder) return *value;
  std::string text = Utf8ToCp1252(*value);
  if (entry.maxLength > 0 && (text.empty() || static_cast<int>(text.size()) > entry.maxLength)) return defaultValue;
  return text;
}

void WriteTextSetting(ISettings& settings, const std::string& section, const std::string& key,
                      const std::string& value) {
  const SettingKey& entry = Expect(section, key, false);
  settings.WriteText(section, key, entry.type == T::Folder ? value : Cp1252ToUtf8(value));
}

void WriteIntSetting(ISettings& settings, const std::string& section, const std::string& key, int value) {
  Expect(section, key, true);
  settings.WriteInt(section, key, value);
}

}  // namespace kel
