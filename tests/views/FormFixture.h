// Headless fixtures of the form tests: the program's document over the
// sample data set, forms read from the sample form library or compiled from
// a small source with the form compiler, and a field editor and form view
// host that record what the field set does to them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "views/CFieldSet.h"
#include "views/CFormPainter.h"
#include "views/CGridListItems.h"
#include "views/CFormDef.h"
#include "tests/document/DictionaryDocument.h"
#include "tools/lib/FormCompiler.h"

namespace formtest {

// The one form of a form source.
inline CFormDef CompileForm(const std::string& source) {
  auto resources = keltools::CompileForms(source, "test.frm");
  EXPECT_EQ(resources.size(), 1u);
  return CFormDef::Read(resources.at(0).bytes, resources.at(0).name);
}

inline CFormDef SampleForm(const CPeModule& library, const std::string& name) {
  ResourceData data = library.Find(CResName("FORM_DEF"), CResName(name));
  EXPECT_TRUE(data);
  return CFormDef::Read(data.Bytes(), name);
}

// An editor that keeps its text, selection and list in memory; its list
// check is the cell's (CGridListItems).
class CFakeEditor : public IFieldEditor {
 public:
  std::string text;
  bool modified = false;
  bool focus = true;
  bool emptySelection = false;
  bool listOpen = false;
  int* closes = nullptr;  // counts the close requests (the editor is gone after one)
  FieldColors colors;
  CGridListItems list;
  bool hasList = false;

  // The user types: the whole new text, modified.
  void Type(const std::string& typed) {
    text = typed;
    modified = true;
  }

  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    modified = false;
  }
  bool IsModified() const override { return modified; }
  void SetModified(bool m) override { modified = m; }
  bool HasFocus() const override { return focus; }
  void SetFocus() override { focus = true; }
  bool HasEmptySelection() const override { return emptySelection; }
  void SelectAll() override { emptySelection = false; }
  void CaretToEnd() override { emptySelection = true; }
  void SetColors(const FieldColors& c) override { colors = c; }
  bool HasList() const override { return hasList; }
  void FillList(const ChoiceListLines& lines) override {
    list.Clear();
    list.SetDescriptionMode(!lines.codeMode);
    for (const auto& line : lines.lines) list.Add(line);
    hasList = true;
  }
  void ShowList(bool show) override { listOpen = show; }
  bool IsListOpen() const override { return listOpen; }
  bool CommitListText(bool replace) override {
    if (text.empty()) return true;
    int index = list.Find(text);
    if (index < 0) return false;
    if (replace) text = list.ChosenText(index);
    return true;
  }
  void Close() override {
    if (closes) ++*closes;
  }
};

class CFakeFieldHost : public IFieldSetHost {
 public:
  CFormColors colors;
  CFakeEditor* editor = nullptr;  // the last one made (owned by the field set)
  std::vector<std::string> repainted;
  int ensureVisible = 0;
  int focusTaken = 0;
  int deferred = 0;
  int closes = 0;

  std::unique_ptr<IFieldEditor> CreateEditor(const CField&, const FieldEditorStyle& s) override {
    style = s;
    auto made = std::make_unique<CFakeEditor>();
    made->closes = &closes;
    editor = made.get();
    return made;
  }
  KelRect EditorRect() const override { return {}; }
  void EnsureVisible(const KelRect&) override { ++ensureVisible; }
  void RepaintField(const CField& field) override { repainted.push_back(field.dataName); }
  void TakeFocus() override { ++focusTaken; }
  FieldColors ComputeFieldColors(const CField& field, std::int32_t flags, const std::string& text) override {
    return GetFieldColors(colors, field, flags, text, false);
  }
  void RequestDeferredValidation() override { ++deferred; }
  FieldEditorStyle style;
};

// The program's document over QUVDBS.DLL, today fixed.
class CSampleDocument {
 public:
  CSampleDocument() : m_dbs(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")) {
    host.modules = {{m_dbs.get(), "QUVDBS"}};
    doc.OnNewDocument();
    doc.SetModifiedFlag(FALSE);
  }
  CFakeHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};

 private:
  std::unique_ptr<CPeModule> m_dbs;
};

}  // namespace formtest
