// The Monte Carlo disclosure beside the program: read into new plans with
// every line end as CR LF (also from a file with LF line ends), mirrored
// into each opened plan and written back (or deleted) by each save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

#include "platform/CArchive.h"
#include "tests/document/ItemizationFixture.h"

namespace {

class DisclosureMirrorTest : public ::testing::Test {
 protected:
  DisclosureMirrorTest() {
    static int counter = 0;
    folder = std::filesystem::temp_directory_path() /
             ("keldisclosure-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    f.host.folder = folder.string();
  }
  ~DisclosureMirrorTest() override { std::filesystem::remove_all(folder); }

  std::filesystem::path File() const { return folder / "McDisclosure.txt"; }
  void WriteFile(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
  std::optional<std::string> ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Text() {
    std::string text;
    f.doc->GetStringByName("MC_DISCLOSURE_TEXT", text);
    return text;
  }

  std::filesystem::path folder;
  ItemizationFixture f;
};

TEST_F(DisclosureMirrorTest, EveryLineEndBecomesCrLf) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"One\r\nTwo\r\n", "One\r\nTwo\r\n"},  // CR LF as it stands
      {"One\nTwo\n", "One\r\nTwo\r\n"},      // LF only: the breaks are kept
      {"One\n\nTwo", "One\r\n\r\nTwo"},      // an empty line, no final line end
      {"One\rTwo", "One\r\nTwo"},            // a lone CR
      {"CR LF\r\nLF\nend", "CR LF\r\nLF\r\nend"},
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteFile(c.file);
    EXPECT_EQ(f.doc->ReadDisclosureFile(), c.text) << c.file;
    f.doc->OnNewDocument();
    EXPECT_EQ(Text(), c.text) << c.file;
  }
}

TEST_F(DisclosureMirrorTest, AFifoOrAFolderInItsPlaceReadsAsNoTextAtOnce) {
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  EXPECT_EQ(f.doc->ReadDisclosureFile(), "") << "a FIFO is not waited on";
  f.doc->OnNewDocument();
  EXPECT_EQ(Text(), "");
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());
  EXPECT_EQ(f.doc->ReadDisclosureFile(), "");
}

TEST_F(DisclosureMirrorTest, OpeningTakesTheFileAndSavingWritesItBack) {
  f.doc->OnNewDocument();
  ASSERT_TRUE(f.doc->SetTextByName("MC_DISCLOSURE_TEXT", "Held in the plan\r\n"));
  CArchive stored;
  f.doc->Serialize(stored);
  EXPECT_EQ(ReadFile(), "Held in the plan\r\n");  // the save wrote the plan's text, unchanged

  // Loading replaces what the plan held with the file beside the program.
  WriteFile("The installation's\ntext\n");
  f.doc->DeleteContents();
  CArchive loaded(stored.Bytes());
  f.doc->Serialize(loaded);
  EXPECT_EQ(Text(), "The installation's\r\ntext\r\n");

  // No file: the empty text.
  std::filesystem::remove(File());
  f.doc->DeleteContents();
  CArchive again(stored.Bytes());
  f.doc->Serialize(again);
  EXPECT_EQ(Text(), "");

  // An empty text deletes the file on saving.
  WriteFile("to be deleted");
  CArchive empty;
  f.doc->Serialize(empty);
  EXPECT_EQ(ReadFile(), std::nullopt);
}

TEST_F(DisclosureMirrorTest, AHostWithoutAProgramFolderLeavesFilesAlone) {
  f.doc->OnNewDocument();
  f.host.folder.clear();
  ASSERT_TRUE(f.doc->SetTextByName("MC_DISCLOSURE_TEXT", "Plan text"));
  CArchive stored;
  f.doc->Serialize(stored);
  f.doc->DeleteContents();
  CArchive loaded(stored.Bytes());
  f.doc->Serialize(loaded);
  EXPECT_EQ(Text(), "Plan text");
  EXPECT_FALSE(std::filesystem::exists("McDisclosure.txt"));
}

}  // namespace
