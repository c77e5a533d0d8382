// libFuzzer target: any bytes as the four dbCAMS export files (pieces, in the
// order cam-name.txt, cam-clt.txt, cam-ins.txt, cam-ast.txt), read and
// written into a new plan of the sample program: fields, family, policies
// and holdings.  Nothing throws, rows stay within the row store and every
// note is bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "import/CCamsImport.h"
#include "platform/IMessageService.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzSampleProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  const char* names[4] = {kel::CCamsImport::NAME_FILE, kel::CCamsImport::FAMILY_FILE,
                          kel::CCamsImport::INSURANCE_FILE, kel::CCamsImport::ASSET_FILE};
  kel::CamsFile files[4];
  for (int i = 0; i < 4; ++i) {
    files[i] = kel::ParseCamsText(pieces.NextText(), names[i]);
    if (files[i].problems.size() > kel::kCamsProblemsNamed || files[i].lines.size() > kel::kCamsMaxLines) std::abort();
  }
  kel::fuzz::CSampleHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  doc.OnNewDocument();
  kel::CCamsImport import(doc, &messages);
  import.ImportCamsClient(files[0]);
  import.ImportCamsFamily(files[1]);
  import.ImportCamsInsurance(files[2]);
  import.ImportCamsAssets(files[3]);
  for (const char* name : {"INSURANCE", "INVESTMENTS2"}) {
    ItemizeId id = doc.FindItemization(name, TRUE);
    if (id == 0) continue;
    CKelItemizeData& store = doc.GetItemization(id, name);
    if (store.GetDataRowCount() > CKelItemizeData::kMaxRows) std::abort();
    doc.ReleaseItemization(id);
  }
  for (auto kind : {kel::CImportSummary::Kind::Unreadable, kel::CImportSummary::Kind::LeftBlank}) {
    if (import.Summary().Notes(kind).size() > kel::CImportSummary::kNotesNamed) std::abort();
  }
  (void)import.Summary().NotesText();
  return 0;
}
