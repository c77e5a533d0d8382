// The compound-file layer carries the client file: what it writes must read
// back element for element (and be read the same by libgsf's own `gsf` tool
// and by olefile), lookups ignore case, an empty stream is not a missing one,
// and damaged files end in CArchiveException, never a crash or an over-read.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sys/stat.h>

#include "platform/CCompoundFile.h"
#include "platform/CCompoundFileTree.h"
#include "tests/support/TestPaths.h"

namespace {

using kel::CCompoundFile;
using kel::CCompoundFileEntry;
using kel::CCompoundFileStorage;
using kel::CCompoundFileTree;

const kel::CompoundFileClassId kClassId = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
                                           0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

std::vector<BYTE> Pattern(std::size_t size, unsigned seed) {
  std::vector<BYTE> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<BYTE>((i * 131 + seed) % 251);
  return bytes;
}

std::vector<BYTE> Text(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

// A client file of the legacy layout: an empty "Contents" beside the storages
// "General" and "Itemize" and a data-set stream above the small-stream size.
CCompoundFileTree LegacyTree() {
  CCompoundFileTree tree;
  tree.SetClassId(kClassId);
  tree.SetStream("Contents", {});
  tree.SetStream("QUVDBS", Pattern(10000, 1));
  tree.SetStream("CMNDBS", Pattern(300, 2));
  CCompoundFileTree& general = tree.SetStorage("General");
  general.SetStream("Version", {6, 0, '2', '0', '0', '0', '.', '1'});
  general.SetStream("RECOMMENDATIONS", Text("Save more."));
  general.SetStream("PLANNERSNOTES", {});
  CCompoundFileTree& itemize = tree.SetStorage("Itemize");
  itemize.SetStream("Caf\xE9 costs", Pattern(5000, 3));  // a cp1252 name
  itemize.SetStorage("Empty");
  return tree;
}

std::vector<BYTE> CurrentFile(std::vector<BYTE> contents) {
  CCompoundFileTree tree;
  tree.SetClassId(kClassId);
  tree.SetStream("Contents", std::move(contents));
  return tree.Write();
}

std::string WriteScratch(const std::string& folder, const std::string& name, const std::vector<BYTE>& bytes) {
  const std::string path = kel::test::ScratchFolder(folder) + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The standard output of a command, and whether it exited with 0.
std::pair<bool, std::string> RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {false, ""};
  std::string output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  return {::pclose(pipe.release()) == 0, output};
}

TEST(CCompoundFile, TreeReadsBackElementForElement) {
  const CCompoundFile file = CCompoundFile::OpenMemory(LegacyTree().Write());
  const CCompoundFileStorage& root = file.GetRoot();
  EXPECT_EQ(root.GetClassId(), kClassId);
  EXPECT_EQ(root.GetChildren().size(), 5u);

  EXPECT_EQ(root.ReadStream("QUVDBS"), Pattern(10000, 1));
  EXPECT_EQ(root.ReadStream("CMNDBS"), Pattern(300, 2));
  const auto general = root.OpenStorage("General");
  ASSERT_TRUE(general);
  EXPECT_EQ(general->ReadStream("Version"), (std::vector<BYTE>{6, 0, '2', '0', '0', '0', '.', '1'}));
  EXPECT_EQ(general->ReadStream("RECOMMENDATIONS"), Text("Save more."));

  const auto itemize = root.OpenStorage("Itemize");
  ASSERT_TRUE(itemize);
  const auto entry = itemize->FindChild("CAF\xC9 COSTS");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Caf\xE9 costs");
  EXPECT_EQ(entry->kind, CCompoundFileEntry::stream);
  EXPECT_EQ(entry->size, 5000u);
  EXPECT_EQ(itemize->ReadStream(entry->name), Pattern(5000, 3));
  EXPECT_EQ(itemize->FindChild("Empty")->kind, CCompoundFileEntry::storage);
  EXPECT_TRUE(itemize->OpenStorage("Empty")->GetChildren().empty());
}

TEST(CCompoundFile, FileReadsBackThroughItsPath) {
  const std::string path = WriteScratch("compound-path", "client.quv", CurrentFile(Pattern(7000, 4)));
  const CCompoundFile file = CCompoundFile::Open(path);
  EXPECT_EQ(file.GetRoot().ReadStream("Contents"), Pattern(7000, 4));
  EXPECT_EQ(file.GetRoot().GetClassId(), kClassId);
  EXPECT_THROW(CCompoundFile::Open(path + ".missing"), CArchiveException);
  EXPECT_THROW(CCompoundFile::Open(kel::test::ScratchFolder("compound-folder")), CArchiveException);
}

// Only regular files are read, and opening never waits: a FIFO without a
// writer, a device and a link to one are refused at once.
TEST(CCompoundFile, OnlyRegularFilesAreOpened) {
  const std::string folder = kel::test::ScratchFolder("compound-special");
  const std::string fifo = folder + "/fifo.kel";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = folder + "/zero.kel";
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string good = WriteScratch("compound-special-good", "plan.kel", CurrentFile(Pattern(100, 5)));
  const std::string link = folder + "/link.kel";
  std::filesystem::create_symlink(good, link);
  for (const std::string& path : {fifo, zero, std::string("/dev/null")}) {
    try {
      CCompoundFile::Open(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const CArchiveException& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(CCompoundFile::Open(link).GetRoot().ReadStream("Contents"), Pattern(100, 5));
}

TEST(CCompoundFile, LookupIgnoresCaseOfAsciiAndAccentedLetters) {
  const CCompoundFile file = CCompoundFile::OpenMemory(LegacyTree().Write());
  const CCompoundFileStorage& root = file.GetRoot();
  EXPECT_TRUE(root.OpenStorage("general"));
  EXPECT_TRUE(root.OpenStorage("ITEMIZE")->ReadStream("caf\xE9 COSTS"));
  EXPECT_EQ(root.FindChild("quvdbs")->size, 10000u);
  EXPECT_FALSE(root.FindChild("QUVDBS2"));
}

TEST(CCompoundFile, EmptyStreamIsNotAMissingOne) {
  const CCompoundFile file = CCompoundFile::OpenMemory(LegacyTree().Write());
  const CCompoundFileStorage& root = file.GetRoot();
  const auto contents = root.ReadStream("Contents");
  ASSERT_TRUE(contents);
  EXPECT_TRUE(contents->empty());
  EXPECT_FALSE(root.ReadStream("Missing"));
  EXPECT_FALSE(root.ReadStream("General")) << "a storage is no stream";
  EXPECT_FALSE(root.OpenStorage("QUVDBS")) << "a stream is no storage";
  EXPECT_TRUE(root.OpenStorage("General")->ReadStream("PLANNERSNOTES"));
}

TEST(CCompoundFile, StorageOutlivesTheFileItCameFrom) {
  std::optional<CCompoundFileStorage> general;
  {
    const CCompoundFile file = CCompoundFile::OpenMemory(LegacyTree().Write());
    general = file.GetRoot().OpenStorage("General");
  }
  EXPECT_EQ(general->ReadStream("RECOMMENDATIONS"), Text("Save more."));
}

TEST(CCompoundFile, StreamLimitIsEnforced) {
  const CCompoundFile file = CCompoundFile::OpenMemory(CurrentFile(Pattern(5000, 5)));
  EXPECT_THROW(file.GetRoot().ReadStream("Contents", 4999), CArchiveException);
  EXPECT_EQ(file.GetRoot().ReadStream("Contents", 5000)->size(), 5000u);
}

TEST(CCompoundFileTree, RemovingLegacyElementsLeavesTheCurrentLayout) {
  CCompoundFileTree tree = CCompoundFileTree::FromStorage(CCompoundFile::OpenMemory(LegacyTree().Write()).GetRoot());
  tree.SetStream("CONTENTS", Text("new"));
  for (const char* name : {"general", "Itemize", "CMNDBS", "QuvDbs"}) EXPECT_TRUE(tree.Remove(name)) << name;
  EXPECT_FALSE(tree.Remove("General"));

  const CCompoundFile file = CCompoundFile::OpenMemory(tree.Write());
  const auto children = file.GetRoot().GetChildren();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].name, "CONTENTS");
  EXPECT_EQ(file.GetRoot().ReadStream("Contents"), Text("new"));
  EXPECT_EQ(file.GetRoot().GetClassId(), kClassId);
}

// A damaged directory may let many entries share one chain of sectors: a copy
// of the whole file is bounded in all, not only stream by stream.
TEST(CCompoundFileTree, CopyOfAFileIsBoundedInAll) {
  const CCompoundFile file = CCompoundFile::OpenMemory(LegacyTree().Write());
  EXPECT_THROW(CCompoundFileTree::FromStorage(file.GetRoot(), 10000 + 300 + 8 + 10 + 4999), CArchiveException);
  EXPECT_NO_THROW(CCompoundFileTree::FromStorage(file.GetRoot(), 10000 + 300 + 8 + 10 + 5000));
}

TEST(CCompoundFileTree, RefusesNamesACompoundFileCannotHold) {
  CCompoundFileTree tree;
  for (const char* name : {"", "a/b", "a\\b", "a:b", "a!b", "12345678901234567890123456789012"})
    EXPECT_THROW(tree.SetStream(name, {}), CInvalidArgException) << name;
  EXPECT_THROW(tree.SetStream(std::string_view("a\0b", 3), {}), CInvalidArgException);
  EXPECT_NO_THROW(tree.SetStream("1234567890123456789012345678901", {}));
  EXPECT_NO_THROW(tree.SetStream("\x05SummaryInformation", {}));
}

TEST(CCompoundFileTree, ElementOfTheSameNameIsReplaced) {
  CCompoundFileTree tree;
  tree.SetStream("Data", Text("old"));
  tree.SetStorage("DATA").SetStream("Inner", Text("x"));
  tree.SetStream("data", Text("new"));
  const CCompoundFile file = CCompoundFile::OpenMemory(tree.Write());
  ASSERT_EQ(file.GetRoot().GetChildren().size(), 1u);
  EXPECT_EQ(file.GetRoot().ReadStream("Data"), Text("new"));
}

// libgsf's own command-line reader and olefile (an independent Python
// implementation) must see the same elements, sizes, content and class id.
TEST(CCompoundFileIndependentReaders, GsfToolListsAndExtractsOurStreams) {
  if (!RunCommand("command -v gsf").first) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string path = WriteScratch("compound-gsf", "legacy.quv", LegacyTree().Write());
  const auto [listed, listing] = RunCommand("gsf list '" + path + "'");
  ASSERT_TRUE(listed) << listing;
  for (const char* line : {"f                            10000 QUVDBS", "d                                0 General",
                           "f                                8 General/Version", "f                                0 Contents"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
  EXPECT_EQ(Text(RunCommand("gsf cat '" + path + "' General/RECOMMENDATIONS").second), Text("Save more."));
  EXPECT_EQ(Text(RunCommand("gsf cat '" + path + "' QUVDBS").second), Pattern(10000, 1));
}

TEST(CCompoundFileIndependentReaders, OlefileReadsOurLayoutAndClassId) {
  if (!RunCommand("/usr/bin/python3 -c 'import olefile' 2>/dev/null").first) GTEST_SKIP() << "python3-olefile is not installed";
  const std::string path = WriteScratch("compound-olefile", "legacy.quv", LegacyTree().Write());
  const std::string script =
      "import olefile, sys\n"
      "o = olefile.OleFileIO(sys.argv[1])\n"
      "print(o.root.clsid)\n"
      "for e in sorted(o.listdir(streams=True, storages=False)):\n"
      "    print('/'.join(e), o.get_size(e))\n"
      "print(o.openstream('General/Version').read().hex())\n";
  const auto [ok, output] = RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + path + "'");
  ASSERT_TRUE(ok) << output;
  EXPECT_EQ(output,
            "76543210-BA98-FEDC-0123-456789ABCDEF\n"
            "CMNDBS 300\n"
            "Contents 0\n"
            "General/PLANNERSNOTES 0\n"
            "General/RECOMMENDATIONS 10\n"
            "General/Version 8\n"
            "Itemize/Caf\xC3\xA9 costs 5000\n"
            "QUVDBS 10000\n"
            "0600323030302e31\n");
}

// --- damaged files -------------------------------------------------------

constexpr std::size_t kSector = 512;

DWORD GetDword(const std::vector<BYTE>& b, std::size_t at) {
  return DWORD(b.at(at)) | DWORD(b.at(at + 1)) << 8 | DWORD(b.at(at + 2)) << 16 | DWORD(b.at(at + 3)) << 24;
}
void PutDword(std::vector<BYTE>& b, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<BYTE>(v >> (8 * i));
}

// The offset of the directory entry named "Contents" (first directory sector).
std::size_t ContentsEntry(const std::vector<BYTE>& file) {
  const std::size_t directory = (GetDword(file, 0x30) + 1) * kSector;
  for (std::size_t entry = directory; entry + 128 <= directory + kSector; entry += 128)
    if (file.at(entry) == 'C' && file.at(entry + 2) == 'o' && file.at(entry + 4) == 'n') return entry;
  ADD_FAILURE() << "no Contents entry";
  return directory;
}

// Opens the file and reads every element of it, as loading a document does.
void ReadEverything(const std::vector<BYTE>& bytes) {
  CCompoundFileTree::FromStorage(CCompoundFile::OpenMemory(bytes).GetRoot());
}

struct DamageCase {
  const char* what;
  std::vector<BYTE> (*damage)(std::vector<BYTE>);
};

const DamageCase kDamageCases[] = {
    {"zero length", [](std::vector<BYTE>) { return std::vector<BYTE>{}; }},
    {"garbage", [](std::vector<BYTE> b) { return Pattern(b.size(), 9); }},
    {"header only", [](std::vector<BYTE> b) { return std::vector<BYTE>(b.begin(), b.begin() + kSector); }},
    {"truncated to half", [](std::vector<BYTE> b) { return std::vector<BYTE>(b.begin(), b.begin() + b.size() / 2); }},
    {"truncated by one sector", [](std::vector<BYTE> b) { b.resize(b.size() - kSector); return b; }},
    {"FAT sector beyond the file", [](std::vector<BYTE> b) { PutDword(b, 0x4C, 0x00FFFFF0); return b; }},
    {"FAT chains loop on themselves", [](std::vector<BYTE> b) {
       const std::size_t fat = (GetDword(b, 0x4C) + 1) * kSector;
       for (DWORD i = 0; i < kSector / 4; ++i) PutDword(b, fat + 4 * i, i);
       return b;
     }},
    {"FAT chains point beyond the file", [](std::vector<BYTE> b) {
       const std::size_t fat = (GetDword(b, 0x4C) + 1) * kSector;
       for (DWORD i = 0; i < kSector / 4; ++i) PutDword(b, fat + 4 * i, 0x00100000 + i);
       return b;
     }},
    {"directory sector beyond the file", [](std::vector<BYTE> b) { PutDword(b, 0x30, 0x00FFFFF0); return b; }},
    {"stream longer than its chain", [](std::vector<BYTE> b) { PutDword(b, ContentsEntry(b) + 0x78, DWORD(b.size() - 100)); return b; }},
    {"stream starts beyond the file", [](std::vector<BYTE> b) { PutDword(b, ContentsEntry(b) + 0x74, 0x00FFFFF0); return b; }},
};

class CCompoundFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(CCompoundFileDamage, IsRefusedWithAClearError) {
  const std::vector<BYTE> damaged = GetParam().damage(CurrentFile(Pattern(9000, 6)));
  try {
    ReadEverything(damaged);
    FAIL() << "damaged file was read";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("compound file"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CCompoundFileDamage, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// libgsf leaves out a directory entry whose stream is declared larger than the
// whole file: such a stream reads as missing (the document then finds no
// "Contents"), nothing of that size is allocated, and its siblings still read.
TEST(CCompoundFileCorruption, StreamLargerThanTheFileIsLeftOut) {
  CCompoundFileTree tree;
  tree.SetStream("Contents", Pattern(9000, 7));
  tree.SetStream("Other", Pattern(100, 8));
  std::vector<BYTE> damaged = tree.Write();
  PutDword(damaged, ContentsEntry(damaged) + 0x78, 0x7FFFFFF0);
  const CCompoundFile file = CCompoundFile::OpenMemory(damaged);
  EXPECT_FALSE(file.GetRoot().ReadStream("Contents"));
  EXPECT_EQ(file.GetRoot().ReadStream("Other"), Pattern(100, 8));
}

// Random corruption of the header, the FAT, the directory and the small
// streams must end in success or CArchiveException, never anything else.
TEST(CCompoundFileCorruption, RandomCorruptionNeverCrashes) {
  const std::vector<BYTE> valid = LegacyTree().Write();
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    std::vector<BYTE> damaged = valid;
    const int flips = 1 + round % 8;
    for (int i = 0; i < flips; ++i) {
      const std::size_t at = random() % std::min<std::size_t>(damaged.size(), 6 * kSector);
      damaged[round % 2 ? at : damaged.size() - 1 - at] = static_cast<BYTE>(random());
    }
    try {
      ReadEverything(damaged);
    } catch (const CArchiveException&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "round " << round << ": " << typeid(e).name() << " " << e.what();
    }
  }
}

}  // namespace
