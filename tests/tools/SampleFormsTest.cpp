// The sample forms as the build packs them: every form of the base module's
// form directory is found in the form libraries (searched from the last
// loaded), read by the form reader, and names only variables of the sample
// dictionary; each library holds at least one form.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "document/CDataDictionary.h"
#include "platform/CPeModule.h"
#include "document/CChoiceTable.h"
#include "views/CFormDef.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

// The form directory's (group, name) pairs.
std::vector<std::pair<std::string, std::string>> DirectoryEntries(ResourceData menu) {
  std::vector<std::string> texts;
  std::string current;
  for (std::size_t i = 0; i < menu.size; ++i) {
    if (menu.data[i] == 0) texts.push_back(std::move(current)), current.clear();
    else current += static_cast<char>(menu.data[i]);
  }
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t i = 0; i < texts.size() && !texts[i].empty();) {
    const std::string group = texts[i++];
    for (; i + 2 < texts.size() && !texts[i].empty(); i += 3) entries.emplace_back(group, texts[i + 1]);
    ++i;  // the group's end
  }
  return entries;
}

class SampleForms : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"QUVFRM1.DLL", "QUVFRM2.DLL", "QUVFRM3.DLL"})
      m_libraries.push_back(CPeModule::Load(kel::test::ProgramPath(name)));
    m_base = CPeModule::Load(kel::test::ProgramPath("QUVBASE.DLL"));
  }
  ResourceData FindForm(const std::string& name) const {
    for (auto it = m_libraries.rbegin(); it != m_libraries.rend(); ++it)
      if (ResourceData found = (*it)->Find("FORM_DEF", name)) return found;
    return {};
  }

  std::vector<std::unique_ptr<CPeModule>> m_libraries;
  std::unique_ptr<CPeModule> m_base;
  std::vector<keltools::CompiledResource> m_files = keltools::ReadManifest(kel::test::BinaryPath("sample/dbs/QUVDBS.manifest"));
  CDataDictionary m_dict{"QUVDBS", keltools::AsDictionaryResources(m_files)};
};

TEST_F(SampleForms, DirectoryStartsWithTheGlobalFormOfDataEntry) {
  const auto entries = DirectoryEntries(m_base->Find("FORMS", "MENU"));
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"Data Entry", "F_GLOBAL"}));
}

TEST_F(SampleForms, EveryDirectoryFormReadsAndNamesKnownVariables) {
  for (const auto& [group, name] : DirectoryEntries(m_base->Find("FORMS", "MENU"))) {
    // The note texts of the tree are shown by the note view, not by a form.
    if (name == "RECOMMENDATIONS" || name == "PLANNERSNOTES") continue;
    // The report forms are shown by the report view from their template.
    if (group == "Reports") {
      EXPECT_TRUE(m_base->Find("REPORT", name)) << name;
      continue;
    }
    const ResourceData data = FindForm(name);
    ASSERT_TRUE(data) << name;
    const CFormDef def = CFormDef::Read(data.Bytes(), name);
    EXPECT_GE(def.GetPageCount(), 1) << name;
    EXPECT_FALSE(def.GetFields().empty()) << name;
    for (const FrField* f : def.GetFields()) {
      const std::size_t bracket = f->dataName.find('[');
      const int element = bracket == std::string::npos ? 0 : std::stoi(f->dataName.substr(bracket + 1));
      EXPECT_NE(m_dict.Lookup(f->dataName.substr(0, bracket), element), 0u) << name << ": " << f->dataName;
      const FormFormatEntry& format = def.GetFormats().at(static_cast<std::size_t>(f->format));
      if (CChoiceTable::HasChoiceList(format.picture, format.choiceSpec)) {
        const CChoiceTable table(nullptr, format.picture, format.choiceSpec);
        EXPECT_FALSE(table.GetCodes().empty()) << name << ": " << f->dataName;
      }
    }
  }
}

TEST_F(SampleForms, EveryLibraryHoldsAForm) {
  for (const auto& library : m_libraries) {
    int forms = 0;
    for (const CPeResourceEntry& e : library->GetEntries()) forms += e.type.Matches("FORM_DEF") ? 1 : 0;
    EXPECT_GE(forms, 1) << library->GetPath();
  }
}

// A total on a form stands under all of its parts: every variable the
// dictionary's formula of the total reads is a field of the same form.
TEST_F(SampleForms, EveryPartOfATotalIsShownBesideIt) {
  std::ifstream in(kel::test::SourcePath("sample/dbs/QUVDBS.dict"));
  std::stringstream dictionary;
  dictionary << in.rdbuf();
  const std::string source = dictionary.str();
  struct Case {
    const char* form;
    const char* total;
  } const cases[] = {{"F_ASSETS", "TOTAL_ASSETS"}, {"F_ASSETS", "TOTAL_LIABILITIES"}};
  for (const Case& c : cases) {
    const std::regex definition(std::string("\\n  ") + c.total + " = ([^\\n]*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(source, found, definition)) << c.total;
    const std::string formula = found[1];
    std::set<std::string> fields;
    const ResourceData data = FindForm(c.form);
    ASSERT_TRUE(data) << c.form;
    const CFormDef def = CFormDef::Read(data.Bytes(), c.form);
    for (const FrField* f : def.GetFields()) fields.insert(f->dataName);
    ASSERT_TRUE(fields.count(c.total)) << c.form;
    const std::regex part("@([A-Z0-9_]+(\\[[0-9]+\\])?)");
    int parts = 0;
    for (auto it = std::sregex_iterator(formula.begin(), formula.end(), part); it != std::sregex_iterator(); ++it, ++parts)
      EXPECT_TRUE(fields.count((*it)[1])) << c.form << ": " << c.total << " adds " << (*it)[1] << ", which the form does not show";
    EXPECT_GE(parts, 2) << c.total;
  }
}

}  // namespace
