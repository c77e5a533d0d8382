// The data-set records of the client file: per variable its name, the blank
// word (2 or 0), the itemized word (32 or 0), the type (1 number, 2 text) and
// the value; a record of type 0 ends the stream.  Values are matched by name
// on reading, so files survive renumbering of the dictionary.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/CDataInfo.h"
#include "platform/KelTypes.h"

class CArchive;
class CKelDoc32;

constexpr WORD RECORD_END = 0;
constexpr WORD RECORD_NUMBER = 1;
constexpr WORD RECORD_TEXT = 2;

struct DataSetRecord {
  std::string name;
  WORD blank = 0;
  WORD itemized = 0;
  WORD type = RECORD_END;
  double number = 0;  // type 1
  std::string text;   // type 2
};

void WriteNumberRecord(CArchive& ar, std::string_view name, const CDataInfo& info, double value);
void WriteTextRecord(CArchive& ar, std::string_view name, const CDataInfo& info, std::string_view text);
// An empty name, the words 1, 0 and 0, no value.
void WriteEndRecord(CArchive& ar);
// A record as it was read (number or text by its type).
void WriteRecord(CArchive& ar, const DataSetRecord& record);

// Reads records up to the end record, handing each number and text record to
// sink; a record of another type has no value and is passed over.  A stream
// that ends early throws CArchiveException.
void ReadDataSetRecords(CArchive& ar, const std::function<void(const DataSetRecord&)>& sink);

// The same, loading each record into the document by name.  A record whose
// name no variable has goes to unlisted when one is given, else is dropped.
void LoadDataSetRecords(CArchive& ar, CKelDoc32& document, std::vector<DataSetRecord>* unlisted = nullptr);
