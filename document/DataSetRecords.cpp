// Writing and reading data-set records through the framework archive, which
// throws CArchiveException rather than read past the data.
#include "document/DataSetRecords.h"

#include "document/CKelDoc32.h"
#include "platform/CArchive.h"

namespace {

void WriteHeader(CArchive& ar, std::string_view name, const CDataInfo& info, WORD type) {
  ar.WriteString(name);
  ar << static_cast<WORD>(info.Has(DI_BLANK) ? DI_BLANK : 0) << static_cast<WORD>(info.Has(DI_ITEMIZED) ? DI_ITEMIZED : 0)
     << type;
}

}  // namespace

void WriteNumberRecord(CArchive& ar, std::string_view name, const CDataInfo& info, double value) {
  WriteHeader(ar, name, info, RECORD_NUMBER);
  ar << value;
}

void WriteTextRecord(CArchive& ar, std::string_view name, const CDataInfo& info, std::string_view text) {
  WriteHeader(ar, name, info, RECORD_TEXT);
  ar.WriteString(text);
}

void WriteRecord(CArchive& ar, const DataSetRecord& r) {
  ar.WriteString(r.name);
  ar << r.blank << r.itemized << r.type;
  if (r.type == RECORD_NUMBER)
    ar << r.number;
  else
    ar.WriteString(r.text);
}

void WriteEndRecord(CArchive& ar) {
  ar.WriteString("");
  ar << WORD{1} << WORD{0} << RECORD_END;
}

void ReadDataSetRecords(CArchive& ar, const std::function<void(const DataSetRecord&)>& sink) {
  DataSetRecord record;
  for (;;) {
    ar >> record.name >> record.blank >> record.itemized >> record.type;
    if (record.type == RECORD_END) return;
    if (record.type == RECORD_NUMBER)
      ar >> record.number;
    else if (record.type == RECORD_TEXT)
      ar >> record.text;
    else
      continue;
    sink(record);
  }
}

void LoadDataSetRecords(CArchive& ar, CKelDoc32& document, std::vector<DataSetRecord>* unlisted) {
  ReadDataSetRecords(ar, [&document, unlisted](const DataSetRecord& r) {
    BOOL taken = r.type == RECORD_NUMBER ? document.LoadNumberByName(r.name, r.blank, r.itemized, r.number)
                                         : document.LoadStringByName(r.name, r.blank, r.itemized, r.text);
    if (!taken && unlisted) unlisted->push_back(r);
  });
}
