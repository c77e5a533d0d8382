// The program's document over the sample QUVDBS.DLL and QUVBASE.DLL with
// the sample client file open, for the import tests: the household without
// its holdings and policies, so that each test sees only the rows it imports
// or adds.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentViews.h"
#include "tests/document/ItemizationFixture.h"

// The host counts the wait cursors shown and not yet taken away.
class CImportTestHost : public CItemizeHost {
 public:
  int waitCursors = 0;
  void BeginWaitCursor() override { ++waitCursors; }
  void EndWaitCursor() override { --waitCursors; }
};

// A view that throws on one hint: an import stopped half-way.
class CThrowingView : public IDocumentView {
 public:
  explicit CThrowingView(int hint) : m_hint(hint) {}
  void OnUpdate(IDocumentView*, int hint, const HintObject&) override {
    if (hint == m_hint) throw std::runtime_error("the view failed");
  }
  void QueueViewVariables(CDWordStack&) override {}

 private:
  int m_hint;
};

class SampleImportDocument : public ::testing::Test {
 protected:
  SampleImportDocument()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    host.folder = KEL_PROGRAM_DIR;
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    EXPECT_TRUE(doc->OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
    for (const char* name : {"INVESTMENTS2", "INSURANCE"}) {
      ItemizeId id = doc->FindItemization(name, TRUE);
      CKelItemizeData& store = doc->GetItemization(id, name);
      store.DeleteRows(0, store.GetDataRowCount());
      doc->ReleaseItemization(id);
    }
    while (!doc->GetItemizationWork().empty()) doc->DoIdleWork();
    doc->SetModifiedFlag(FALSE);
  }

  std::string Text(const std::string& name) {
    std::string text;
    doc->GetStringByName(name, text);
    return text;
  }
  double Number(const std::string& name) {
    double value = 0;
    doc->GetNumberByName(name, value);
    return value;
  }
  // The stored texts of the data rows of an itemization.
  // The references taken on the itemization and not given back.
  int ReferencesOf(const std::string& name) {
    const CKelItemizeData* store = doc->GetItemizeData(doc->FindItemization(name, TRUE));
    return store == nullptr ? 0 : store->GetReferenceCount();
  }
  std::vector<std::vector<std::string>> Rows(const std::string& name) {
    ItemizeId id = doc->FindItemization(name, TRUE);
    CKelItemizeData& store = doc->GetItemization(id, name);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < store.GetDataRowCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < store.GetColumnCount(); ++c) cells.push_back(store.GetCellText(r, c));
      rows.push_back(cells);
    }
    doc->ReleaseItemization(id);
    return rows;
  }
  // Adds one data row with the given cells (column, text).
  void AddRow(const std::string& name, const std::vector<std::pair<int, std::string>>& cells) {
    ItemizeId id = doc->FindItemization(name, TRUE);
    CKelItemizeData& store = doc->GetItemization(id, name);
    int row = store.GetDataRowCount();
    store.InsertRows(row, 1);
    for (const auto& [column, text] : cells) store.StoreCell(row, column, text);
    store.RecalcRow(row);
    doc->ReleaseItemization(id);
  }

  std::unique_ptr<CPeModule> data, base;
  CImportTestHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
};
