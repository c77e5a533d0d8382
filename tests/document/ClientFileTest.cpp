// The client file: the byte layout of "Contents" against hand-written bytes,
// round trips of every section, damaged files, the legacy layout and its
// conversion to the current one, safe saving and the document password.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "document/CKelDoc32.h"
#include "document/CTvqQuvDoc.h"
#include "document/IPasswordPrompt.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CCompoundFileSaver.h"
#include "platform/CCompoundFileTree.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/document/ItemizationFixture.h"

namespace {

namespace fs = std::filesystem;
using kel::CCompoundFile;
using kel::CCompoundFileTree;
using Bytes = std::vector<BYTE>;

const char kSet[] = R"(
page 1 number
  X
  Y
page 2 text
  T
)";

const char kInvalidFormat[] = "Invalid file format.  Some or all of the document contents were not loaded.";

// Answers the password dialogs from a script; nullopt is Cancel.  As in the
// dialog, OK can only confirm the expected text.
class CScriptedPasswords : public IPasswordPrompt {
 public:
  std::deque<std::optional<std::string>> typed;
  std::vector<std::pair<std::string, BOOL>> asked;  // expected, entering

  BOOL AskNewPassword(std::string& password) override {
    std::optional<std::string> t = Next();
    if (!t) return FALSE;
    password = *t;
    return TRUE;
  }
  BOOL ConfirmPassword(const std::string& expected, BOOL entering) override {
    asked.emplace_back(expected, entering);
    std::optional<std::string> t = Next();
    return t && *t == expected ? TRUE : FALSE;
  }

 private:
  std::optional<std::string> Next() {
    if (typed.empty()) return std::nullopt;
    std::optional<std::string> t = typed.front();
    typed.pop_front();
    return t;
  }
};

class CPasswordHost : public CFakeHost {
 public:
  CScriptedPasswords passwords;
  IPasswordPrompt* GetPasswordPrompt() const override { return const_cast<CScriptedPasswords*>(&passwords); }
};

// The document of the current data version; conversion only stamps it.
class CFileDoc : public CKelDoc32 {
 public:
  CFileDoc(IMessageService* messages, IDocumentHost* host) : CKelDoc32(messages, host) {}
  int conversions = 0;
  int dataLoaded = 0;
  std::string versionBeforeConversion;
  std::string GetCurrentDataVersion() const override { return "2026.0"; }
  void ConvertData() override {
    ++conversions;
    versionBeforeConversion = GetDataVersion();
    SetDataVersion("2026.0");
  }
  void OnDataLoaded() override { ++dataLoaded; }
};

// A saver whose writes fail as on a full disk.
class CFullDiskSaver : public kel::CCompoundFileSaver {
 protected:
  ssize_t WriteSome(int, const BYTE*, std::size_t) override {
    errno = ENOSPC;
    return -1;
  }
};

