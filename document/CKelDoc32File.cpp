// The client file of the document: the tagged "Contents" stream, the legacy
// layout of older versions (separate storages, "Contents" empty), the open
// and the safe save over the compound-file layer, and the document password.
// Sections are found by their tags, so a reader skips what it does not know;
// values are stored by name.  The password is kept in the file only
// complemented byte by byte: that hides it from a casual look, nothing more.
#include <array>
#include <optional>

#include "document/CKelDoc32.h"
#include "document/IPasswordPrompt.h"
#include "datasheet/CGridLayout.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CCompoundFileSaver.h"
#include "platform/CCompoundFileTree.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "platform/NumberText.h"
#include "platform/WipeText.h"

namespace {

// {2C119208-DDF4-4ACD-9CB5-993B23814365} in its standard 16-byte layout.
constexpr std::array<BYTE, 16> kSignature = {0x08, 0x92, 0x11, 0x2C, 0xF4, 0xDD, 0xCD, 0x4A,
                                             0x9C, 0xB5, 0x99, 0x3B, 0x23, 0x81, 0x43, 0x65};
// The document's OLE class {4F0574F7-F07B-11D3-984C-00104B97D05E}, set on the root storage.
constexpr kel::CompoundFileClassId kDocumentClassId = {0xF7, 0x74, 0x05, 0x4F, 0x7B, 0xF0, 0xD3, 0x11,
                                                       0x98, 0x4C, 0x00, 0x10, 0x4B, 0x97, 0xD0, 0x5E};

const char kContentsStream[] = "Contents";
const char kDocumentStart[] = "<KEL-DOCUMENT>";
const char kDocumentEnd[] = "</KEL-DOCUMENT>";
const char kPasswordStart[] = "<PASSWORD>";
const char kPasswordEnd[] = "</PASSWORD>";
const char kDataSetsStart[] = "<DATASETS>";
const char kDataSetsEnd[] = "</DATASETS>";
const char kItemizationsStart[] = "<ITEMIZATIONS>";
const char kItemizationsEnd[] = "</ITEMIZATIONS>";
const char kRecommendationsStart[] = "<RECOMMENDATIONS>";
const char kRecommendationsEnd[] = "</RECOMMENDATIONS>";
const char kNotesStart[] = "<PLANNERSNOTES>";
const char kNotesEnd[] = "</PLANNERSNOTES>";
const char kSelectionsStart[] = "<REPORT_SELECTIONS>";
const char kSelectionsEnd[] = "</REPORT_SELECTIONS>";

// The elements of the legacy layout, removed when such a file is saved.
const char* const kLegacyElements[] = {"General", "Itemize", "CMNDBS", "QUVDBS"};

const char kInvalidFormat[] = "Invalid file format.  Some or all of the document contents were not loaded.";
const char kFailedToOpen[] = "Failed to open document.";

// The fixed text, then the file and why it could not be opened.
std::string FailedToOpenMessage(const std::string& path, const std::string& reason) {
  std::string text = std::string(kFailedToOpen) + "\n\n";
  if (reason.find(path) == std::string::npos) text += path + "\n";
  return text + reason;
}
const char kUnexpectedFormat[] = "Unexpected file format.";
const char kFailedToSave[] = "Failed to save document.";
const char kNoItemization[] = "Cannot find itemization for ";

// The stored password: every byte b as 255 - b.  The stored form of a
// password byte 0xFF is 0, so reading complements the whole text and cuts it
// only at a byte that complements to 0 (a password never holds NUL).
std::string Complement(std::string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(255 - static_cast<BYTE>(text[i]));
  return out;
}

std::string Uncomplement(std::string_view stored) {
  std::string out = Complement(stored);
  std::size_t zero = out.find('\0');
  if (zero != std::string::npos) out.resize(zero);
  return out;
}

// Versions are "year.release" texts; one that cannot be read counts as older.
bool IsNotOlderVersion(const std::string& version, const std::string& current) {
  if (version == current) return true;
  if (version.empty() || current.empty()) return false;
  return kel::ParseDouble(version) > kel::ParseDouble(current);
}

}  // namespace

