// The user's settings as sections of keyed values (the program's profile).
// Every value is stored as text; integers are decimal texts and a text that
// is not a whole 32-bit number reads as missing.  Texts are UTF-8, the
// encoding of the settings file and of the file system.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel {
// The sections of the profile.
inline constexpr const char* SECTION_SETTINGS = "Settings";
inline constexpr const char* SECTION_GRID_LAYOUT = "GridLayout";
inline constexpr const char* SECTION_EDIT_LAYOUT = "EditLayout";
inline constexpr const char* SECTION_USER = "User";
inline constexpr const char* SECTION_WEB = "Web";

// A whole decimal number with optional blanks around it and an optional sign,
// within the range of int; nullopt otherwise.
std::optional<int> ParseSettingInt(std::string_view text);
}  // namespace kel

class ISettings {
 public:
  virtual ~ISettings() = default;

  // The stored text of a key, nullopt when the key is missing.
  virtual std::optional<std::string> ReadText(const std::string& section, const std::string& key) const = 0;
  // Stores the text of a key at once (it outlives a crash of the program).
  virtual void WriteText(const std::string& section, const std::string& key, const std::string& value) = 0;
  // Stores the texts of several keys of one section at once, as one write of
  // the profile where the store has a file.
  using Entries = std::vector<std::pair<std::string, std::string>>;
  virtual void WriteTexts(const std::string& section, const Entries& entries) {
    for (const auto& [key, value] : entries) WriteText(section, key, value);
  }

  std::optional<int> ReadInt(const std::string& section, const std::string& key) const;
  void WriteInt(const std::string& section, const std::string& key, int value);

  // The value, or defaultValue when the key is missing (or, for integers, is
  // not a number).
  std::string GetText(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
};