// Hand-written bytes: a length byte checked against the text, raw bytes.
struct ByteWriter {
  Bytes bytes;
  ByteWriter& S(BYTE length, std::string_view text) {
    EXPECT_EQ(length, text.size()) << text;
    bytes.push_back(length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  ByteWriter& B(std::initializer_list<int> raw) {
    for (int b : raw) bytes.push_back(static_cast<BYTE>(b));
    return *this;
  }
};

const std::initializer_list<int> kSignature = {0x08, 0x92, 0x11, 0x2C, 0xF4, 0xDD, 0xCD, 0x4A,
                                               0x9C, 0xB5, 0x99, 0x3B, 0x23, 0x81, 0x43, 0x65};

// X = 2.5, T = "Hi", password "ab", recommendations "Buy", one report entry.
Bytes GoldenContents() {
  ByteWriter w;
  w.B(kSignature).S(0x0E, "<KEL-DOCUMENT>").S(0x06, "2026.0");
  w.S(0x0A, "<PASSWORD>").B({0x02, 0x9E, 0x9D}).S(0x0B, "</PASSWORD>");  // 255 - 'a', 255 - 'b'
  w.S(0x0A, "<DATASETS>").S(0x07, "TESTDBS");
  w.S(0x01, "X").B({0x00, 0x00, 0x00, 0x00, 0x01, 0x00}).B({0, 0, 0, 0, 0, 0, 0x04, 0x40});  // 2.5
  w.S(0x01, "T").B({0x00, 0x00, 0x00, 0x00, 0x02, 0x00}).S(0x02, "Hi");
  w.B({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});  // end record: "", 1, 0, 0
  w.S(0x0B, "</DATASETS>").S(0x0E, "<ITEMIZATIONS>").S(0x0F, "</ITEMIZATIONS>");
  w.S(0x11, "<RECOMMENDATIONS>").S(0x03, "Buy").S(0x12, "</RECOMMENDATIONS>");
  w.S(0x0F, "<PLANNERSNOTES>").B({0x00}).S(0x10, "</PLANNERSNOTES>");
  w.S(0x13, "<REPORT_SELECTIONS>").S(0x08, "PLAN.WIN");
  w.B({0x01, 0, 0, 0}).S(0x01, "A");      // sections
  w.B({0x00, 0, 0, 0});                   // itemizations
  w.B({0x01, 0, 0, 0}).S(0x05, "Value");  // investment columns
  w.B({0x00, 0, 0, 0});                   // insurance columns
  w.S(0x14, "</REPORT_SELECTIONS>").S(0x0F, "</KEL-DOCUMENT>");
  return w.bytes;
}

void WriteTreeFile(const std::string& path, const CCompoundFileTree& tree) {
  Bytes bytes = tree.Write();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ClientFileTest : public ::testing::Test {
 protected:
  ClientFileTest() : module(PackModule(CompileSource(kSet), "TESTDBS.DLL")) {
    host.modules = {{module.get(), "TESTDBS"}};
    doc.DeleteContents();
    static int counter = 0;
    dir = fs::temp_directory_path() / ("kelfile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir);
  }
  ~ClientFileTest() override { fs::remove_all(dir); }

  std::string Path(const char* name) const { return (dir / name).string(); }
  std::unique_ptr<CFileDoc> NewDoc() {
    auto d = std::make_unique<CFileDoc>(&messages, &host);
    d->DeleteContents();
    return d;
  }
  static void WriteTree(const std::string& path, const CCompoundFileTree& tree) { WriteTreeFile(path, tree); }
  static void WriteContents(const std::string& path, const Bytes& contents) {
    CCompoundFileTree tree;
    tree.SetStream("Contents", contents);
    WriteTree(path, tree);
  }
  static Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  double Number(CKelDoc32& d, const char* name) {
    double v = 0;
    d.GetNumber(d.FindData(name), v, FALSE);
    return v;
  }
  std::string Text(CKelDoc32& d, const char* name) {
    std::string t;
    d.GetString(d.FindData(name), t, FALSE);
    return t;
  }
  BOOL Blank(CKelDoc32& d, const char* name) {
    CDataInfo info;
    d.GetDataInfo(d.FindData(name), info);
    return info.Has(DI_BLANK);
  }
  void FillGoldenDocument() {
    doc.SetNumberByName("X", 2.5);
    doc.SetTextByName("T", "Hi");
    doc.SetDataVersion("2026.0");
    doc.SetPassword("ab");
    doc.SetDocumentText("RECOMMENDATIONS", "Buy", 3);
    CReportSelections& s = doc.GetReportSelections("C:\\Reports\\Plan.win");
    s.GetSections() = {"A"};
    s.GetInvestmentColumns() = {"Value"};
  }

  std::unique_ptr<CPeModule> module;
  CPasswordHost host;
  CScriptedMessages messages;
  CFileDoc doc{&messages, &host};
  fs::path dir;
};

TEST_F(ClientFileTest, ContentsMatchesTheHandWrittenLayout) {
  FillGoldenDocument();
  CArchive ar;
  doc.Serialize(ar);
  EXPECT_EQ(ar.Bytes(), GoldenContents());

  // The same bytes land in the file's "Contents", with the document's class id.
  ASSERT_TRUE(doc.OnSaveDocument(Path("golden.kel")));
  CCompoundFile file = CCompoundFile::Open(Path("golden.kel"));
  EXPECT_EQ(file.GetRoot().ReadStream("Contents"), GoldenContents());
  const kel::CompoundFileClassId classId = {0xF7, 0x74, 0x05, 0x4F, 0x7B, 0xF0, 0xD3, 0x11,
                                            0x98, 0x4C, 0x00, 0x10, 0x4B, 0x97, 0xD0, 0x5E};
  EXPECT_EQ(file.GetRoot().GetClassId(), classId);
}

TEST_F(ClientFileTest, TheGoldenContentsLoadsBack) {
  host.passwords.typed = {"ab"};
  CArchive in(GoldenContents());
  doc.Serialize(in);
  EXPECT_TRUE(doc.IsLoaded());
  EXPECT_EQ(Number(doc, "X"), 2.5);
  EXPECT_EQ(Text(doc, "T"), "Hi");
  EXPECT_TRUE(Blank(doc, "Y"));
  EXPECT_EQ(doc.GetPassword(), "ab");
  EXPECT_EQ(doc.GetDocumentText("RECOMMENDATIONS"), "Buy");
  EXPECT_EQ(doc.GetReportSelections("/elsewhere/plan.WIN").GetInvestmentColumns(), std::vector<std::string>{"Value"});
  EXPECT_EQ(doc.dataLoaded, 1);
}

TEST_F(ClientFileTest, EverySectionSurvivesSaveAndOpen) {
  FillGoldenDocument();
  doc.SetPassword("");
  doc.SetNumberByName("Y", -1e300);
  doc.SetItemizedFlag(doc.FindData("Y"), TRUE);
  doc.SetDocumentText("PLANNERSNOTES", "line 1\r\nline 2", 14);
  CReportSelections& s = doc.GetReportSelections("other.win");
  s.GetItemizations() = {"INVESTMENTS2", "INSURANCE"};
  s.GetInsuranceColumns() = {"Face", std::string(300, 'w')};  // a long string takes the 0xFF prefix
  ASSERT_TRUE(doc.OnSaveDocument(Path("a.kel")));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), Path("a.kel"));

  auto back = NewDoc();
  ASSERT_TRUE(back->OnOpenDocument(Path("a.kel")));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_TRUE(host.passwords.asked.empty());  // no password, no prompt
  EXPECT_EQ(back->GetPathName(), Path("a.kel"));
  EXPECT_EQ(Number(*back, "X"), 2.5);
  EXPECT_EQ(Number(*back, "Y"), -1e300);
  EXPECT_TRUE(back->IsItemized(back->FindData("Y")));
  EXPECT_EQ(Text(*back, "T"), "Hi");
  EXPECT_EQ(back->GetDocumentText("RECOMMENDATIONS"), "Buy");
  EXPECT_EQ(back->GetDocumentText("PLANNERSNOTES"), "line 1\r\nline 2");
  EXPECT_EQ(back->GetReportSelectionsMap(), doc.GetReportSelectionsMap());
  EXPECT_EQ(back->conversions, 1);
  EXPECT_EQ(back->versionBeforeConversion, "2026.0");
  EXPECT_FALSE(back->IsModified());
}

TEST_F(ClientFileTest, AnEmptyPasswordWritesNoPasswordSection) {
  CArchive ar;
  doc.Serialize(ar);
  std::string bytes(ar.Bytes().begin(), ar.Bytes().end());
  EXPECT_EQ(bytes.find("PASSWORD>"), std::string::npos);
  EXPECT_NE(bytes.find("<PLANNERSNOTES>"), std::string::npos);  // empty texts still write their tags
}

// What this program does not know is written back rather than destroyed.
TEST_F(ClientFileTest, UnknownDataSetsAndItemizationsOfTheCurrentVersionAreKept) {
  ByteWriter w;
  w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2026.0").S(10, "<DATASETS>");
  w.S(6, "NEWDBS").S(3, "NEW").B({0, 0, 0x20, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0, itemized
  w.B({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}).S(11, "</DATASETS>");
  w.S(14, "<ITEMIZATIONS>").S(6, "FUTURE").B({2, 0, 0, 0}).S(4, "a\tb\n").S(2, "c\n").S(15, "</ITEMIZATIONS>");
  w.S(15, "</KEL-DOCUMENT>");
  WriteContents(Path("new.kel"), w.bytes);
  ASSERT_TRUE(doc.OnOpenDocument(Path("new.kel")));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Cannot find itemization for FUTURE"});
  ASSERT_EQ(doc.GetUnrecognizedItemizations().size(), 1u);
  ASSERT_EQ(doc.GetUnknownDataSets().size(), 1u);

  ASSERT_TRUE(doc.OnSaveDocument(Path("new.kel")));
  messages.Clear();
  auto back = NewDoc();
  ASSERT_TRUE(back->OnOpenDocument(Path("new.kel")));
  ASSERT_EQ(back->GetUnknownDataSets().size(), 1u);
  EXPECT_EQ(back->GetUnknownDataSets()[0].first, "NEWDBS");
  ASSERT_EQ(back->GetUnknownDataSets()[0].second.size(), 1u);
  const DataSetRecord& r = back->GetUnknownDataSets()[0].second[0];
  EXPECT_EQ(r.name, "NEW");
  EXPECT_EQ(r.itemized, 0x20);
  EXPECT_EQ(r.type, RECORD_NUMBER);
  EXPECT_EQ(r.number, 1.0);
  ASSERT_EQ(back->GetUnrecognizedItemizations().size(), 1u);
  EXPECT_EQ(back->GetUnrecognizedItemizations().at(0)->GetName(), "FUTURE");
  EXPECT_EQ(back->GetUnrecognizedItemizations().at(0)->GetPendingLines(), (std::vector<std::string>{"a\tb\n", "c\n"}));
}

// The module's dictionary is checked when the document first builds its
// data set; every later rebuild of the contents (each open) reuses it.
TEST_F(ClientFileTest, ReopeningReusesTheCheckedDictionary) {
  const CDataDictionary* checked = doc.GetDataSet(1).GetDictionary();
  ASSERT_NE(checked, nullptr);
  doc.DeleteContents();
  EXPECT_EQ(doc.GetDataSet(1).GetDictionary(), checked);
  EXPECT_NE(doc.FindData("X"), 0u);
  auto other = NewDoc();
  EXPECT_NE(other->GetDataSet(1).GetDictionary(), checked);  // another document checks its own
}

// Values of names the data set does not list: a file of this or a newer
// version keeps them and writes them back inside their data set, after the
// set's own records; an older file's are left to the conversion (dropped).
struct UnlistedValuesCase {
  const char* version;
  bool kept;
};

class UnlistedValues : public ClientFileTest, public ::testing::WithParamInterface<UnlistedValuesCase> {};

TEST_P(UnlistedValues, AreKeptForFilesNotOlderThanThisProgram) {
  const UnlistedValuesCase& c = GetParam();
  ByteWriter w;
  w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, c.version).S(10, "<DATASETS>").S(7, "TESTDBS");
  w.S(1, "X").B({0x00, 0x00, 0x00, 0x00, 0x01, 0x00}).B({0, 0, 0, 0, 0, 0, 0x04, 0x40});         // 2.5
  w.S(8, "NEW_RATE").B({0x00, 0x00, 0x20, 0x00, 0x01, 0x00}).B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0, itemized
  w.S(8, "NEW_NOTE").B({0x00, 0x00, 0x00, 0x00, 0x02, 0x00}).S(2, "Hi");
  w.B({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}).S(11, "</DATASETS>").S(15, "</KEL-DOCUMENT>");
  WriteContents(Path("unlisted.kel"), w.bytes);
  ASSERT_TRUE(doc.OnOpenDocument(Path("unlisted.kel")));
  double x = 0;
  doc.GetNumber(doc.FindData("X"), x, FALSE);
  EXPECT_EQ(x, 2.5);
  const std::vector<DataSetRecord>& unlisted = doc.GetDataSet(1).GetUnlistedRecords();
  ASSERT_EQ(unlisted.size(), c.kept ? 2u : 0u);

  ASSERT_TRUE(doc.OnSaveDocument(Path("unlisted.kel")));
  auto back = NewDoc();
  ASSERT_TRUE(back->OnOpenDocument(Path("unlisted.kel")));
  const std::vector<DataSetRecord>& again = back->GetDataSet(1).GetUnlistedRecords();
  if (!c.kept) {
    CArchive ar;
    doc.Serialize(ar);
    std::string text(ar.Bytes().begin(), ar.Bytes().end());
    EXPECT_EQ(text.find("NEW_"), std::string::npos);
    return;
  }
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].name, "NEW_RATE");
  EXPECT_EQ(again[0].type, RECORD_NUMBER);
  EXPECT_EQ(again[0].itemized, 0x20);
  EXPECT_EQ(again[0].number, 1.0);
  EXPECT_EQ(again[1].name, "NEW_NOTE");
  EXPECT_EQ(again[1].type, RECORD_TEXT);
  EXPECT_EQ(again[1].text, "Hi");
  // Written back the same way: opened and saved again, the bytes stay.
  CArchive first, second;
  doc.Serialize(first);
  back->Serialize(second);
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

INSTANTIATE_TEST_SUITE_P(Versions, UnlistedValues,
                         ::testing::Values(UnlistedValuesCase{"2026.0", true}, UnlistedValuesCase{"2099.0", true},
                                           UnlistedValuesCase{"2009.1", false}));

TEST_F(ClientFileTest, UnlistedItemizationsOfAnOlderVersionAreSilentAndDropped) {
  ByteWriter w;
  w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2009.1");
  w.S(14, "<ITEMIZATIONS>").S(4, "GONE").B({1, 0, 0, 0}).S(2, "x\n").S(15, "</ITEMIZATIONS>").S(15, "</KEL-DOCUMENT>");
  WriteContents(Path("old.kel"), w.bytes);
  ASSERT_TRUE(doc.OnOpenDocument(Path("old.kel")));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(doc.versionBeforeConversion, "2009.1");
  EXPECT_EQ(doc.GetUnrecognizedItemizations().size(), 1u);
  CArchive ar;
  doc.Serialize(ar);
  std::string text(ar.Bytes().begin(), ar.Bytes().end());
  EXPECT_EQ(text.find("GONE"), std::string::npos);
}

// Contents that open: what the reader skips, accepts and reports.
struct OpenCase {
  const char* what;
  Bytes contents;
  bool loaded;
  double x;  // 0 = blank
};

Bytes WithX(std::initializer_list<std::pair<BYTE, std::string_view>> before, bool signatureOk = true) {
  ByteWriter w;
  if (signatureOk) w.B(kSignature); else w.B({0x09, 0x92, 0x11, 0x2C, 0xF4, 0xDD, 0xCD, 0x4A, 0x9C, 0xB5, 0x99, 0x3B, 0x23, 0x81, 0x43, 0x65});
  for (const auto& [length, text] : before) w.S(length, text);
  w.S(14, "<KEL-DOCUMENT>").S(6, "2026.0");
  w.S(17, "<RECOMMENDATIONS>").S(2, "R!").S(4, "junk");  // the end tag is taken as it comes
  w.S(10, "<DATASETS>").S(7, "TESTDBS");
  w.S(1, "Z").B({0, 0, 0, 0, 7, 0});  // a record of an unknown type has no value
  w.S(1, "X").B({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x1C, 0x40});  // 7.0
  w.B({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}).S(11, "</DATASETS>");
  w.S(15, "</KEL-DOCUMENT>");
  return w.bytes;
}

TEST_F(ClientFileTest, ContentsThatOpen) {
  const OpenCase cases[] = {
      {"signature and end tag only", ByteWriter{}.B(kSignature).S(15, "</KEL-DOCUMENT>").bytes, true, 0},
      {"strings before the start tag", WithX({{5, "hello"}, {10, "<DATASETS>"}}), true, 7},
      {"sections in another order", WithX({}), true, 7},
      {"a wrong signature", WithX({}, false), false, 0},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    messages.Clear();
    WriteContents(Path("case.kel"), c.contents);
    auto d = NewDoc();
    ASSERT_TRUE(d->OnOpenDocument(Path("case.kel")));
    EXPECT_EQ(d->IsLoaded(), c.loaded);
    EXPECT_EQ(Number(*d, "X"), c.x);
    EXPECT_EQ(Blank(*d, "X"), c.x == 0);
    EXPECT_EQ(messages.Texts(), c.loaded ? std::vector<std::string>{} : std::vector<std::string>{kInvalidFormat});
    // A file read only in part is not bound to the document, so no save replaces it.
    EXPECT_EQ(d->GetPathName(), c.loaded ? Path("case.kel") : "");
    EXPECT_EQ(d->dataLoaded, c.loaded ? 1 : 0);
  }
  WriteContents(Path("case.kel"), WithX({}));
  auto d = NewDoc();
  ASSERT_TRUE(d->OnOpenDocument(Path("case.kel")));
  EXPECT_EQ(d->GetDocumentText("RECOMMENDATIONS"), "R!");
}

TEST_F(ClientFileTest, APartlyReadFileIsNeverOverwrittenByAutosave) {
  WriteContents(Path("bad.kel"), WithX({}, false));
  Bytes before = FileBytes(Path("bad.kel"));
  ASSERT_TRUE(doc.OnOpenDocument(Path("bad.kel")));
  doc.SetNumberByName("X", 1);
  EXPECT_FALSE(doc.SaveIfModified());  // untitled: nothing is written
  EXPECT_EQ(FileBytes(Path("bad.kel")), before);
}

// Contents that fail the open: the framework's message, the document left as
// a new one, never a crash.
TEST_F(ClientFileTest, DamagedContentsFailTheOpen) {
  Bytes golden = GoldenContents();
  std::vector<std::pair<std::string, Bytes>> cases;
  // (An empty "Contents" is the legacy layout's mark, tested with it.)
  for (std::size_t cut : {std::size_t{8}, std::size_t{16}, std::size_t{20}, std::size_t{60},
                          std::size_t{100}, golden.size() / 2, golden.size() - 1})
    cases.emplace_back("cut at " + std::to_string(cut), Bytes(golden.begin(), golden.begin() + static_cast<long>(cut)));
  cases.emplace_back("no end tag", Bytes(golden.begin(), golden.end() - 16));
  cases.emplace_back("huge row count",
                     ByteWriter{}.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2009.1").S(14, "<ITEMIZATIONS>").S(1, "I")
                         .B({0xFF, 0xFF, 0xFF, 0x7F}).S(15, "</ITEMIZATIONS>").S(15, "</KEL-DOCUMENT>").bytes);
  cases.emplace_back("negative selection count",
                     ByteWriter{}.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2026.0").S(19, "<REPORT_SELECTIONS>")
                         .S(1, "K").B({0xFF, 0xFF, 0xFF, 0xFF}).S(15, "</KEL-DOCUMENT>").bytes);
  {
    // Itemizations of five bytes each, each a whole store in memory: the
    // file cannot make the program take more than its size warrants.
    ByteWriter w;
    w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2009.1").S(14, "<ITEMIZATIONS>");
    for (int k = 0; k < 60000; ++k) w.B({0, 0, 0, 0, 0});
    cases.emplace_back("itemizations beyond the file's memory", w.S(15, "</ITEMIZATIONS>").S(15, "</KEL-DOCUMENT>").bytes);
  }
  cases.emplace_back("huge string length",
                     ByteWriter{}.B(kSignature).S(14, "<KEL-DOCUMENT>").B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).bytes);
  for (const auto& [what, contents] : cases) {
    SCOPED_TRACE(what);
    messages.Clear();
    host.passwords.typed = {"ab"};
    WriteContents(Path("damaged.kel"), contents);
    auto d = NewDoc();
    EXPECT_FALSE(d->OnOpenDocument(Path("damaged.kel")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_TRUE(Blank(*d, "X"));
    EXPECT_EQ(d->GetPathName(), "");
    EXPECT_FALSE(d->IsModified());
  }
}

TEST_F(ClientFileTest, AFileThatIsNoClientFileLeavesTheDocumentAlone) {
  doc.SetNumberByName("X", 3);
  std::ofstream(Path("text.kel")) << "not a compound file";
  CCompoundFileTree noContents;
  noContents.SetStream("Other", {1, 2, 3});
  WriteTree(Path("nocontents.kel"), noContents);
  EXPECT_FALSE(doc.OnOpenDocument(Path("text.kel")));
  EXPECT_FALSE(doc.OnOpenDocument(Path("missing.kel")));
  // Each message names the file and says why it could not be opened.
  ASSERT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(messages.Texts()[0].rfind("Failed to open document.\n\n", 0), 0u) << messages.Texts()[0];
  EXPECT_NE(messages.Texts()[0].find(Path("text.kel")), std::string::npos) << messages.Texts()[0];
  EXPECT_NE(messages.Texts()[1].find(Path("missing.kel")), std::string::npos) << messages.Texts()[1];
  EXPECT_NE(messages.Texts()[1].find("No such file"), std::string::npos) << messages.Texts()[1];
  EXPECT_EQ(Number(doc, "X"), 3);
  messages.Clear();
  EXPECT_FALSE(doc.OnOpenDocument(Path("nocontents.kel")));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
}

TEST_F(ClientFileTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  doc.SetNumberByName("X", 1);
  ASSERT_TRUE(doc.OnSaveDocument(Path("keep.kel")));
  Bytes before = FileBytes(Path("keep.kel"));
  doc.SetNumberByName("X", 2);
  CFullDiskSaver full;
  doc.SetFileSaver(&full);
  EXPECT_FALSE(doc.SaveIfModified());
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0].rfind("Failed to save document.\n\n", 0), 0u) << messages.Texts()[0];
  EXPECT_NE(messages.Texts()[0].find("No space left on device"), std::string::npos);
  EXPECT_EQ(FileBytes(Path("keep.kel")), before);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(ClientFileTest, SavingOverTheOpenedFileKeepsElementsItDoesNotWrite) {
  CCompoundFileTree tree;
  tree.SetStream("Contents", ByteWriter{}.B(kSignature).S(15, "</KEL-DOCUMENT>").bytes);
  tree.SetStorage("Extra").SetStream("Note", {7, 8});
  WriteTree(Path("extra.kel"), tree);
  ASSERT_TRUE(doc.OnOpenDocument(Path("extra.kel")));
  ASSERT_TRUE(doc.OnSaveDocument(Path("extra.kel")));
  std::optional<kel::CCompoundFileStorage> extra = CCompoundFile::Open(Path("extra.kel")).GetRoot().OpenStorage("Extra");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->ReadStream("Note"), (Bytes{7, 8}));
}

// --- the password ----------------------------------------------------------------

TEST_F(ClientFileTest, AProtectedFileAsksForItsPassword) {
  struct Case {
    const char* password;
    std::optional<std::string> typed;
    bool opens;
  } cases[] = {
      {"secret", "secret", true},
      {"secret", std::nullopt, false},        // Cancel
      {"p\xFFq\xFF", "p\xFFq\xFF", true},     // byte 0xFF is stored as 0 and still read whole
      {"\xFF", "\xFF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    auto d = NewDoc();
    d->SetNumberByName("X", 5);
    d->SetPassword(c.password);
    ASSERT_TRUE(d->OnSaveDocument(Path("p.kel")));
    host.passwords.asked.clear();
    host.passwords.typed = {c.typed};
    messages.Clear();
    auto back = NewDoc();
    EXPECT_EQ(back->OnOpenDocument(Path("p.kel")), c.opens);
    ASSERT_EQ(host.passwords.asked.size(), 1u);
    EXPECT_EQ(host.passwords.asked[0].first, c.password);
    EXPECT_TRUE(host.passwords.asked[0].second);  // "Enter Password"
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Number(*back, "X"), c.opens ? 5 : 0);
    EXPECT_EQ(back->GetPassword(), c.opens ? c.password : "");
  }
}

TEST_F(ClientFileTest, APasswordWithoutItsClosingTagStillAsks) {
  ByteWriter w;
  w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2026.0").S(10, "<PASSWORD>").B({0x01, 0x9E});  // "a"
  w.S(10, "<DATASETS>").S(7, "TESTDBS").S(1, "X").B({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x1C, 0x40});
  w.B({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}).S(11, "</DATASETS>").S(15, "</KEL-DOCUMENT>");
  WriteContents(Path("cut.kel"), w.bytes);
  EXPECT_FALSE(doc.OnOpenDocument(Path("cut.kel")));  // no answer scripted: Cancel
  EXPECT_EQ(host.passwords.asked.size(), 1u);
  host.passwords.typed = {"a"};
  ASSERT_TRUE(doc.OnOpenDocument(Path("cut.kel")));
  EXPECT_EQ(Number(doc, "X"), 7);  // the string after the password is still tested
}

TEST_F(ClientFileTest, WithoutAPromptAProtectedFileDoesNotOpen) {
  doc.SetPassword("x");
  ASSERT_TRUE(doc.OnSaveDocument(Path("x.kel")));
  CFakeHost bare;
  bare.modules = host.modules;
  CFileDoc d(&messages, &bare);
  EXPECT_FALSE(d.OnOpenDocument(Path("x.kel")));
}

TEST_F(ClientFileTest, ProtectAndUnprotectSaveATitledDocumentAtOnce) {
  EXPECT_EQ(doc.GetProtectDocumentMenuText(), "&Protect Document...");
  host.passwords.typed = {"pw"};
  doc.OnToolsProtectDocument();  // untitled: kept until saved
  EXPECT_EQ(doc.GetPassword(), "pw");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetProtectDocumentMenuText(), "Un&protect Document...");
  ASSERT_TRUE(doc.OnSaveDocument(Path("t.kel")));

