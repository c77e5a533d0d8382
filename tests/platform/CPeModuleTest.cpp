// The PE resource reader: lookups by id, "#id" and text in PE32, PE32+ and a
// module made by the GNU tool chain, and damaged images that must be refused
// with an archive exception, never a crash or an over-read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CPeModule.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/CPeWriter.h"

namespace {

std::vector<BYTE> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string Text(const ResourceData& d) { return d ? std::string(d.data, d.data + d.size) : "<missing>"; }

CPeWriter SampleWriter() {
  CPeWriter w;
  w.Add("FORM_DEF", "F_GLOBAL", 0x409, Bytes("global form"));
  w.Add("FORM_DEF", "F_Spouse", 0x409, Bytes("spouse form"));
  w.Add(10, 101, 0, Bytes("neutral 101"));
  w.Add(10, 101, 0x407, Bytes("german 101"));
  w.Add(10, "ZETA", 0x407, Bytes("only german"));
  w.Add("ITEM NAMES", "Assets", 0, Bytes(""));
  return w;
}

struct Lookup {
  CResName type;
  CResName name;
  const char* expected;
};

const Lookup kLookups[] = {
    {"FORM_DEF", "F_GLOBAL", "global form"},
    {"form_def", "f_global", "global form"},  // texts without regard to case
    {"FORM_DEF", "F_SPOUSE", "spouse form"},
    {10, 101, "neutral 101"},  // the neutral language first
    {"#10", "#101", "neutral 101"},
    {10, "ZETA", "only german"},  // else the first listed
    {"ITEM NAMES", "ASSETS", ""},
    {"FORM_DEF", "F_MISSING", "<missing>"},
    {"#11", "#101", "<missing>"},
    {"FORM_DEF", 101, "<missing>"},
    {10, "#102", "<missing>"},
    {"10", "101", "<missing>"},  // the texts "10" and "101" are not ids
};

class PeLookup : public ::testing::TestWithParam<bool> {};

TEST_P(PeLookup, FindsByIdHashIdAndTextWithSizes) {
  CPeModule module(SampleWriter().Build(GetParam()));
  EXPECT_EQ(module.IsPe32Plus(), GetParam());
  EXPECT_EQ(module.GetEntries().size(), 6u);
  for (const Lookup& l : kLookups)
    EXPECT_EQ(Text(module.Find(l.type, l.name)), l.expected) << l.type.Display() << " " << l.name.Display();
  EXPECT_EQ(Text(module.Find(10, 101, 0x407)), "german 101");
  EXPECT_EQ(Text(module.Find(10, 101, 0x409)), "<missing>");
  ResourceData empty = module.Find("ITEM NAMES", "Assets");
  EXPECT_TRUE(empty);
  EXPECT_EQ(empty.size, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, PeLookup, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST(CPeModule, ReadsAModuleMadeByWindresAndLd) {
  std::string path = std::string(KEL_FIXTURE_DIR) + "/WINDRES.DLL";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "i686-w64-mingw32-windres/ld were not found at configure time, so " << path << " was not built";
  auto module = CPeModule::Load(path);
  std::ifstream form(kel::test::SourcePath("tests/tools/fixtures/form.txt"), std::ios::binary);
  std::string formText((std::istreambuf_iterator<char>(form)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text(module->Find("FORM_DEF", "f_global")), formText);
  EXPECT_EQ(Text(module->Find("FORMS", "DIRECTORY")), "MENU\nData Entry\n");
  EXPECT_TRUE(module->Find(10, "#101"));
  EXPECT_TRUE(module->Find("ITEMNAMES", "Assets"));
  EXPECT_EQ(module->GetEntries().size(), 4u);
}

TEST(CPeModule, MissingFileGivesTheProgramsMessage) {
  std::string path = kel::test::ScratchFolder("pe-missing") + "/QUVFRM2.DLL";
  try {
    CPeModule::Load(path);
    FAIL() << "loaded a missing module";
  } catch (const CModuleLoadException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot load " + path);
    EXPECT_EQ(e.GetPath(), path);
  }
}

// A module with the one resource (10, 1): the writer puts the root table at
// file offset 0x200, the type table at 0x218, the language table at 0x230 and
// the data entry at 0x248.
std::vector<BYTE> OneResourceImage() {
  CPeWriter w;
  w.Add(10, 1, 0, Bytes("payload"));
  return w.Build();
}

void PutDword(std::vector<BYTE>& image, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) image.at(at + static_cast<std::size_t>(i)) = static_cast<BYTE>(v >> (8 * i));
}

struct Damage {
  const char* name;
  std::size_t at;
  DWORD value;
  const char* reason;
};

const Damage kDamages[] = {
    {"noMz", 0x00, 0x00005858, "no MZ header"},
    {"peHeaderPastEnd", 0x3C, 0xFFFFFFF0, "ends inside its headers"},
    {"noPeSignature", 0x80, 0x00004550 ^ 0xFF, "no PE signature"},
    {"sectionTablePastEnd", 0x84, 0xFFFF014C, "ends inside its headers"},      // 65535 sections
    {"resourceRvaUnmapped", 0x108, 0x00005000, "directory outside the file"},
    {"loopToRoot", 0x214, 0x80000000, "a loop"},              // the type's subdirectory is the root
    {"dataWhereDirectoryBelongs", 0x214, 0x00000018, "data where a directory belongs"},
    {"entryCountPastSection", 0x20C, 0xFFFFFFFF, "entries outside its section"},   // 65535 named + 65535 id entries
    {"nameTextPastSection", 0x210, 0x8000FFF0, "name outside its section"},
    {"dataRvaPastFile", 0x248, 0xFFFFFF00, "data outside the file"},
    {"hugeSize", 0x24C, 0xFFFFFFF0, "data outside the file"},
    {"sizeOnePastSection", 0x24C, 0x00000200 - 0x58 + 1, "data outside the file"},
    {"languageAsName", 0x230 + 16, 0x80000000, "language given as a name"},
};

TEST(CPeModule, DamagedImagesAreRefused) {
  ASSERT_NO_THROW(CPeModule{OneResourceImage()});
  const std::vector<BYTE> good = OneResourceImage();
  ASSERT_EQ(good[0x248] | good[0x249] << 8, 0x1058);  // the layout the damages assume
  ASSERT_EQ(good[0x24C], 7);
  ASSERT_EQ(good[0x214] | good[0x217] << 24, 0x80000018 & 0x800000FF);
  for (const Damage& d : kDamages) {
    std::vector<BYTE> image = OneResourceImage();
    PutDword(image, d.at, d.value);
    try {
      CPeModule module(image);
      ADD_FAILURE() << d.name << " was accepted";
    } catch (const CArchiveException& e) {
      EXPECT_NE(std::string(e.what()).find(d.reason), std::string::npos) << d.name << ": " << e.what();
    }
  }
}

// Language tables 8 bytes apart, each reading the same repeated pattern as
// its header and entries: every table is distinct (no loop), yet together they
// list far more entries than the section holds.
TEST(CPeModule, OverlappingDirectoriesAreRefused) {
  CPeWriter w;
  w.Add(10, 1, 0, std::vector<BYTE>(0x6000, 0));
  std::vector<BYTE> image = w.Build();
  const std::size_t s = 0x200;  // the resource section, at RVA 0x1000
  std::fill(image.begin() + s, image.begin() + s + 0x6000, BYTE{0});
  PutDword(image, s + 12, 0x00010000);               // root: one id entry
  PutDword(image, s + 16, 10);                       //   type 10
  PutDword(image, s + 20, 0x80000040);               //   -> name table at +0x40
  const DWORD names = 240;
  PutDword(image, s + 0x40 + 12, names << 16);       // name table: 240 id entries
  for (DWORD i = 0; i < names; ++i) {
    PutDword(image, s + 0x50 + 8 * i, i + 1);
    PutDword(image, s + 0x54 + 8 * i, 0x80000000 | (0x1000 + 8 * i));  // language tables 8 apart
  }
  // From +0x1000 the pattern {language 0x409, 0x800}: each table reads 0x800
  // entries (the count words), each pointing at the data entry at +0x800.
  for (std::size_t at = s + 0x1000; at + 8 <= s + 0x6000; at += 8) {
    PutDword(image, at, 0x409);
    PutDword(image, at + 4, 0x800);
  }
  PutDword(image, s + 0x800, 0x1000);  // data entry: 4 bytes at the section's start
  PutDword(image, s + 0x804, 4);
  try {
    CPeModule module(image);
    FAIL() << "accepted " << module.GetEntries().size() << " entries";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("directories overlap"), std::string::npos) << e.what();
  }
}

TEST(CPeModule, EveryTruncationIsRefusedOrStillInside) {
  const std::vector<BYTE> image = OneResourceImage();
  for (std::size_t size = 0; size < image.size(); ++size) {
    std::vector<BYTE> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    try {
      CPeModule module(cut);
      for (const auto& e : module.GetEntries()) {
        EXPECT_LE(e.offset + e.size, size);  // never reaches past the cut
      }
    } catch (const CArchiveException&) {
    }
  }
}

TEST(CPeModule, DamagedFileOnDiskGivesTheProgramsMessage) {
  std::string path = kel::test::ScratchFolder("pe-damaged") + "/QUVBASE.DLL";
  std::vector<BYTE> image = OneResourceImage();
  image.resize(0x220);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 0x220);
  try {
    CPeModule::Load(path);
    FAIL() << "loaded a damaged module";
  } catch (const CModuleLoadException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot load " + path);
    EXPECT_NE(e.GetReason().find("damaged module"), std::string::npos) << e.GetReason();
  }
}

}  // namespace
