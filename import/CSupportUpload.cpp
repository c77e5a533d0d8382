// The support upload from a masked copy of the document.
#include "import/CSupportUpload.h"

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CCompress.h"
#include "document/CDate.h"
#include "document/CItemizationLease.h"
#include "document/CTvqQuvDoc.h"
#include "document/IPasswordPrompt.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "import/ImportPlanFields.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFileTree.h"
#include "platform/IMessageService.h"

namespace kel {

namespace {

// Every slot of an indexed field.
std::vector<std::string> Indexed(const char* name, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(IndexedField(name, i));
  return names;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

std::string Base64WithoutPadding(std::string_view bytes) {
  std::string text = Base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

// Only what the user typed or imported is personal: blank values and
// values a formula computes are left alone.
bool IsMaskable(CTvqQuvDoc& copy, VariableId id) {
  if (id == 0) return false;
  CDataInfo info;
  copy.GetDataInfo(id, info);
  if (info.Has(DI_BLANK)) return false;
  return !info.Has(DI_CALCULATED) || info.Has(DI_OVERRIDE);
}

// The host of the masked copy: the open document's modules, nothing of its
// idle work or views, and the password the user already gave for the open
// document counts as given.
class CopyHost : public IDocumentHost, public IPasswordPrompt {
 public:
  explicit CopyHost(const IDocumentHost& host) : m_host(host) {}
  const std::vector<DataSetModule>& GetDataSetModules() const override { return m_host.GetDataSetModules(); }
  const CPeModule* GetBaseModule() const override { return m_host.GetBaseModule(); }
  std::string GetProgramFolder() const override { return m_host.GetProgramFolder(); }
  IPasswordPrompt* GetPasswordPrompt() const override { return const_cast<CopyHost*>(this); }
  BOOL AskNewPassword(std::string&) override { return FALSE; }
  BOOL ConfirmPassword(const std::string&, BOOL) override { return TRUE; }

 private:
  const IDocumentHost& m_host;
};

void MaskItemizations(CTvqQuvDoc& copy) {
  for (int id = 1; id <= copy.GetItemizationCount(); ++id) {
    CGridLayout layout;
    if (!copy.GetDefaultLayout(static_cast<ItemizeId>(id), layout)) continue;
    std::string name;
    copy.GetItemizationName(static_cast<ItemizeId>(id), name);
    if (name.empty()) continue;
    const CItemizationLease lease(copy, static_cast<ItemizeId>(id), name);
    CKelItemizeData& store = lease.Rows();
    for (int column = 0; column < store.GetColumnCount(); ++column) {
      // Free text only: codes of choice columns and numbers drive the plan.
      if (!layout.GetFormat(column + 1).empty() || !layout.GetChoiceSpec(column + 1).empty()) continue;
      for (int row = 0; row < store.GetDataRowCount(); ++row) {
        const std::string& text = store.GetCellText(row, column);
        if (!text.empty()) store.StoreCell(row, column, MaskText(text));
      }
    }
  }
}

}  // namespace

const std::vector<std::string>& MaskedVariableList() {
  static const std::vector<std::string> names = [] {
    using namespace PlanField;
    std::vector<std::string> list = {ClientFirstName, ClientMiddleInitial, ClientLastName,
                                     SpouseFirstName, SpouseMiddleInitial, SpouseLastName};
    Append(list, Indexed(Demographics, DemographicsCount));
    Append(list, Indexed(TrustId, TrustCount));
    Append(list, Indexed(OtherDependentSsn, OtherDependentCount));
    Append(list, Indexed(GrandchildSsn, GrandchildCount));
    Append(list, Indexed(ChildName, ChildCount));
    Append(list, Indexed("HEIR_NAME", 4));
    Append(list, Indexed("SUPLMFM_P1_NAME", TrustCount));
    Append(list, Indexed("SUPLMFM_P2_NAME", OtherDependentCount));
    Append(list, Indexed("SUPLMFM_P3_NAME", GrandchildCount));
    Append(list, Indexed(AccountName, SlotCount));
    Append(list, Indexed(AccountNumber, SlotCount));
    return list;
  }();
  return names;
}

const std::vector<std::string>& MaskedDateList() {
  static const std::vector<std::string> names = [] {
    using namespace PlanField;
    std::vector<std::string> list = {ClientBirthDate, SpouseBirthDate};
    Append(list, Indexed(ChildBirthDate, ChildCount));
    Append(list, Indexed("SUPLMFM_P2_BDATE", OtherDependentCount));
  Append(list, Indexed("SUPLMFM_P3_BDATE", GrandchildCount));
    return list;
  }();
  return names;
}

std::string MaskText(std::string_view text) {
  std::string masked(text);
  for (char& c : masked) {
    if (c >= '0' && c <= '9') c = '9';
    else if (c >= 'a' && c <= 'z') c = 'x';
    else if (c >= 'A' && c <= 'Z') c = 'X';
    else if (static_cast<unsigned char>(c) >= 0xC0) c = 'x';  // accented letters of cp1252
  }
  return masked;
}

std::string UploadFileName(const std::string& path, const std::string& title) {
  std::string name = path.empty() ? title : path.substr(path.find_last_of('/') + 1);
  std::size_t dot = name.find_last_of('.');
  std::string extension = dot == std::string::npos ? ".kel" : name.substr(dot);
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  if (stem.empty()) stem = "Untitled";
  std::string result = MaskText(stem) + extension;
  return result.size() < 260 ? result : MaskText(stem.substr(0, 200)) + extension;
}

void AnonymizeFields(CTvqQuvDoc& copy) {
  for (const std::string& name : MaskedVariableList()) {
    VariableId id = copy.FindData(name);
    if (!IsMaskable(copy, id) || copy.IsNumber(id)) continue;
    std::string text;
    copy.GetString(id, text, FALSE);
    std::string masked = name == "CLIENT_FIRST_NAME" ? "Client" : name == "SPOUSE_FIRST_NAME" ? "Spouse" : MaskText(text);
    copy.SetText(id, masked, "");
  }
  for (const std::string& name : MaskedDateList()) {
    VariableId id = copy.FindData(name);
    if (!IsMaskable(copy, id) || !copy.IsNumber(id)) continue;
    double day = 0;
    copy.GetNumber(id, day, FALSE);
    CDate date(static_cast<int>(day));
    if (date.IsValid()) copy.SetNumber(id, DayNumberFromYMD(date.GetYear(), 7, 1));
  }
  for (const char* note : {"RECOMMENDATIONS", "PLANNERSNOTES"}) {
    std::string masked = MaskText(copy.GetDocumentText(note));
    copy.SetDocumentText(note, masked.data(), masked.size());
  }
  MaskItemizations(copy);
}

bool CSupportUpload::BuildMaskedFile(CTvqQuvDoc& document, std::vector<unsigned char>& file, std::string& reason) {
  try {
    document.FinishItemizationWork();
    CArchive out;
    document.Serialize(out);
    CopyHost host(document.GetHost());
    CTvqQuvDoc copy(nullptr, &host);
    copy.DeleteContents();
    CArchive in(out.Bytes());
    copy.Serialize(in);
    AnonymizeFields(copy);
    CArchive masked;
    copy.Serialize(masked);
    CCompoundFileTree tree;
    tree.SetStream("Contents", masked.Bytes());
    tree.SetClassId(CKelDoc32::GetDocumentClassId());
    file = tree.Write();
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

CSecureText CSupportUpload::BuildBody(const SupportContact& contact, const std::string& versionTag,
                                      const std::string& fileName, const std::vector<unsigned char>& file) const {
  CCompress block;
  block.CompressBuffer({file.data(), file.size()});
  std::string data = Base64WithoutPadding(
      std::string_view(reinterpret_cast<const char*>(block.GetData()), block.GetSize()));
  std::vector<std::pair<std::string, CSecureText>> fields;
  fields.emplace_back("userName", CSecureText(contact.name));
  fields.emplace_back("userPhone", CSecureText(contact.phone));
  fields.emplace_back("userEmail", CSecureText(contact.email));
  fields.emplace_back("programVersion", CSecureText(versionTag));
  fields.emplace_back("programLicense", CSecureText(m_web.Endpoints().installationId));
  fields.emplace_back("fileName", CSecureText(fileName));
  fields.emplace_back("reason", CSecureText(contact.reason));
  fields.emplace_back("fileData", CSecureText(data));
  return BuildSignedBody("quvFile", fields);
}

bool CSupportUpload::SendFileToSupport(CTvqQuvDoc& document, const std::string& title,
                                       const SupportContact& contact, const std::string& versionTag) {
  std::vector<unsigned char> file;
  std::string reason;
  if (!BuildMaskedFile(document, file, reason)) {
    if (m_messages != nullptr) {
      m_messages->Error("The client file could not be prepared for technical support, so nothing was sent.\n\n" +
                        reason);
    }
    return false;
  }
  CSecureText reply;
  {
    const CWaitCursor wait(document.GetHost());
    CSecureText body = BuildBody(contact, versionTag, UploadFileName(document.GetPathName(), title), file);
    reply = m_web.SendSignedRequest("/Upload.aspx", body);
  }
  FormReplyMap map;
  ParseAuthenticatedReply(reply.View(), map);
  bool sent = IsSuccessResult(LookupWithDefault(map, "result", "1").View());
  std::string message = UrlDecode(LookupWithDefault(map, "resultMsg", "").View());
  if (m_messages != nullptr) {
    if (sent) {
      m_messages->Inform("The client file was sent to Taviq Systems Technical Support.");
    } else {
      m_messages->Error("Failed to send file to tech support.  " + message);
    }
  }
  return sent;
}

}  // namespace kel