  host.passwords.typed = {"wrong"};
  doc.OnToolsProtectDocument();
  EXPECT_EQ(doc.GetPassword(), "pw");
  host.passwords.typed = {"pw"};
  doc.OnToolsProtectDocument();
  EXPECT_EQ(doc.GetPassword(), "");
  EXPECT_FALSE(doc.IsModified());  // saved at once
  EXPECT_EQ(host.passwords.asked.back(), (std::pair<std::string, BOOL>{"pw", FALSE}));
  host.passwords.asked.clear();
  auto back = NewDoc();
  ASSERT_TRUE(back->OnOpenDocument(Path("t.kel")));
  EXPECT_TRUE(host.passwords.asked.empty());
}

// --- the legacy layout ----------------------------------------------------------------

Bytes Records(std::initializer_list<std::pair<const char*, double>> numbers) {
  CArchive ar;
  CDataInfo info;
  for (const auto& [name, value] : numbers) WriteNumberRecord(ar, name, info, value);
  WriteEndRecord(ar);
  return ar.Bytes();
}

CCompoundFileTree LegacyTree(Bytes version, std::string password = "") {
  CCompoundFileTree tree;
  tree.SetStream("Contents", {});
  CCompoundFileTree& general = tree.SetStorage("General");
  Bytes stored;
  for (char c : password) stored.push_back(static_cast<BYTE>(255 - static_cast<BYTE>(c)));
  general.SetStream("PASSWORD", stored);
  general.SetStream("Version", std::move(version));
  general.SetStream("RECOMMENDATIONS", {'O', 'l', 'd'});
  general.SetStream("PLANNERSNOTES", {'N'});
  tree.SetStream("TESTDBS", Records({{"X", 4}, {"GONE", 1}}));
  tree.SetStream("CMNDBS", Records({{"Y", 9}}));  // no data set of that name: ignored
  CCompoundFileTree& itemize = tree.SetStorage("Itemize");
  itemize.SetStream("HOLDINGS", {4, 0, 'a', '\t', 'b', '\n', 0, 0});
  return tree;
}

