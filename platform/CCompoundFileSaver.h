// Safe saving of a client file: the new content goes to a temporary file in
// the same folder, is flushed to the disk, and only then renamed over the old
// file, so that a crash or a full disk leaves either the old file or the new
// one, never neither.  A failed save throws, keeps the old file untouched and
// removes the temporary file.  The old file's permission bits, owner and group
// are kept where the system allows; a new file is private to its user.
#pragma once
#include <cstddef>
#include <filesystem>
#include <span>
#include <sys/types.h>

#include "platform/CCompoundFileTree.h"
#include "platform/KelTypes.h"

namespace kel {

class CCompoundFileSaver {
 public:
  virtual ~CCompoundFileSaver() = default;

  // Writes bytes as the file at path (through a symbolic link to its target).
  // A file the user may not write (no write permission, or marked read-only)
  // is refused.  Throws CArchiveException naming the file and the reason.
  void Save(const std::filesystem::path& path, std::span<const BYTE> bytes);
  void Save(const std::filesystem::path& path, const CCompoundFileTree& tree) { Save(path, tree.Write()); }

  // Temporaries of a save older than this that are still lying beside the
  // file were left by a save that never ended; the next save removes them.
  static constexpr int kStaleTemporarySeconds = 300;

 protected:
  // The system calls that can fail on a full or broken disk; tests replace
  // them.  They return what the system calls return, with errno set.
  virtual ssize_t WriteSome(int fd, const BYTE* data, std::size_t size);
  virtual int SyncFile(int fd);
  virtual int RenameFile(const char* from, const char* to);
  // A file without a name in folder (O_TMPFILE), so that a crash leaves
  // nothing behind; -1 where the file system cannot make one.
  virtual int OpenUnnamed(const char* folder, mode_t mode);

 private:
  void WriteAndSync(int fd, const std::filesystem::path& path, std::span<const BYTE> bytes);
};

}  // namespace kel
