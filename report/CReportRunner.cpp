// Preparing and running a report, and the automation entry.
#include "report/CReportRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "document/IDocumentViews.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "report/CItemizeDir.h"
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"
#include "report/CReportLauncher.h"
#include "report/CReportTempFolder.h"
#include "report/ReportFilePath.h"

namespace {

std::vector<std::string> SplitForms(const std::string& forms) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < forms.size();) {
    std::size_t end = forms.find(';', start);
    if (end == std::string::npos) end = forms.size();
    if (end > start) names.push_back(forms.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The client file's choice of columns for this report; without one, the
// report's own.
std::vector<std::string> ChosenOrReportColumns(std::vector<std::string> remembered,
                                               const std::vector<std::string>& reportColumns) {
  return remembered.empty() ? reportColumns : remembered;
}

// One flag per offered column: 1 when chosen.  A choice naming none of the
// offered columns (or no choice at all) shows every column rather than a
// table without any.
std::vector<WORD> FlagsOfChosen(const std::vector<std::string>& offered, const std::vector<std::string>& chosen) {
  std::vector<WORD> flags;
  for (const std::string& title : offered)
    flags.push_back(std::find(chosen.begin(), chosen.end(), title) != chosen.end() ? 1 : 0);
  if (std::find(flags.begin(), flags.end(), 1) == flags.end()) flags.assign(offered.size(), 1);
  return flags;
}

// The table columns the client file chose for the report at path, else the
// report's own.
CReportGenerator::TableChoices ChosenColumns(CKelDoc32& doc, const std::string& path) {
  const CReportGenerator::ReportFileScan scan = CReportGenerator::ScanReportFile(path);
  CReportGenerator::TableChoices choices;
  std::vector<std::string> remembered;
  doc.GetReportInvestments(path, remembered);
  choices.investmentColumns = FlagsOfChosen(CReportRunner::OfferedColumns(doc, doc.GetInvestmentItemizationName()),
                                            ChosenOrReportColumns(std::move(remembered), scan.investmentColumns));
  remembered.clear();
  doc.GetReportInsurance(path, remembered);
  choices.insuranceColumns = FlagsOfChosen(CReportRunner::OfferedColumns(doc, doc.GetInsuranceItemizationName()),
                                           ChosenOrReportColumns(std::move(remembered), scan.insuranceColumns));
  return choices;
}

}  // namespace

CReportRunner::CReportRunner(CKelDoc32& document, IMessageService& messages, CReportFiles& files, CReportTempFolder& output)
    : m_doc(document), m_messages(messages), m_files(files), m_output(output) {}

std::vector<std::string> CReportRunner::OfferedColumns(CKelDoc32& document, const std::string& itemizationItem) {
  std::vector<std::string> titles;
  // The itemization of the data item of that name; without one, the
  // itemization of the same name (as the tables find theirs).
  const VariableId item = document.FindData(itemizationItem);
  ItemizeId id = item != 0 ? document.GetItemizationOfVariable(item) : 0;
  if (id == 0) id = document.FindItemization(itemizationItem, TRUE);
  CGridLayout layout;
  try {
    if (id == 0 || !document.GetDefaultLayout(id, layout)) return titles;
  } catch (const CInvalidArgException&) {
    return titles;  // no layout of that number: no columns to offer
  }
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos)
    if (layout.GetDefaultWidth(pos) > 0) titles.push_back(layout.GetTitle(pos));
  return titles;
}