const Bytes kVersion2000 = {0x06, 0x00, '2', '0', '0', '0', '.', '1'};

TEST_F(ClientFileTest, ALegacyFileIsReadConvertedAndSavedInTheCurrentLayout) {
  WriteTree(Path("legacy.kel"), LegacyTree(kVersion2000));
  ASSERT_TRUE(doc.OnOpenDocument(Path("legacy.kel")));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_TRUE(doc.IsOldLayout());
  EXPECT_TRUE(doc.IsLoaded());
  EXPECT_EQ(doc.versionBeforeConversion, "2000.1");
  EXPECT_EQ(doc.GetDataVersion(), "2026.0");
  EXPECT_EQ(Number(doc, "X"), 4);
  EXPECT_TRUE(Blank(doc, "Y"));
  EXPECT_EQ(doc.GetDocumentText("recommendations"), "Old");
  EXPECT_EQ(doc.GetDocumentText("PLANNERSNOTES"), "N");
  ASSERT_EQ(doc.GetUnrecognizedItemizations().size(), 1u);
  EXPECT_EQ(doc.GetUnrecognizedItemizations().at(0)->GetName(), "HOLDINGS");
  EXPECT_EQ(doc.GetUnrecognizedItemizations().at(0)->GetPendingLines(), std::vector<std::string>{"a\tb\n"});

  ASSERT_TRUE(doc.OnSaveDocument(Path("legacy.kel")));
  CCompoundFile saved = CCompoundFile::Open(Path("legacy.kel"));
  for (const char* gone : {"General", "Itemize", "CMNDBS", "TESTDBS"})
    EXPECT_EQ(saved.GetRoot().FindChild(gone).has_value(), std::string(gone) == "TESTDBS") << gone;
  auto back = NewDoc();
  ASSERT_TRUE(back->OnOpenDocument(Path("legacy.kel")));
  EXPECT_FALSE(back->IsOldLayout());
  EXPECT_EQ(back->versionBeforeConversion, "2026.0");
  EXPECT_EQ(Number(*back, "X"), 4);
  EXPECT_EQ(back->GetDocumentText("RECOMMENDATIONS"), "Old");
  EXPECT_TRUE(back->GetUnrecognizedItemizations().empty());  // an old unlisted itemization is not saved back
}

