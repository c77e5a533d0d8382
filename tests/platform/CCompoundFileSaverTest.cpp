// Saving must never leave the user without a file: a save that fails at any
// step (short disk, failing flush, failing rename) throws, keeps the old file
// byte for byte with its permissions and leaves no temporary file; a save that
// succeeds replaces the old file by a rename, never by rewriting it in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CCompoundFileSaver.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using kel::CCompoundFileSaver;

std::vector<BYTE> Bytes(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

std::vector<BYTE> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// A saver whose system calls fail the way a full or broken disk makes them.
class CFailingSaver : public CCompoundFileSaver {
 public:
  enum Step { writeError, writeNothing, syncError, renameError };
  explicit CFailingSaver(Step step) : m_step(step) {}

 protected:
  ssize_t WriteSome(int fd, const BYTE* data, std::size_t size) override {
    if (m_step == writeNothing) return 0;
    if (m_step == writeError && m_written > 0) return errno = ENOSPC, -1;
    const ssize_t n = CCompoundFileSaver::WriteSome(fd, data, std::min<std::size_t>(size, 3));
    if (n > 0) m_written += static_cast<std::size_t>(n);
    return n;
  }
  int SyncFile(int fd) override { return m_step == syncError ? (errno = EIO, -1) : CCompoundFileSaver::SyncFile(fd); }
  int RenameFile(const char* from, const char* to) override {
    return m_step == renameError ? (errno = EXDEV, -1) : CCompoundFileSaver::RenameFile(from, to);
  }

 private:
  Step m_step;
  std::size_t m_written = 0;
};

// Writes a little at a time and is interrupted once: the file is still whole.
class CInterruptedSaver : public CCompoundFileSaver {
 protected:
  ssize_t WriteSome(int fd, const BYTE* data, std::size_t size) override {
    if (!m_interrupted) return m_interrupted = true, errno = EINTR, -1;
    return CCompoundFileSaver::WriteSome(fd, data, std::min<std::size_t>(size, 5));
  }

 private:
  bool m_interrupted = false;
};

struct FailureCase {
  const char* what;
  CFailingSaver::Step step;
  const char* reason;
};

const FailureCase kFailures[] = {
    {"disk full midway", CFailingSaver::writeError, "No space left on device"},
    {"write makes no progress", CFailingSaver::writeNothing, "Input/output error"},
    {"flush fails", CFailingSaver::syncError, "Input/output error"},
    {"rename fails", CFailingSaver::renameError, "Invalid cross-device link"},
};

class CCompoundFileSaverFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CCompoundFileSaverFailure, KeepsTheOldFileAndRemovesTheTemporaryOne) {
  // ctest runs the cases in parallel: each has its own folder.
  const fs::path folder =
      kel::test::ScratchFolder(std::string("saver-failure-") + testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path path = folder / "client.quv";
  WriteAll(path, "the old plan");
  ::chmod(path.c_str(), 0640);

  CFailingSaver saver(GetParam().step);
  try {
    saver.Save(path, Bytes("the new plan, longer than the old one"));
    FAIL() << "the save reported success";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadAll(path), Bytes("the old plan"));
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"client.quv"});
}

INSTANTIATE_TEST_SUITE_P(Steps, CCompoundFileSaverFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(CCompoundFileSaver, ReplacesTheOldFileByARenameKeepingItsPermissions) {
  const fs::path folder = kel::test::ScratchFolder("saver-replace");
  const fs::path path = folder / "client.quv";
  WriteAll(path, "the old plan");
  ::chmod(path.c_str(), 0604);
  // A reader that has the old file open keeps seeing it whole: the new file is
  // a new inode, the old one is never truncated or rewritten.
  const int oldReader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(oldReader, 0);

  CInterruptedSaver().Save(path, Bytes("the new plan"));
  EXPECT_EQ(ReadAll(path), Bytes("the new plan"));
  EXPECT_EQ(Mode(path), 0604u);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"client.quv"});

  char old[64] = {};
  EXPECT_EQ(::pread(oldReader, old, sizeof old, 0), 12);
  EXPECT_STREQ(old, "the old plan");
  ::close(oldReader);
}

TEST(CCompoundFileSaver, CreatesANewFileAndWritesThroughASymbolicLink) {
  const fs::path folder = kel::test::ScratchFolder("saver-new");
  CCompoundFileSaver().Save(folder / "new.quv", Bytes("first"));
  EXPECT_EQ(ReadAll(folder / "new.quv"), Bytes("first"));

  fs::create_symlink("new.quv", folder / "link.quv");
  CCompoundFileSaver().Save(folder / "link.quv", Bytes("second"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.quv"));
  EXPECT_EQ(ReadAll(folder / "new.quv"), Bytes("second"));
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"link.quv", "new.quv"}));
}

// Lists the folder each time it writes: what a crash at that moment would
// leave behind.  Can refuse unnamed files, as file systems without them do.
class CWatchingSaver : public CCompoundFileSaver {
 public:
  CWatchingSaver(fs::path folder, bool unnamed) : m_folder(std::move(folder)), m_unnamed(unnamed) {}
  std::vector<std::string> seen;

