// libFuzzer target: the older client-file layout (an empty "Contents", the
// storage "General" with "Version" and "PASSWORD", the data-set streams and
// one stream per itemization under "Itemize"), read by a document with the
// sample program's modules.  Pieces: Version, PASSWORD, "QUVDBS", "CMNDBS",
// then pairs of an itemization name and its stream.  Reading ends in success
// or CArchiveException; what was read converts, stores in the current layout
// and reads back without an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "document/CTvqQuvDoc.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CCompoundFileTree.h"
#include "platform/KelExceptions.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzSampleProgram.h"

namespace {

std::vector<BYTE> Copy(std::span<const BYTE> piece) { return {piece.begin(), piece.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  std::vector<BYTE> file;
  try {
    kel::CCompoundFileTree tree;
    tree.SetStream("Contents", {});
    kel::CCompoundFileTree& general = tree.SetStorage("General");
    general.SetStream("Version", Copy(pieces.Next()));
    general.SetStream("PASSWORD", Copy(pieces.Next()));
    tree.SetStream("QUVDBS", Copy(pieces.Next()));
    tree.SetStream("CMNDBS", Copy(pieces.Next()));
    kel::CCompoundFileTree& itemize = tree.SetStorage("Itemize");
    while (!pieces.AtEnd()) {
      const std::string name = pieces.NextText();
      itemize.SetStream(name, Copy(pieces.Next()));
    }
    file = tree.Write();
  } catch (const std::exception&) {
    return 0;  // names a compound file cannot hold
  }

  kel::fuzz::CSampleHost host;
  CTvqQuvDoc doc(nullptr, &host);
  doc.DeleteContents();
  try {
    const kel::CCompoundFile compound = kel::CCompoundFile::OpenMemory(file);
    if (!CKelDoc32::IsOldLayout(compound.GetRoot())) std::abort();
    doc.LoadFromStorage(compound.GetRoot());
  } catch (const CArchiveException&) {
    return 0;
  }
  doc.ConvertData();
  CArchive out;
  doc.Serialize(out);
  CTvqQuvDoc again(nullptr, &host);
  again.DeleteContents();
  CArchive back(out.Bytes());
  again.Serialize(back);  // an exception here is a finding
  return 0;
}