TEST_F(ClientFileTest, ALegacyVersionThatDoesNotMatchItsLengthLoadsNothing) {
  for (const Bytes& version : {Bytes{0x07, 0x00, '2', '0', '0', '0', '.', '1'}, Bytes{}, Bytes{0x05}}) {
    messages.Clear();
    WriteTree(Path("v.kel"), LegacyTree(version));
    auto d = NewDoc();
    ASSERT_TRUE(d->OnOpenDocument(Path("v.kel")));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kInvalidFormat});
    EXPECT_TRUE(Blank(*d, "X"));
    EXPECT_EQ(d->GetPathName(), "");
  }
}

TEST_F(ClientFileTest, ALegacyPasswordIsAskedFor) {
  WriteTree(Path("lp.kel"), LegacyTree(kVersion2000, "k\xFF"));
  EXPECT_FALSE(doc.OnOpenDocument(Path("lp.kel")));
  EXPECT_TRUE(Blank(doc, "X"));
  host.passwords.typed = {"k\xFF"};
  ASSERT_TRUE(doc.OnOpenDocument(Path("lp.kel")));
  EXPECT_EQ(Number(doc, "X"), 4);
  EXPECT_EQ(host.passwords.asked.size(), 2u);
  EXPECT_EQ(host.passwords.asked[1].first, "k\xFF");
}

