// Form encoding and the signed form requests of the maker's web services:
// the request body carries its SHA-1 digest in the path, and the reply is a
// form-encoded text whose digest covers its signed part written twice.
// The server recomputes the digests over the exact bytes, so the encoding
// is ours and fixed: letters and digits stay, a blank is "+", every other
// byte is "%" and two upper-case hex digits.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CSecureText.h"

namespace kel {

std::string UrlEncode(std::string_view text);
// Writes the encoded text and a terminating zero into buffer, which holds at
// least 3 * text.size() + 1 bytes; returns the encoded length.
std::size_t UrlEncodeTo(std::string_view text, char* buffer);
std::string UrlDecode(std::string_view text);
CSecureText UrlDecodeSecret(std::string_view text);
// 0-9 for '0'-'9', 10-15 for 'a'-'f' and 'A'-'F', 0 for anything else.
int HexDigitValue(char c);

// SHA-1 (FIPS 180-1) through OpenSSL.
class Sha1Context {
 public:
  Sha1Context();
  ~Sha1Context();
  Sha1Context(const Sha1Context&) = delete;
  Sha1Context& operator=(const Sha1Context&) = delete;
  void* Native() { return m_ctx; }

 private:
  void* m_ctx;  // EVP_MD_CTX
};
void Sha1Init(Sha1Context& context);
void Sha1Update(Sha1Context& context, std::string_view bytes);
void Sha1Final(Sha1Context& context, unsigned char digest[20]);
void Sha1OfString(std::string_view text, unsigned char digest[20]);
// 40 lower-case hex digits of the digest of the text's bytes.
std::string Sha1Hex(std::string_view text);

// Base64 (RFC 4648, with padding) through OpenSSL.
std::string Base64Encode(std::string_view bytes);

// A reply's pairs: values still form-encoded, keys compared exactly.
using FormReplyMap = std::map<std::string, CSecureText, std::less<>>;

// "action=" + action, then "&key=" + encoded value for each field in order.
// Action names and keys are the caller's fixed texts and are not encoded.
CSecureText BuildSignedBody(std::string_view action,
                            const std::vector<std::pair<std::string, CSecureText>>& fields);
// page + "?auth=" + the encoded digest text of the body.
std::string SignedRequestPath(std::string_view page, const CSecureText& body);

// Fills map with the reply's pairs; true when its "auth" digest checks,
// otherwise false with every value wiped and the map emptied.
bool ParseAuthenticatedReply(std::string_view reply, FormReplyMap& map);
// The map's value for key, else the default.
CSecureText LookupWithDefault(const FormReplyMap& map, std::string_view key, std::string_view defaultValue);
// True when a reply's "result" reads as the decimal number 0 ("0", "00",
// " 0"); anything else, a text without digits included, is a failure.
bool IsSuccessResult(std::string_view result);

}  // namespace kel
