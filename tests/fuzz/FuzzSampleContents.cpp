// libFuzzer target: any bytes as the "Contents" stream of a client file, read
// by a document with the sample program's data set and base module, so that
// real pages, itemizations and their layouts are reached.  Reading ends in
// success or CArchiveException; what was read converts, stores and reads
// back without an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/CTvqQuvDoc.h"
#include "platform/CArchive.h"
#include "platform/KelExceptions.h"
#include "tests/fuzz/FuzzSampleProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CSampleHost host;
  CTvqQuvDoc doc(nullptr, &host);
  doc.DeleteContents();
  try {
    CArchive in(std::span<const BYTE>(data, size));
    doc.Serialize(in);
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
  if (doc.IsLoaded() && !again.IsLoaded()) std::abort();
  return 0;
}
