// Help > Send File to Tech Support: a copy of the open client file, with
// the household's personal data masked, compressed and sent to the maker's
// support service as a signed form request.  The copy is a second document
// made from the open one's contents in memory; the open document is never
// masked, so neither autosave nor a crash can write masked data over the
// user's file, and nothing personal is written to a temporary file.
#pragma once
#include <string>
#include <vector>

#include "platform/CSecureText.h"

class CTvqQuvDoc;
class IMessageService;

namespace kel {

class CWebServices;

struct SupportContact {
  std::string name;
  std::string phone;
  std::string email;
  std::string reason;
};

// The text variables masked before an upload, in order: the household's
// names, SSNs, addresses, phones and ids, and beyond those the children's,
// heirs' and dependants' names and the imported account names and numbers.
const std::vector<std::string>& MaskedVariableList();
// The dates masked to the first of July of their year (ages stay).
const std::vector<std::string>& MaskedDateList();

// Digits become 9, lower-case letters x, upper-case letters X.
std::string MaskText(std::string_view text);
// The file name sent: the path's name (or the title with ".kel" added),
// masked like the client data, its extension kept.
std::string UploadFileName(const std::string& path, const std::string& title);

class CSupportUpload {
 public:
  CSupportUpload(CWebServices& web, IMessageService* messages) : m_web(web), m_messages(messages) {}

  // The bytes of a client file holding the document's contents with every
  // personal field masked; false (with the reason) when the copy cannot be
  // made.
  bool BuildMaskedFile(CTvqQuvDoc& document, std::vector<unsigned char>& file, std::string& reason);
  // Builds, compresses, encodes and sends the copy; tells the user how it went.
  bool SendFileToSupport(CTvqQuvDoc& document, const std::string& title, const SupportContact& contact,
                         const std::string& versionTag);
  // The request body of an upload (for tests).
  CSecureText BuildBody(const SupportContact& contact, const std::string& versionTag, const std::string& fileName,
                        const std::vector<unsigned char>& file) const;

 private:
  CWebServices& m_web;
  IMessageService* m_messages;
};

// Masks the copy: the text variables of the list (blank ones and calculated
// ones not typed over are left), the first names as "Client" and "Spouse",
// the dates, the note texts and the free-text cells of every itemization.
void AnonymizeFields(CTvqQuvDoc& copy);

}  // namespace kel
