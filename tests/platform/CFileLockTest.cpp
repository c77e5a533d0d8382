// The lock beside a client file: one holder at a time (within one program
// too), the lock file gone when the holder lets go, a stale lock file taken
// over, the same lock by any name of the file, none where no file can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/CFileLock.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using kel::CFileLock;
using Result = CFileLock::Result;

TEST(CFileLock, OneHolderAtATimeAndNothingLeftBehind) {
  const fs::path folder = kel::test::ScratchFolder("filelock-one");
  const fs::path path = folder / "plan.kel";
  std::ofstream(path) << "plan";
  Result result{};
  std::unique_ptr<CFileLock> first = CFileLock::TryLock(path, result);
  ASSERT_EQ(result, Result::locked);
  EXPECT_TRUE(fs::exists(folder / ".plan.kel.lock"));
  EXPECT_TRUE(first->IsFor(path));
  EXPECT_FALSE(first->IsFor(folder / "other.kel"));

  fs::create_symlink(path, folder / "link.kel");
  for (const fs::path& name : {path, folder / "link.kel", folder / "." / "plan.kel"}) {
    EXPECT_EQ(CFileLock::TryLock(name, result), nullptr) << name;
    EXPECT_EQ(result, Result::heldElsewhere) << name;
    EXPECT_TRUE(first->IsFor(name)) << name;
  }
  first.reset();
  EXPECT_FALSE(fs::exists(folder / ".plan.kel.lock"));
  EXPECT_NE(CFileLock::TryLock(folder / "link.kel", result), nullptr);
  EXPECT_EQ(result, Result::locked);
}

TEST(CFileLock, AStaleLockFileIsTakenOver) {
  const fs::path folder = kel::test::ScratchFolder("filelock-stale");
  std::ofstream(folder / ".plan.kel.lock") << "left by a crash";
  Result result{};
  EXPECT_NE(CFileLock::TryLock(folder / "plan.kel", result), nullptr);
  EXPECT_EQ(result, Result::locked);
}

TEST(CFileLock, NoLockWhereNoLockFileCanBeMade) {
  const fs::path folder = kel::test::ScratchFolder("filelock-none");
  Result result{};
  EXPECT_EQ(CFileLock::TryLock(folder / "missing folder" / "plan.kel", result), nullptr);
  EXPECT_EQ(result, Result::unavailable);
  // A lock name taken by something that is no file (a folder, a FIFO).
  fs::create_directory(folder / ".plan.kel.lock");
  EXPECT_EQ(CFileLock::TryLock(folder / "plan.kel", result), nullptr);
  EXPECT_EQ(result, Result::unavailable);
}

}  // namespace