 protected:
  ssize_t WriteSome(int fd, const BYTE* data, std::size_t size) override {
    seen = FolderNames(m_folder);
    return CCompoundFileSaver::WriteSome(fd, data, size);
  }
  int OpenUnnamed(const char* folder, mode_t mode) override {
    return m_unnamed ? CCompoundFileSaver::OpenUnnamed(folder, mode) : (errno = EOPNOTSUPP, -1);
  }

 private:
  fs::path m_folder;
  bool m_unnamed;
};

TEST(CCompoundFileSaver, NewDataHasNoNameUntilItIsComplete) {
  const fs::path folder = kel::test::ScratchFolder("saver-unnamed");
  const fs::path path = folder / "client.quv";
  WriteAll(path, "the old plan");
  CWatchingSaver saver(folder, true);
  saver.Save(path, Bytes("the new plan"));
  EXPECT_EQ(saver.seen, std::vector<std::string>{"client.quv"});  // nothing a crash could leave
  EXPECT_EQ(ReadAll(path), Bytes("the new plan"));
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"client.quv"});
}

TEST(CCompoundFileSaver, WithoutUnnamedFilesStaleTemporariesOfTheFileAreRemoved) {
  const fs::path folder = kel::test::ScratchFolder("saver-stale");
  const fs::path path = folder / "client.quv";
  WriteAll(path, "the old plan");
  auto age = [](const fs::path& file, int seconds) {
    const struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  WriteAll(folder / ".client.quv.0badcafe.tmp", "a crashed save's data");
  age(folder / ".client.quv.0badcafe.tmp", 3600);
  WriteAll(folder / ".client.quv.12345678.tmp", "a save going on now");
  WriteAll(folder / ".other.quv.0badcafe.tmp", "another file's");
  age(folder / ".other.quv.0badcafe.tmp", 3600);
  WriteAll(folder / ".client.quv.notmine.tmp", "not a name of ours");
  age(folder / ".client.quv.notmine.tmp", 3600);

  CWatchingSaver saver(folder, false);
  saver.Save(path, Bytes("the new plan"));
  EXPECT_EQ(saver.seen.size(), 5u);  // written under a name of its own
  EXPECT_EQ(ReadAll(path), Bytes("the new plan"));
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{".client.quv.12345678.tmp", ".client.quv.notmine.tmp",
                                                           ".other.quv.0badcafe.tmp", "client.quv"}));
}

TEST(CCompoundFileSaver, ReadOnlyFileIsNotReplaced) {
  const fs::path folder = kel::test::ScratchFolder("saver-readonly");
  const fs::path path = folder / "client.quv";
  WriteAll(path, "the old plan");
  ::chmod(path.c_str(), 0444);
  try {
    CCompoundFileSaver().Save(path, Bytes("the new plan"));
    FAIL() << "replaced a read-only file";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot save the file \"" + path.string() + "\": the file is read-only.");
  }
  EXPECT_EQ(ReadAll(path), Bytes("the old plan"));
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"client.quv"});
}

TEST(CCompoundFileSaver, NewFilesArePrivateAndOldOnesKeepOwnerAndGroup) {
  const fs::path folder = kel::test::ScratchFolder("saver-owner");
  const mode_t mask = ::umask(0);
  CCompoundFileSaver().Save(folder / "new.quv", Bytes("first"));
  ::umask(mask);
  EXPECT_EQ(Mode(folder / "new.quv"), 0600u);

  // Another owner can only be kept by root; a user keeps a group of theirs.
  const fs::path path = folder / "shared.quv";
  WriteAll(path, "the old plan");
  ::chmod(path.c_str(), 0660);
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (owner == 0) {
    owner = 4242;
    group = 4243;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    ::getgroups(static_cast<int>(groups.size()), groups.data());
    auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    if (other == groups.end()) GTEST_SKIP() << "the user belongs to no second group";
    group = *other;
  }
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  CCompoundFileSaver().Save(path, Bytes("the new plan"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(ReadAll(path), Bytes("the new plan"));
}

TEST(CCompoundFileSaver, MissingFolderIsReported) {
  const fs::path path = kel::test::ScratchFolder("saver-missing") + "/no such folder/client.quv";
  EXPECT_THROW(CCompoundFileSaver().Save(path, Bytes("x")), CArchiveException);
}

TEST(CCompoundFileSaver, SavedTreeOpensAsACompoundFile) {
  const fs::path path = fs::path(kel::test::ScratchFolder("saver-tree")) / "client.quv";
  kel::CCompoundFileTree tree;
  tree.SetStream("Contents", Bytes("plan"));
  CCompoundFileSaver().Save(path, tree);
  EXPECT_EQ(kel::CCompoundFile::Open(path).GetRoot().ReadStream("Contents"), Bytes("plan"));
}

}  // namespace