// --- the "Contents" stream -------------------------------------------------------

void CKelDoc32::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    std::array<BYTE, 16> signature{};
    ar.Read(signature.data(), signature.size());
    if (signature != kSignature) return;
    BOOL inside = FALSE;
    for (;;) {
      std::string s = ar.ReadString();
      if (s == kDocumentStart) {
        inside = TRUE;
        m_dataVersion = ar.ReadString();
        continue;
      }
      if (s == kDocumentEnd) {
        m_loaded = TRUE;
        break;
      }
      if (!inside) continue;
      if (s == kPasswordStart) {
        s = ReadPasswordSection(ar);
        if (m_passwordRefused) break;
      }
      if (s == kDataSetsStart) {
        ReadDataSetsSection(ar);
      } else if (s == kItemizationsStart) {
        ReadItemizationsSection(ar);
      } else if (s == kRecommendationsStart || s == kNotesStart) {
        std::string text = ar.ReadString();
        SetDocumentText(s == kNotesStart ? "PLANNERSNOTES" : "RECOMMENDATIONS", text.data(), text.size());
        ar.ReadString();  // the end tag, taken as it comes
      } else if (s == kSelectionsStart) {
        ReadReportSelectionsSection(ar);
      }
    }
    OnDataLoaded();
    return;
  }

  UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  ar.Write(kSignature.data(), kSignature.size());
  ar.WriteString(kDocumentStart);
  ar.WriteString(m_dataVersion);
  if (!m_password.empty()) {
    ar.HoldSecret();
    std::string stored = Complement(m_password);
    ar.WriteString(kPasswordStart);
    ar.WriteString(stored);
    ar.WriteString(kPasswordEnd);
    kel::WipeText(stored);
  }
  ar.WriteString(kDataSetsStart);
  for (auto& set : m_dataSets) {
    ar.WriteString(set->GetSetName());
    set->Serialize(ar);
  }
  for (const auto& [name, records] : m_unknownDataSets) {
    ar.WriteString(name);
    for (const DataSetRecord& r : records) WriteRecord(ar, r);
    WriteEndRecord(ar);
  }
  ar.WriteString(kDataSetsEnd);
  ar.WriteString(kItemizationsStart);
  WriteItemizationsSection(ar);
  ar.WriteString(kItemizationsEnd);
  ar.WriteString(kRecommendationsStart);
  ar.WriteString(m_recommendations);
  ar.WriteString(kRecommendationsEnd);
  ar.WriteString(kNotesStart);
  ar.WriteString(m_plannersNotes);
  ar.WriteString(kNotesEnd);
  ar.WriteString(kSelectionsStart);
  for (auto& [key, selections] : m_reportSelections) {
    ar.WriteString(key);
    selections.Serialize(ar);
  }
  ar.WriteString(kSelectionsEnd);
  ar.WriteString(kDocumentEnd);
}

std::string CKelDoc32::ReadPasswordSection(CArchive& ar) {
  m_passwordRefused = FALSE;
  ar.HoldSecret();
  std::string stored = ar.ReadString();
  SetPassword(Uncomplement(stored));
  kel::WipeText(stored);
  std::string next = ar.ReadString();
  // The prompt does not depend on the closing tag: a file edited to drop it
  // must not open without the password.
  if (!m_password.empty()) m_passwordRefused = !AskForPassword();
  return next;
}

BOOL CKelDoc32::AskForPassword() {
  IPasswordPrompt* prompt = m_host->GetPasswordPrompt();
  return prompt != nullptr && prompt->ConfirmPassword(m_password, TRUE) ? TRUE : FALSE;
}