TEST_F(ClientFileTest, ADamagedLegacyDataSetFailsTheOpen) {
  CCompoundFileTree tree = LegacyTree(kVersion2000);
  Bytes records = Records({{"X", 4}});
  records.resize(records.size() - 3);
  tree.SetStream("TESTDBS", records);
  WriteTree(Path("ld.kel"), tree);
  EXPECT_FALSE(doc.OnOpenDocument(Path("ld.kel")));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unexpected file format."});
}

// An independent reader (gsf from libgsf-bin) sees a valid compound file.
TEST_F(ClientFileTest, GsfReadsTheSavedContents) {
  if (std::system("command -v gsf >/dev/null 2>&1") != 0) GTEST_SKIP() << "gsf is not installed";
  FillGoldenDocument();
  ASSERT_TRUE(doc.OnSaveDocument(Path("g.kel")));
  std::string command = "gsf cat '" + Path("g.kel") + "' Contents 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << output;
  Bytes golden = GoldenContents();
  EXPECT_EQ(Bytes(output.begin(), output.end()), golden);
}


// --- itemizations of the base module ------------------------------------------------

// The sample program's data set and base module (INVESTMENTS2 is id 1).
class SampleItemizationFileTest : public ::testing::Test {
 protected:
  SampleItemizationFileTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    static int counter = 0;
    dir = fs::temp_directory_path() / ("kelitemfile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir);
  }
  ~SampleItemizationFileTest() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  std::unique_ptr<CTvqQuvDoc> Open(const std::string& path) {
    auto d = std::make_unique<CTvqQuvDoc>(&messages, &host);
    EXPECT_TRUE(d->OnOpenDocument(path)) << path;
    return d;
  }
  static CKelItemizeData& Investments(CKelDoc32& d) {
    CKelItemizeData* store = d.GetItemizeData(d.FindItemization("INVESTMENTS2", TRUE));
    if (store == nullptr) throw std::runtime_error("no INVESTMENTS2 store");
    return *store;
  }
  // Two holdings: name, units and price in columns 0, 4 and 5.
  static std::vector<std::string> Lines() {
    return {"Bonds\t\t\t\t10\t5\n", "Stock fund\t\t\t\t2\t100.5\n"};
  }
  // offset: columns the data-version conversion put in front of the rows.
  static void ExpectHoldings(CKelItemizeData& store, int offset = 0) {
    ASSERT_EQ(store.GetDataRowCount(), 2);
    EXPECT_EQ(store.GetCellText(0, offset + 0), "Bonds");
    EXPECT_EQ(store.GetCellValue(0, offset + 4), 10);
    EXPECT_EQ(store.GetCellText(1, offset + 0), "Stock fund");
    EXPECT_EQ(store.GetCellValue(1, offset + 5), 100.5);
    EXPECT_GT(store.GetColumnCount(), 5);  // the base module's layout, not an empty one
  }

