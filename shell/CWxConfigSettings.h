// The program's profile over wxFileConfig: one "[section]" group per section
// in a private file (mode 0600, folder 0700) under the user's config folder.
// Each write re-reads the file, sets the one key and replaces the file
// through a synced temporary file and a rename, so other keys written by
// another running copy survive and a crash mid-write leaves the old file.
// A file that cannot be read as it is reads as far as it can, never stopping
// the start; a write that fails is reported.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ISettings.h"

class wxFileConfig;

class CWxConfigSettings : public ISettings {
 public:
  // Opens the profile kept in path (it need not exist yet).  An unreadable or
  // damaged file reads as a fresh profile; it is replaced at the next write.
  explicit CWxConfigSettings(std::string path);
  ~CWxConfigSettings() override;

  std::optional<std::string> ReadText(const std::string& section, const std::string& key) const override;
  void WriteText(const std::string& section, const std::string& key, const std::string& value) override;
  void WriteTexts(const std::string& section, const Entries& entries) override;

  // The framework's own entries (the recent-file list, the print preview)
  // go through Config() and are kept by Save().
  wxFileConfig& Config() { return *m_config; }
  // Writes the whole profile; false when the file could not be replaced (the
  // old file then stays as it was).
  bool Save();
  // Told (with a message naming the file and the reason, UTF-8) when a write
  // of a key fails; once until a write succeeds again.
  void SetWriteFailureHandler(std::function<void(const std::string& message)> handler) {
    m_onWriteFailed = std::move(handler);
  }
  const std::string& GetPath() const { return m_path; }

 private:
  void Load();

  std::string m_path;
  std::unique_ptr<wxFileConfig> m_config;
  std::function<void(const std::string&)> m_onWriteFailed;
  bool m_failureReported = false;
  int m_lastError = 0;
};