void CKelDoc32::ReadDataSetsSection(CArchive& ar) {
  // Values of names the data sets do not list are kept for files of this or
  // a newer version (a newer program's variables); an older file's values
  // are left to the conversion, as before.
  m_keepUnrecognised = IsNotOlderVersion(m_dataVersion, GetCurrentDataVersion()) ? TRUE : FALSE;
  for (std::string name = ar.ReadString(); name != kDataSetsEnd; name = ar.ReadString()) {
    auto set = std::find_if(m_dataSets.begin(), m_dataSets.end(),
                            [&name](const auto& s) { return s->GetSetName() == name; });
    if (set != m_dataSets.end()) {
      (*set)->Serialize(ar);
      continue;
    }
    // A data set this program does not have: its records are kept as read
    // and written back, so a newer plan is not cut down by saving it here.
    ar.ChargeMemory(sizeof(m_unknownDataSets.front()) + name.size());
    auto& kept = m_unknownDataSets.emplace_back(name, std::vector<DataSetRecord>{}).second;
    ReadDataSetRecords(ar, [&ar, &kept](const DataSetRecord& r) {
      ar.ChargeMemory(2 * sizeof(DataSetRecord) + r.name.size() + r.text.size());  // vector growth included
      kept.push_back(r);
    });
  }
}

void CKelDoc32::ReadItemizationsSection(CArchive& ar) {
  const BOOL silent = m_dataVersion != GetCurrentDataVersion() ? TRUE : FALSE;
  m_keepUnrecognised = IsNotOlderVersion(m_dataVersion, GetCurrentDataVersion()) ? TRUE : FALSE;
  for (std::string name = ar.ReadString(); name != kItemizationsEnd; name = ar.ReadString()) {
    // A store with its layout and column vectors, whatever few bytes named it.
    ar.ChargeMemory(sizeof(CKelItemizeData) + sizeof(CGridLayout) + 1024 + name.size());
    AddLoadedItemization(name, silent).Serialize(ar);
  }
}

CKelItemizeData& CKelDoc32::AddLoadedItemization(const std::string& name, BOOL silent) {
  // A name the base module lists becomes the document's store of that id,
  // with the itemization's layout and calculators.
  if (ItemizeId id = FindItemization(name, silent)) {
    try {
      return CreateLoadedItemization(id, name);
    } catch (const CInvalidArgException&) {
      // Listed without a usable layout: kept like an unlisted one.
    }
  }
  // The rest is kept under an empty layout, its lines as read.
  CGridLayout noLayout;
  const WORD key = static_cast<WORD>(m_unrecognizedItemizations.size());
  auto& slot = m_unrecognizedItemizations[key];
  slot = std::make_unique<CKelItemizeData>(m_itemizeHost, name, noLayout, "");
  return *slot;
}

void CKelDoc32::WriteItemizationsSection(CArchive& ar) {
  for (const auto& [id, store] : GetItemizations()) {
    ar.WriteString(store->GetName());
    store->Serialize(ar);
  }
  // Unrecognised stores have no columns: their lines go back as they were read.
  if (!m_keepUnrecognised) return;
  for (const auto& [key, store] : m_unrecognizedItemizations) {
    const std::vector<std::string>& lines = store->GetPendingLines();
    ar.WriteString(store->GetName());
    ar << static_cast<std::int32_t>(lines.size());
    for (const auto& line : lines) ar.WriteString(line);
  }
}

void CKelDoc32::ReadReportSelectionsSection(CArchive& ar) {
  for (std::string key = ar.ReadString(); key != kSelectionsEnd; key = ar.ReadString()) {
    ar.ChargeMemory(sizeof(CReportSelections) + 2 * key.size() + 64);  // the map's node
    CReportSelections selections;
    selections.Serialize(ar);
    m_reportSelections[key] = std::move(selections);
  }
}

CReportSelections& CKelDoc32::GetReportSelections(std::string_view reportPath) {
  return m_reportSelections[ReportSelectionsKey(reportPath)];
}

void CKelDoc32::DeleteFileData() {
  m_keepUnrecognised = FALSE;
  m_unknownDataSets.clear();
  m_reportSelections.clear();
  kel::WipeText(m_password);
}

void CKelDoc32::SetPassword(std::string password) {
  kel::WipeText(m_password);
  m_password = password;
  kel::WipeText(password);
}

// --- opening and saving -------------------------------------------------------------