BOOL CReportRunner::Prepare(CReportGenerator& generator, const std::string& path, ISelectSectionsSheet& sheet) {
  if (!m_files.CheckReportFile(path)) return FALSE;
  const CReportGenerator::ReportFileScan scan = CReportGenerator::ScanReportFile(path);
  if (!scan.readable) return FALSE;
  generator.SetLineCount(scan.lines);
  std::vector<WORD> flags(static_cast<std::size_t>(scan.sections) + 1, 1);
  if (scan.titles.empty()) {
    // Nothing to choose: the whole file runs.
    generator.SetSectionFlags(flags);
    generator.SetLastSelectedSection(static_cast<int>(flags.size()));
    generator.SetAllSections(TRUE);
    return TRUE;
  }

  CItemizeDir directory(m_doc, m_formLibraries);
  for (int slot = 0; slot <= scan.sections; ++slot) {
    directory.AddSlot();
    if (static_cast<std::size_t>(slot) < scan.itemizeForms.size())
      for (const std::string& form : SplitForms(scan.itemizeForms[static_cast<std::size_t>(slot)])) directory.ScanForm(form);
  }
  CSelectSectionsModel::Setup setup;
  setup.titles = scan.titles;
  setup.sectionNumbers = scan.titledSections;
  setup.pageTypes = scan.pageTypes;
  m_doc.GetReportSections(path, setup.rememberedSections);
  m_doc.GetReportItemizations(path, setup.rememberedItemizations);
  m_doc.GetReportInvestments(path, setup.rememberedInvestments);
  m_doc.GetReportInsurance(path, setup.rememberedInsurance);
  setup.rememberedInvestments = ChosenOrReportColumns(std::move(setup.rememberedInvestments), scan.investmentColumns);
  setup.rememberedInsurance = ChosenOrReportColumns(std::move(setup.rememberedInsurance), scan.insuranceColumns);
  setup.investmentColumns = OfferedColumns(m_doc, m_doc.GetInvestmentItemizationName());
  setup.insuranceColumns = OfferedColumns(m_doc, m_doc.GetInsuranceItemizationName());
  CSelectSectionsModel model(m_doc, directory, std::move(setup));
  if (!sheet.ShowSelectSections(model)) return FALSE;

  // Item i of the sheet is titled section i, whatever untitled sections
  // stand between: it selects that section's own number.  An untitled
  // section, which the sheet cannot offer, goes with the titled section
  // before it (before the first one, with the opening text).
  std::vector<std::string> chosen;
  int lastSelected = 0;
  bool selected = true;
  std::size_t title = 0;
  for (int section = 1; section <= scan.sections; ++section) {
    if (title < scan.titledSections.size() && scan.titledSections[title] == section) {
      selected = model.IsSectionSelected(title);
      if (selected) chosen.push_back(scan.titles[title]);
      ++title;
    }
    flags[static_cast<std::size_t>(section)] = selected ? 1 : 0;
    if (selected) lastSelected = section;
  }
  generator.SetSectionFlags(flags);
  generator.SetLastSelectedSection(lastSelected);
  generator.SetAllSections(FALSE);
  generator.SetTableChoices({model.GetColumnFlags(CSelectSectionsModel::kInvestmentsPage),
                             model.GetColumnFlags(CSelectSectionsModel::kInsurancePage), model.GetChosenItemizations()});
  m_doc.SetReportSections(path, chosen);
  m_doc.SetReportInvestments(path, model.GetChosenColumns(CSelectSectionsModel::kInvestmentsPage));
  m_doc.SetReportInsurance(path, model.GetChosenColumns(CSelectSectionsModel::kInsurancePage));
  m_doc.SetReportItemizations(path, model.GetChosenItemizations());
  return TRUE;
}

BOOL CReportRunner::PrepareAll(CReportGenerator& generator, const std::string& path, BOOL investments, BOOL insurance) {
  if (!m_files.CheckReportFile(path)) return FALSE;
  if (!generator.PrepareAll(path)) return FALSE;
  CReportGenerator::TableChoices choices = ChosenColumns(m_doc, path);
  if (!investments) choices.investmentColumns.assign(OfferedColumns(m_doc, m_doc.GetInvestmentItemizationName()).size(), 0);
  if (!insurance) choices.insuranceColumns.assign(OfferedColumns(m_doc, m_doc.GetInsuranceItemizationName()).size(), 0);
  m_doc.GetReportItemizations(path, choices.itemizations);
  generator.SetTableChoices(std::move(choices));
  return TRUE;
}

