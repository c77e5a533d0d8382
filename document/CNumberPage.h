// A page of numeric input variables: one double and one flag word each.  A
// blank number holds 0; storing a NaN makes the variable blank.  Setters
// report whether the value or the blank state changed.
#pragma once
#include <vector>

#include "document/CDataPage.h"

class CNumberPage : public CDataPage {
 public:
  CNumberPage(CKelDoc32* document, CDataSet* dataSet, int pageNumber, DWORD variableCount);

  void Serialize(CArchive& ar) override;
  void Initialize() override;
  BOOL IsNumber(VariableId) override { return TRUE; }
  int SetItemized(VariableId id, BOOL on) override;
  void FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out) override;
  void Format(VariableId id, std::string_view picture, std::string& out) override;
  void FormatForEdit(VariableId id, std::string_view picture, std::string& out) override;
  void GetNumber(VariableId id, double& out) override;
  double ReadNumberOrMissing(VariableId id) override;
  int SetNumber(VariableId id, const double* value) override;
  int SetText(VariableId id, std::string_view text, std::string_view picture) override;
  void GetInfo(VariableId id, CDataInfo& out) override;
  void LoadNumber(VariableId id, WORD blank, WORD itemized, double value) override;

 protected:
  // Whether the variable at index goes into the data-set records.
  virtual bool IsRecorded(std::size_t index) const;
  // Stores value (NaN: blank) at index; non-zero when something changed.
  int StoreNumber(std::size_t index, double value);

  std::vector<double> m_values;
  std::vector<CDataInfo> m_infos;
};