BOOL CKelDoc32::OnOpenDocument(const std::string& path) {
  m_loaded = FALSE;
  // The file is read whole before the contents are cleared: a file that is
  // no compound file leaves the document as it was.
  std::optional<kel::CCompoundFile> file;
  try {
    file.emplace(kel::CCompoundFile::Open(path));
  } catch (const std::exception& e) {
    if (m_messages) m_messages->Error(FailedToOpenMessage(path, e.what()));
    return FALSE;
  }
  DeleteContents();
  const char* failure = nullptr;
  try {
    LoadFromStorage(file->GetRoot());
  } catch (const CArchiveException&) {
    failure = kUnexpectedFormat;
  } catch (const std::exception&) {
    failure = kFailedToOpen;
  }
  if (failure != nullptr || m_passwordRefused) {
    if (failure != nullptr && m_messages) m_messages->Error(failure);
    DeleteContents();
    LoadPresets();
    SetModifiedFlag(FALSE);
    m_pathName.clear();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  ConvertData();
  UpdateAllViews(nullptr, HINT_DOCUMENT_OPENED);
  if (!m_loaded) {
    // Read in part: the document is not bound to the file, so no save or
    // autosave replaces the file with what little was read.
    m_pathName.clear();
    ShowMessage(kInvalidFormat);
    return TRUE;
  }
  m_pathName = path;
  return TRUE;
}

void CKelDoc32::LoadFromStorage(const kel::CCompoundFileStorage& root) {
  if (IsOldLayout(root)) {
    m_oldLayout = TRUE;
    LoadOldLayout(root);
    return;
  }
  m_oldLayout = FALSE;
  std::optional<std::vector<BYTE>> contents = root.ReadStream(kContentsStream);
  if (!contents) throw CArchiveException(CArchiveException::badClass, "The file has no \"Contents\" stream.");
  // The archive keeps its own copy, wiped when it ends if a password was in it.
  CArchive ar(*contents);
  kel::WipeBytes(*contents);
  Serialize(ar);
}

const kel::CompoundFileClassId& CKelDoc32::GetDocumentClassId() { return kDocumentClassId; }

BOOL CKelDoc32::OnSaveDocument(const std::string& path) {
  try {
    CArchive ar;
    Serialize(ar);
    // Saving over the file the document came from keeps the elements it
    // does not write; a file that cannot be read again is written anew.
    kel::CCompoundFileTree tree;
    if (!m_pathName.empty() && path == m_pathName) {
      try {
        tree = kel::CCompoundFileTree::FromStorage(kel::CCompoundFile::Open(path).GetRoot());
      } catch (const CArchiveException&) {
        tree = kel::CCompoundFileTree();
      }
    }
    // The copies of the password's archive are wiped however the save ends.
    std::vector<BYTE> file;
    const bool secret = !m_password.empty();
    struct Wipe {
      kel::CCompoundFileTree& tree;
      std::vector<BYTE>& file;
      bool secret;
      ~Wipe() {
        if (!secret) return;
        tree.WipeStreams();
        kel::WipeBytes(file);
      }
    } wipe{tree, file, secret};
    tree.SetStream(kContentsStream, ar.Bytes());
    if (m_oldLayout)
      for (const char* name : kLegacyElements) tree.Remove(name);
    tree.SetClassId(kDocumentClassId);
    file = tree.Write();
    kel::CCompoundFileSaver realSaver;
    (m_fileSaver ? *m_fileSaver : realSaver).Save(path, file);
  } catch (const std::exception& e) {
    if (m_messages) m_messages->Error(std::string(kFailedToSave) + "\n\n" + e.what());
    return FALSE;
  }
  m_pathName = path;
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CKelDoc32::SaveIfModified() {
  if (!IsModified()) return TRUE;
  if (m_pathName.empty()) return FALSE;
  return OnSaveDocument(m_pathName);
}

// --- the legacy layout ---------------------------------------------------------------

BOOL CKelDoc32::IsOldLayout(const kel::CCompoundFileStorage& root) {
  std::optional<kel::CCompoundFileEntry> contents = root.FindChild(kContentsStream);
  return contents && contents->kind == kel::CCompoundFileEntry::stream && contents->size == 0 ? TRUE : FALSE;
}

void CKelDoc32::LoadOldLayout(const kel::CCompoundFileStorage& root) {
  m_loaded = FALSE;
  std::string password;
  ReadOldPassword(root, password);
  SetPassword(password);
  kel::WipeText(password);
  // "Version": a 16-bit length, then the text; the first byte must match
  // the length of what follows.
  std::string version;
  ReadOldText(root, version, "Version");
  if (!version.empty()) {
    if (static_cast<signed char>(version[0]) == static_cast<int>(version.size()) - 2)
      m_dataVersion = version.substr(2);
    else
      m_dataVersion.clear();
  }
  if (!m_password.empty()) m_passwordRefused = !AskForPassword();
  if (!m_passwordRefused && !m_dataVersion.empty()) {
    m_keepUnrecognised = IsNotOlderVersion(m_dataVersion, GetCurrentDataVersion()) ? TRUE : FALSE;
    for (auto& set : m_dataSets) ReadOldDataSet(root, set->GetSetName(), *set);
    ReadOldItemizations(root);
    std::string text;
    ReadOldText(root, text, "RECOMMENDATIONS");
    SetDocumentText("RECOMMENDATIONS", text.data(), text.size());
    ReadOldText(root, text, "PLANNERSNOTES");
    SetDocumentText("PLANNERSNOTES", text.data(), text.size());
    m_loaded = TRUE;
  }
  OnDataLoaded();
}

void CKelDoc32::ReadOldText(const kel::CCompoundFileStorage& root, std::string& text, std::string_view streamName) {
  text.clear();
  std::optional<kel::CCompoundFileStorage> general = root.OpenStorage("General");
  if (!general) return;
  std::optional<std::vector<BYTE>> bytes = general->ReadStream(streamName);
  if (bytes) text.assign(bytes->begin(), bytes->end());
}

void CKelDoc32::ReadOldPassword(const kel::CCompoundFileStorage& root, std::string& text) {
  std::string stored;
  ReadOldText(root, stored, "PASSWORD");
  text = Uncomplement(stored);
  kel::WipeText(stored);
}

void CKelDoc32::ReadOldDataSet(const kel::CCompoundFileStorage& root, const std::string& streamName, CDataSet& set) {
  std::optional<std::vector<BYTE>> stream = root.ReadStream(streamName);
  if (!stream) return;
  CArchive ar(*stream);
  set.Serialize(ar);
}

void CKelDoc32::ReadOldItemizations(const kel::CCompoundFileStorage& root) {
  std::optional<kel::CCompoundFileStorage> itemize = root.OpenStorage("Itemize");
  if (!itemize) return;
  for (const kel::CCompoundFileEntry& entry : itemize->GetChildren()) {
    if (entry.kind != kel::CCompoundFileEntry::stream) continue;
    if (std::optional<std::vector<BYTE>> stream = itemize->ReadStream(entry.name)) ReadOldItemization(entry.name, *stream);
  }
}

void CKelDoc32::ReadOldItemization(const std::string& name, const std::vector<BYTE>& stream) {
  AddLoadedItemization(name, TRUE).ReadLines(stream, TRUE);
}

// --- the password command -------------------------------------------------------------

void CKelDoc32::OnToolsProtectDocument() {
  IPasswordPrompt* prompt = m_host->GetPasswordPrompt();
  if (prompt == nullptr) return;
  if (m_password.empty()) {
    std::string entered;
    if (!prompt->AskNewPassword(entered) || entered.empty()) return;
    SetPassword(entered);
    kel::WipeText(entered);
  } else {
    if (!prompt->ConfirmPassword(m_password, FALSE)) return;
    SetPassword({});
  }
  SetModifiedFlag(TRUE);
  if (!m_pathName.empty()) SaveIfModified();
}

std::string CKelDoc32::GetProtectDocumentMenuText() const {
  return m_password.empty() ? "&Protect Document..." : "Un&protect Document...";
}