  std::unique_ptr<CPeModule> data;
  std::unique_ptr<CPeModule> base;
  CItemizeHost host;
  CScriptedMessages messages;
  fs::path dir;
};

TEST_F(SampleItemizationFileTest, AListedItemizationOpensSavesAndReopensWithItsRows) {
  ByteWriter w;
  w.B(kSignature).S(14, "<KEL-DOCUMENT>").S(6, "2026.0");
  w.S(14, "<ITEMIZATIONS>").S(12, "INVESTMENTS2").B({2, 0, 0, 0});
  for (const std::string& line : Lines()) w.S(static_cast<BYTE>(line.size()), line);
  w.S(6, "FUTURE").B({1, 0, 0, 0}).S(2, "x\n");
  w.S(15, "</ITEMIZATIONS>").S(15, "</KEL-DOCUMENT>");
  CCompoundFileTree tree;
  tree.SetStream("Contents", w.bytes);
  WriteTreeFile(Path("inv.kel"), tree);

  auto doc = Open(Path("inv.kel"));
  // Only the name the base module does not list is reported.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Cannot find itemization for FUTURE"});
  ExpectHoldings(Investments(*doc));
  ASSERT_EQ(doc->GetUnrecognizedItemizations().size(), 1u);
  EXPECT_EQ(doc->GetUnrecognizedItemizations().at(0)->GetName(), "FUTURE");

  Investments(*doc).SetCell(0, 0, "Treasury bonds");
  ASSERT_TRUE(doc->OnSaveDocument(Path("inv.kel")));
  messages.Clear();
  auto back = Open(Path("inv.kel"));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Cannot find itemization for FUTURE"});
  CKelItemizeData& store = Investments(*back);
  ASSERT_EQ(store.GetDataRowCount(), 2);
  EXPECT_EQ(store.GetCellText(0, 0), "Treasury bonds");
  EXPECT_EQ(store.GetCellValue(1, 4), 2);
  ASSERT_EQ(back->GetUnrecognizedItemizations().size(), 1u);  // written after the document's own
  EXPECT_EQ(back->GetUnrecognizedItemizations().at(0)->GetPendingLines(), std::vector<std::string>{"x\n"});
}

