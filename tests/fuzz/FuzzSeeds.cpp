// Writes the seeds of the fuzz targets from the sample program (its modules
// and client files) and from small hand-made cases, in the layouts the
// targets read:   kel_fuzz_seeds PROGRAM_FOLDER SEEDS_FOLDER
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/CTvqQuvDoc.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CPeModule.h"
#include "platform/ProgramFolder.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/document/GoldenDictionary.h"
#include "tests/fuzz/FuzzSampleProgram.h"

namespace {

namespace fs = std::filesystem;
using kel::fuzz::AppendPiece;

void WriteSeed(const fs::path& folder, const std::string& name, const std::vector<BYTE>& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::span<const BYTE> Resource(const CPeModule& module, const CResName& type, const CResName& name) {
  ResourceData data = module.Find(type, name);
  return data ? data.Bytes() : std::span<const BYTE>();
}

// The dictionary resources of the data-set module, in the target's layout.
void DictionarySeeds(const CPeModule& module, const fs::path& folder) {
  std::vector<BYTE> seed;
  AppendPiece(seed, Resource(module, "SYMB_INDEX", 1));
  AppendPiece(seed, Resource(module, "GROUP_INDEX", 1));
  AppendPiece(seed, Resource(module, "CONTENTS", "DATA"));
  for (const CPeResourceEntry& entry : module.GetEntries()) {
    if (entry.type.IsId() || !entry.name.IsId()) continue;
    const std::string type = entry.type.GetText();
    if (type != "SYMB_PAGE" && type != "CALC_DEF") continue;
    const BYTE tag = type == "SYMB_PAGE" ? 0 : static_cast<BYTE>(entry.name.GetId());
    AppendPiece(seed, std::span<const BYTE>(&tag, 1));
    AppendPiece(seed, Resource(module, entry.type, entry.name));
  }
  WriteSeed(folder, "sample", seed);
  // The small hand-written dictionary: fast to read, every kind of page.
  // A name offset may point before its block's names area (AGE's, to
  // "ELDEST"): read without a pointer leaving the page on the way.
  std::vector<BYTE> backwards = golden::symbPage1;
  const std::int32_t offset = 47 - 112;
  for (int k = 0; k < 4; ++k) backwards[64 + 12 + static_cast<std::size_t>(k)] = static_cast<BYTE>(static_cast<std::uint32_t>(offset) >> (8 * k));
  for (const auto& [name, page] : {std::pair{"golden", golden::symbPage1}, std::pair{"golden-backwards", backwards}}) {
    std::vector<BYTE> golden;
    AppendPiece(golden, golden::symbIndex);
    AppendPiece(golden, golden::groupIndex);
    AppendPiece(golden, golden::contents);
    const BYTE symbPage = 0, calcDef1 = 1, calcDef3 = 3;
    AppendPiece(golden, std::span<const BYTE>(&symbPage, 1));
    AppendPiece(golden, page);
    AppendPiece(golden, std::span<const BYTE>(&calcDef1, 1));
    AppendPiece(golden, golden::calcDef1);
    AppendPiece(golden, std::span<const BYTE>(&calcDef3, 1));
    AppendPiece(golden, golden::calcDef3);
    WriteSeed(folder, name, golden);
  }
}

void BaseTableSeeds(const CPeModule& module, const fs::path& folder) {
  const std::pair<const char*, const char*> tables[] = {
      {"ITEMNAME", "INDEX"}, {"ITEMNAME", "TABLE"}, {"ITEMNAME", "LAYOUT"}, {"ITEMIZE", "DATANAME"}, {"ITEMIZE", "LAYOUTS"},
      {"ITEMCALC", "INDEX"}, {"ITEMCALC", "TABLE"}, {"PRESET", "DATA"},     {"FORMS", "MENU"},
  };
  std::vector<BYTE> seed;
  for (const auto& [type, name] : tables) AppendPiece(seed, Resource(module, type, name));
  WriteSeed(folder, "sample", seed);
}

// The sample client's "Contents", and the same plan in the older layout.
void ClientSeeds(const fs::path& program, const fs::path& contentsFolder, const fs::path& legacyFolder) {
  kel::fuzz::CSampleHost host;
  int n = 0;
  for (const auto& entry : fs::directory_iterator(program / "Clients")) {
    if (entry.path().extension() != ".kel") continue;
    const std::string name = "client" + std::to_string(++n);
    const kel::CCompoundFile file = kel::CCompoundFile::Open(entry.path());
    if (auto contents = file.GetRoot().ReadStream("Contents")) WriteSeed(contentsFolder, name, *contents);

    CTvqQuvDoc doc(nullptr, &host);
    doc.DeleteContents();
    doc.LoadFromStorage(file.GetRoot());
    std::vector<BYTE> legacy;
    AppendPiece(legacy, std::string("\x06\x00" "2026.0", 8));  // current: no conversion ladder to climb
    AppendPiece(legacy, std::string("\x9e\x9d", 2));  // the password "ab", complemented
    CArchive set;
    doc.GetDataSet(1).Serialize(set);
    AppendPiece(legacy, set.Bytes());
    AppendPiece(legacy, std::string());
    for (const auto& [id, store] : doc.GetItemizations()) {
      std::vector<BYTE> stream;
      for (const std::string& line : store->GetPendingLines()) {
        stream.push_back(static_cast<BYTE>(line.size()));
        stream.push_back(static_cast<BYTE>(line.size() >> 8));
        stream.insert(stream.end(), line.begin(), line.end());
      }
      stream.insert(stream.end(), {0, 0});
      AppendPiece(legacy, store->GetName());
      AppendPiece(legacy, stream);
    }
    WriteSeed(legacyFolder, name, legacy);
  }
}

void PictureSeeds(const fs::path& folder) {
  struct Case {
    const char* picture;
    const char* text;
    double value;
    const char* dateFormat;
  };
  const Case cases[] = {
      {"#,##0.00;(#,##0.00);\"-\"", "1,234.50", 1234.5, "%m/%d/%Y"},
      {"mm/dd/yyyy", "12/31/1999", 2451544, "%A, %#d %B %Y"},
      {"0%", "45%", 0.45, "%j %U %W %w"},
      {"$#,##0_);[Red]($#,##0)", "-17", -17, "%b %y %#m/%#d"},
      {"@_)", "a text", 0, "%%%Z"},
      {"\\$0.0\"k\"", "3-4-56", 2435000.9, "%H:%M:%S %p"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::vector<BYTE> seed;
    AppendPiece(seed, c.picture);
    AppendPiece(seed, c.text);
    BYTE raw[8];
    std::memcpy(raw, &c.value, sizeof raw);
    AppendPiece(seed, std::span<const BYTE>(raw, sizeof raw));
    AppendPiece(seed, c.dateFormat);
    WriteSeed(folder, "case" + std::to_string(++n), seed);
  }
}

void SettingsSeeds(const fs::path& folder) {
  const std::string profiles[] = {
      "[Settings]\nZoomScale=100\nFormTreeWidth=160\nClientsDirectory=/home/ann/Clients\nFooter=2,1,NUMBER,DTG\n"
      "maximize=0\ntop=10\nleft=10\nbottom=700\nright=900\n[GridLayout]\nFont=Arial\nFontSize=120\nRowHeight=120\n"
      "Lines=1\n[User]\nName=Ann Lee\nEmail=ann@example.com\n",
      "[Settings]\r\nZoomScale=75\r[GridLayout]\rFont=\"Times New Roman\"\r\n[settings]\nFormTreeWidth=200\n",
      "; comment\n[RecentFiles]\nfile1=/home/ann/Clients/Sample.kel\n[Settings]\nZoomScale=-2\n[Settings]\nZoomScale=150\n",
  };
  int n = 0;
  for (const std::string& profile : profiles) WriteSeed(folder, "profile" + std::to_string(++n), {profile.begin(), profile.end()});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kel_fuzz_seeds PROGRAM_FOLDER SEEDS_FOLDER\n");
    return 2;
  }
  const fs::path program = argv[1];
  const fs::path seeds = argv[2];
  try {
    ::setenv("KEL_FUZZ_PROGRAM", argv[1], 1);
    DictionarySeeds(*CPeModule::Load((program / kel::kDataSetLibrary).string()), seeds / "FuzzDataDictionary");
    BaseTableSeeds(*CPeModule::Load((program / kel::kBaseLibrary).string()), seeds / "FuzzBaseModuleTables");
    ClientSeeds(program, seeds / "FuzzSampleContents", seeds / "FuzzLegacyClientFile");
    PictureSeeds(seeds / "FuzzValuePicture");
    SettingsSeeds(seeds / "FuzzSettings");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
