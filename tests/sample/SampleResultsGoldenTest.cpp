// Every value of the three sample clients, bit for bit: each variable's flags
// and number (as its bit pattern) or text after the whole plan is calculated,
// every cell of every itemization, and a digest of the "Contents" the file
// holds and of the one the calculated document writes.  Work on the speed of
// opening and calculating must leave all of it as it was; the golden copies
// in tests/sample/golden/ were written before such work.  KEL_UPDATE_GOLDEN=1
// rewrites them after a deliberate change of results; review their diff.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "datasheet/CKelItemizeData.h"
#include "document/CDataInfo.h"
#include "document/CDate.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "tests/sample/SamplePlan.h"
#include "tests/support/TestPaths.h"

namespace {

std::string Sha256(const std::vector<BYTE>& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string Hex(std::uint64_t bits) {
  std::ostringstream out;
  out << std::hex << bits;
  return out.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The listing of one plan: one line per variable, then per itemization cell.
std::string ListPlan(CTvqQuvDoc& doc) {
  std::ostringstream out;
  std::vector<std::string> names;
  std::vector<DWORD> ids;
  doc.EnumerateVariables(names, ids);
  for (std::size_t i = 0; i < names.size(); ++i) {
    CDataInfo info;
    doc.GetDataInfo(ids[i], info);
    out << names[i] << '\t' << Hex(info.GetFlags()) << '\t';
    if (doc.IsNumber(ids[i])) {
      double value = 0;
      doc.GetNumber(ids[i], value, FALSE);
      out << Hex(std::bit_cast<std::uint64_t>(value));
    } else {
      std::string text;
      doc.GetString(ids[i], text, FALSE);
      out << '"' << text << '"';
    }
    out << '\n';
  }
  for (const auto& [id, store] : doc.GetItemizations())
    for (int row = 0; row < store->GetRowCount(); ++row)
      for (int column = 0; column < store->GetColumnCount(); ++column)
        out << store->GetName() << '[' << row << "][" << column << "]\t\"" << store->GetCellText(row, column) << "\"\n";
  return out.str();
}

class SampleResultsGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleResultsGoldenTest, CalculatesAndWritesItsGoldenValues) {
  const std::string file = std::string(GetParam()) + ".kel";
  sampletest::CSamplePlan plan(file);
  ASSERT_TRUE(plan.opened);
  CTvqQuvDoc& doc = *plan.doc;
  std::ostringstream listing;
  // The file as stored, before the day below changes it.
  std::optional<std::vector<BYTE>> stored =
      kel::CCompoundFile::Open(std::string(KEL_PROGRAM_DIR "/Clients/") + file).GetRoot().ReadStream("Contents");
  ASSERT_TRUE(stored.has_value());
  CArchive opened;
  doc.Serialize(opened);
  listing << "Stored\t" << Sha256(*stored) << "\nOpened\t" << Sha256(opened.Bytes()) << '\n';
  // The sample files hold the day they were built; the plan is read as of one day.
  doc.SetNumberByName("TODAYSDATE_DATE", CDate::FromYMD(2026, 6, 30).GetDayNumber());
  doc.FinishPendingWork();
  doc.CalculateAll();
  CArchive calculated;
  doc.Serialize(calculated);
  listing << "Calculated\t" << Sha256(calculated.Bytes()) << '\n' << ListPlan(doc);

  const std::string golden = kel::test::SourcePath(std::string("tests/sample/golden/") + GetParam() + ".values");
  if (const char* update = std::getenv("KEL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1")
    std::ofstream(golden, std::ios::binary) << listing.str();
  const std::string expected = ReadAll(golden);
  ASSERT_FALSE(expected.empty()) << "golden " << golden;
  // Line by line, so a failure names the first value that moved.
  std::istringstream want(expected), got(listing.str());
  std::string a, b;
  int line = 0;
  while (std::getline(want, a)) {
    ++line;
    ASSERT_TRUE(std::getline(got, b)) << "listing ends at line " << line << ", golden has " << a;
    ASSERT_EQ(b, a) << "line " << line << " of " << golden;
  }
  EXPECT_FALSE(std::getline(got, b)) << "listing has more lines than golden: " << b;
}

INSTANTIATE_TEST_SUITE_P(Clients, SampleResultsGoldenTest, ::testing::Values("Sample", "Retiree", "YoungFamily"));

}  // namespace
