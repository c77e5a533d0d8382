// The sample client file of the program folder (written by kelsample from
// sample/clients/Sample.txt) opens through the real data set and base module,
// and saving and reopening it loses nothing, its itemizations included.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>
#include <unistd.h>

#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/document/ItemizationFixture.h"

namespace {

TEST(SampleClientFileTest, OpensSavesAndReopensWithNothingLost) {
  std::unique_ptr<CPeModule> module = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost host;
  host.modules = {{module.get(), "QUVDBS"}};
  host.base = base.get();
  host.folder = KEL_PROGRAM_DIR;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  EXPECT_TRUE(messages.Texts().empty());
  std::string name;
  doc.GetStringByName("CLIENT_FIRST_NAME", name);
  EXPECT_EQ(name, "Robert");
  double born = 0;
  doc.GetNumberByName("CLN_BIRTH_DATE", born);
  EXPECT_EQ(born, DayNumberFromYMD(1968, 3, 14));
  ASSERT_NE(doc.GetItemizeData(doc.FindItemization("INVESTMENTS2", TRUE)), nullptr);
  EXPECT_EQ(doc.GetItemizeData(doc.FindItemization("INVESTMENTS2", TRUE))->GetRowCount(), 11);

  const std::string copy = (std::filesystem::temp_directory_path() / ("kelsample-" + std::to_string(::getpid()) + ".kel")).string();
  ASSERT_TRUE(doc.OnSaveDocument(copy));
  CTvqQuvDoc back(&messages, &host);
  ASSERT_TRUE(back.OnOpenDocument(copy));
  std::filesystem::remove(copy);
  CArchive first, second;
  doc.Serialize(first);
  back.Serialize(second);
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

// Opened and saved unchanged, the sample writes the very bytes it was read
// from: a save changes nothing a user did not change.
TEST(SampleClientFileTest, SavingItUnchangedGivesTheSameContents) {
  std::unique_ptr<CPeModule> module = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  CFakeHost host;
  host.modules = {{module.get(), "QUVDBS"}};
  CTvqQuvDoc doc(nullptr, &host);
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  std::optional<std::vector<BYTE>> stored =
      kel::CCompoundFile::Open(KEL_PROGRAM_DIR "/Clients/Sample.kel").GetRoot().ReadStream("Contents");
  ASSERT_TRUE(stored.has_value());
  CArchive saved;
  doc.Serialize(saved);
  EXPECT_EQ(saved.Bytes(), *stored);
}

}  // namespace
