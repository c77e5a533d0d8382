// One page of a data set: the variables' values and flags behind a table of
// virtual operations that the document calls with full ids (a page uses only
// the low 16 bits as the index).  The base stores nothing; CUnknownPage is
// the document's placeholder for every id that resolves to nothing.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "document/CDataInfo.h"
#include "document/ValuePicture.h"
#include "document/VariableId.h"
#include "platform/KelTypes.h"

class CArchive;
class CDataSet;
class CDWordStack;
class CKelDoc32;

class CDataPage {
 public:
  // The set tag is copied from the data set (0 without one).
  CDataPage(CKelDoc32* document, CDataSet* dataSet, int pageNumber, DWORD variableCount);
  virtual ~CDataPage() = default;
  CDataPage(const CDataPage&) = delete;
  CDataPage& operator=(const CDataPage&) = delete;

  // Storing writes the page's data-set records; the data set reads them.
  virtual void Serialize(CArchive& ar);

  virtual void Initialize() {}
  // Non-zero when the value or the blank state changed.
  virtual int Calculate(VariableId) { return 0; }
  virtual int ResetToBlankZero(VariableId) { return 0; }
  virtual BOOL IsNumber(VariableId) { return FALSE; }
  virtual int SetItemized(VariableId, BOOL) { return 0; }
  // Pushes what the variable depends on above the caller's entry, or pops it.
  virtual void PushDependencies(VariableId id, CDWordStack& queue);
  virtual std::string& GetName(VariableId id, std::string& out);
  virtual void FormatForGrid(VariableId, std::string_view /*picture*/, const PictureOutput&) {}
  virtual void Format(VariableId, std::string_view /*picture*/, std::string&) {}
  virtual void FormatForEdit(VariableId, std::string_view /*picture*/, std::string&) {}
  virtual void GetNumber(VariableId, double&) {}
  // GetNumber, or MISSING_VALUE when GetInfo says blank: a formula's read
  // of a reference, in one call.
  virtual double ReadNumberOrMissing(VariableId id);
  virtual void GetString(VariableId, std::string&) {}
  virtual int SetNumber(VariableId, const double*) { return 1; }
  virtual int SetText(VariableId, std::string_view /*text*/, std::string_view /*picture*/) { return 1; }
  virtual int ClearOverride(VariableId) { return 0; }
  virtual void GetInfo(VariableId, CDataInfo&) {}
  virtual void InvalidateCalculations() {}
  virtual VariableId Resolve(VariableId id) { return id; }
  virtual void LoadString(VariableId, WORD /*blank*/, WORD /*itemized*/, std::string_view /*text*/) {}
  virtual void LoadNumber(VariableId, WORD /*blank*/, WORD /*itemized*/, double /*value*/) {}

  DWORD GetVariableCount() const { return m_variableCount; }
  CKelDoc32* GetDocument() const { return m_document; }
  CDataSet* GetDataSet() const { return m_dataSet; }
  DWORD GetSetTag() const { return m_setTag; }
  int GetPageNumber() const { return m_pageNumber; }
  // The full id of the variable at index.
  VariableId MakeId(std::size_t index) const;

 protected:
  // The index of id on this page; CInvalidArgException when the document
  // let an id through that addresses no variable here.
  std::size_t VariableIndex(VariableId id) const;

  // The name a data-set record of the variable at index carries: GetName's
  // text, from the data set's table while it writes its records.
  const std::string& RecordName(std::size_t index, std::string& out);

  // The itemized switch of number and text pages: 0 when already so.
  static int SetItemizedFlag(CDataInfo& info, BOOL on);
  // The flags a data-set record brings.
  static void LoadFlags(CDataInfo& info, WORD blank, WORD itemized);

 private:
  DWORD m_variableCount;
  CKelDoc32* m_document;
  CDataSet* m_dataSet;
  DWORD m_setTag;
  int m_pageNumber;
};

// The one variable that stands for every id that resolves to nothing.
class CUnknownPage : public CDataPage {
 public:
  CUnknownPage();

  std::string& GetName(VariableId id, std::string& out) override;
  void GetString(VariableId id, std::string& out) override;
  void Format(VariableId id, std::string_view picture, std::string& out) override;
  void FormatForEdit(VariableId id, std::string_view picture, std::string& out) override;
  void FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out) override;
  void GetInfo(VariableId id, CDataInfo& out) override;
  int SetNumber(VariableId, const double*) override { return 0; }
  int SetText(VariableId, std::string_view, std::string_view) override { return 0; }

 private:
  CDataInfo m_info{DI_UNKNOWN};
};
