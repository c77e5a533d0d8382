// The private folder report output is written to: made on first use in the
// system's temporary folder with a unique name and mode 0700, so only the
// user can see the client's figures, and removed with everything in it
// when its owner (the application) ends.  Each output file is created new,
// mode 0600, named "~KEL" + a unique part + ".rep".  The owner holds a lock
// on the folder's ".owner" file while it lives; a folder of this user whose
// lock nobody holds (its program was killed) is removed when the next
// program makes its folder.
#pragma once
#include <optional>
#include <string>

class CReportTempFolder {
 public:
  // parent: where the folder is made (empty: the system's temporary folder).
  explicit CReportTempFolder(std::string parent = {});
  ~CReportTempFolder();
  CReportTempFolder(const CReportTempFolder&) = delete;
  CReportTempFolder& operator=(const CReportTempFolder&) = delete;

  // The folder, ending in '/'; empty (errno set) when it cannot be made.
  const std::string& GetPath();
  // A new empty output file; nullopt with error set to the system's
  // reason when the folder or the file cannot be made.
  std::optional<std::string> CreateOutputFile(int& error);
  // Removes the folder and its files (also done by the destructor).
  void Remove();
  // Removes this user's report folders in parent whose owner is gone: their
  // lock is free, or (made before folders had one) they have none and are
  // older than kUnlockedAge.  The number removed.
  static int RemoveAbandoned(const std::string& parent);
  static constexpr int kUnlockedAgeSeconds = 3600;

 private:
  std::string m_parent;
  std::string m_path;
  int m_lock = -1;  // the locked ".owner" file of m_path
};