BOOL CReportRunner::PrepareSections(CReportGenerator& generator, const std::string& path, const std::string& names) {
  if (!m_files.CheckReportFile(path)) return FALSE;
  if (!generator.PrepareSections(path, names)) return FALSE;
  CReportGenerator::TableChoices choices = ChosenColumns(m_doc, path);
  m_doc.GetReportItemizations(path, choices.itemizations);
  generator.SetTableChoices(std::move(choices));
  return TRUE;
}

void CReportRunner::ConfigureGenerator(CReportGenerator& generator) const {
  generator.SetFooterSetting(m_footer);
  generator.SetFormLibraries(m_formLibraries);
  generator.SetUserViewSource(m_userViews);
  if (m_runProgress) generator.SetProgress([this](std::uint64_t) { return m_runProgress(); });
  else generator.SetTokenLimit(kStepBudget);
}

std::optional<std::string> CReportRunner::Generate(CReportGenerator& generator, const std::string& path) {
  int error = 0;
  std::optional<std::string> output = m_output.CreateOutputFile(error);
  if (!output) {
    m_messages.Error("The report cannot be written: no output file can be created in " +
                     (m_output.GetPath().empty() ? std::string("the temporary folder") : m_output.GetPath()) + " (" +
                     std::strerror(error) + ").");
    return std::nullopt;
  }
  IDocumentHost& host = m_doc.GetHost();
  BOOL finished = FALSE;
  bool written = false;
  {
    CWaitCursor wait(host);
    m_doc.FinishPendingWork();
    host.ShowProgress("Generating report");
    ConfigureGenerator(generator);
    std::vector<char> buffer(1 << 16);  // outlives the stream that writes into it
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.open(*output, std::ios::binary | std::ios::trunc);
    if (out) {
      finished = generator.Generate(path, out, TRUE);
      out.flush();
      written = static_cast<bool>(out);
      out.close();
      written = written && !out.fail();
    }
    host.ShowProgress(nullptr);
  }
  if (finished && !written)
    m_messages.Error("The report cannot be written: writing " + *output + " failed.");
  if (!finished || !written) {
    std::remove(output->c_str());
    return std::nullopt;
  }
  return output;
}

std::optional<std::string> CReportRunner::CreateReport(const std::string& chosen, ISelectSectionsSheet& sheet,
                                                       CReportLauncher& launcher) {
  // The chosen name as it stands on the disk, found once for the whole run.
  const std::string path = kel::ResolveReportPath(chosen);
  m_doc.UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  CReportGenerator generator(m_doc, &m_messages);
  if (!Prepare(generator, path, sheet)) return std::nullopt;
  std::optional<std::string> output = Generate(generator, path);
  if (!output || !launcher.LaunchReportProgram(true, *output)) return std::nullopt;
  return output;
}

std::string CReportRunner::InstallReportPath(const std::string& name) {
  return kel::ResolveReportPath(m_files.GetInstallReportsFolder() + name);
}

std::string CReportRunner::RunHeadless(const std::string& name, const std::string* sections) {
  // Only a report of the Reports folder: a name that climbs out of it, or
  // names a folder, is refused.
  if (!kel::IsPlainReportName(name)) return {};
  const std::string path = InstallReportPath(name);
  m_doc.UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  CReportGenerator generator(m_doc, &m_messages);
  {
    CWaitCursor wait(m_doc.GetHost());
    // Every column of the default layouts is shown: with no flags set a
    // report made this way would print its tables without any column.
    const BOOL prepared = sections ? PrepareSections(generator, path, *sections) : PrepareAll(generator, path, TRUE, TRUE);
    if (!prepared) return {};
  }
  return Generate(generator, path).value_or(std::string());
}

std::string CReportRunner::GenerateReport(const std::string& name) { return RunHeadless(name, nullptr); }

std::string CReportRunner::GenerateReportSections(const std::string& name, const std::string& sections) {
  return RunHeadless(name, &sections);
}