TEST_F(SampleItemizationFileTest, ALegacyFilesItemizationsSurviveTheFirstSave) {
  CCompoundFileTree tree;
  tree.SetStream("Contents", {});
  CCompoundFileTree& general = tree.SetStorage("General");
  general.SetStream("Version", kVersion2000);
  CCompoundFileTree& itemize = tree.SetStorage("Itemize");
  Bytes stream;
  for (const std::string& line : Lines()) {
    stream.push_back(static_cast<BYTE>(line.size()));
    stream.push_back(0);
    stream.insert(stream.end(), line.begin(), line.end());
  }
  stream.insert(stream.end(), {0, 0});
  itemize.SetStream("INVESTMENTS2", stream);
  WriteTreeFile(Path("old.kel"), tree);

  auto doc = Open(Path("old.kel"));
  EXPECT_TRUE(messages.Texts().empty());
  // The file is of data version 2000.1: converting it widens investment
  // rows by two leading cells.
  ExpectHoldings(Investments(*doc), 2);
  ASSERT_TRUE(doc->OnSaveDocument(Path("old.kel")));
  EXPECT_FALSE(CCompoundFile::Open(Path("old.kel")).GetRoot().FindChild("Itemize").has_value());
  auto back = Open(Path("old.kel"));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(back->IsOldLayout());
  ExpectHoldings(Investments(*back), 2);
}

}  // namespace
