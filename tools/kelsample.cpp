// kelsample: writes a client file from a readable list of values, through the
// program's own document, so the sample program folder has a plan to open.
//   kelsample DATASET_MODULE SET_NAME VALUES OUTPUT [BASE_MODULE]
// VALUES holds NAME=value lines (cp1252; '#' starts a comment line; blank
// lines are skipped).  A value written YYYY-MM-DD is stored as the date's day
// number; every other value is stored as typed.  A name the dictionary does
// not know is an error, so the sample cannot drift from the dictionary.
// With the base module, the plan starts from its presets and a line
//   row ITEMIZATION COLUMN=text;COLUMN=text...
// appends a row to an itemization (data columns counted from 0; dates as
// the itemization shows them, mm/dd/yyyy); the itemizations are
// recalculated into the plan before it is saved.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"

namespace {

// A message box of the document becomes a line on stderr.
class CStderrMessages : public IMessageService {
 public:
  MsgResult Show(const std::string& text, MsgButtons, MsgIcon, MsgResult defaultButton) override {
    std::cerr << "kelsample: " << text << "\n";
    return defaultButton;
  }
};

class CSampleHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
};

// "row NAME c=text;c=text": appends one row to the itemization NAME.
bool AddItemizationRow(CTvqQuvDoc& doc, const std::string& spec, std::vector<ItemizeId>& touched) {
  std::size_t blank = spec.find(' ');
  if (blank == std::string::npos) return false;
  const std::string name = spec.substr(0, blank);
  ItemizeId id = doc.FindItemization(name, TRUE);
  if (id == 0) return false;
  CKelItemizeData& store = doc.GetItemization(id, name);
  const int row = store.GetRowCount();
  bool ok = store.InsertRows(row, 1);
  std::size_t pos = blank + 1;
  while (ok && pos < spec.size()) {
    std::size_t end = spec.find(';', pos);
    if (end == std::string::npos) end = spec.size();
    const std::string cell = spec.substr(pos, end - pos);
    std::size_t eq = cell.find('=');
    const std::string number = eq == std::string::npos ? std::string() : cell.substr(0, eq);
    const bool digits = !number.empty() && number.size() < 4 &&
                        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int column = digits ? std::stoi(number) : -1;
    if (column < 0 || column >= store.GetColumnCount()) ok = false;
    else store.AssignCell(row, column, cell.substr(eq + 1));
    pos = end + 1;
  }
  if (std::find(touched.begin(), touched.end(), id) == touched.end()) touched.push_back(id);
  else doc.ReleaseItemization(id);  // one reference per itemization is kept until the end
  return ok;
}

std::string StoredValue(const std::string& value) {
  int y = 0, m = 0, d = 0;
  if (value.size() == 10 && value[4] == '-' && value[7] == '-') {
    y = std::stoi(value.substr(0, 4));
    m = std::stoi(value.substr(5, 2));
    d = std::stoi(value.substr(8, 2));
    if (IsValidYMD(y, m, d)) return kel::FormatC("%d", DayNumberFromYMD(y, m, d));
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: kelsample DATASET_MODULE SET_NAME VALUES OUTPUT [BASE_MODULE]\n";
    return 2;
  }
  try {
    std::unique_ptr<CPeModule> module = CPeModule::Load(argv[1]);
    CSampleHost host;
    host.modules = {{module.get(), argv[2]}};
    std::unique_ptr<CPeModule> base = argc == 6 ? CPeModule::Load(argv[5]) : nullptr;
    host.base = base.get();
    CStderrMessages messages;
    CTvqQuvDoc doc(&messages, &host);
    doc.OnNewDocument();
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
      std::cerr << "kelsample: cannot read " << argv[3] << "\n";
      return 1;
    }
    std::string line;
    int number = 0;
    std::vector<ItemizeId> touched;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line.rfind("row ", 0) == 0) {
        if (base == nullptr || !AddItemizationRow(doc, line.substr(4), touched)) {
          std::cerr << argv[3] << ":" << number << ": not a row of a known itemization and its columns\n";
          return 1;
        }
        continue;
      }
      std::size_t eq = line.find('=');
      if (eq == std::string::npos || doc.FindData(line.substr(0, eq)) == 0) {
        std::cerr << argv[3] << ":" << number << ": not NAME=value with a known name\n";
        return 1;
      }
      doc.SetTextByName(line.substr(0, eq), StoredValue(line.substr(eq + 1)));
    }
    for (ItemizeId id : touched) {
      CKelItemizeData& store = *doc.GetItemizeData(id);
      doc.QueueItemizationWork(store);
      store.RecalcAllRows();
      doc.ReleaseItemization(id);
    }
    // Only the itemizations' work: the Monte Carlo results are the user's to
    // run (Tools > Run Monte Carlo Analysis), so a sample file has none.
    while (!doc.GetItemizationWork().empty()) doc.DoIdleWork();
    return doc.OnSaveDocument(argv[4]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "kelsample: " << e.what() << "\n";
    return 1;
  }
}
