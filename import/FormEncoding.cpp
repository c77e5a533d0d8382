// Form encoding, SHA-1 digests and the authenticated replies of the maker's
// web services.  Working copies of replies are wiped before they are freed.
#include "import/FormEncoding.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/KelText.h"

namespace kel {

namespace {

// Builds the signed form requests and checks the replies to them. BuildSignedBody encodes the
// fields into a body and SignedRequestPath puts that body's digest into the query, so the body has
// to be sent exactly as it was hashed. ParseAuthenticatedReply recomputes a reply's digest and
// leaves the map empty when it does not match; the values it stores are still encoded. The encoder
// and decoder write to anything with a push_back, so strings, a raw buffer and CSecureText follow
// the same rules.
constexpr char HEX_UPPER[] = "0123456789ABCDEF";
constexpr char HEX_LOWER[] = "0123456789abcdef";

bool StaysAsIs(unsigned char c) {
  // Written as ranges to stay independent of the locale. Marks such as '-', '.' and '_' are
  // encoded too.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <class Out>
void EncodeInto(std::string_view text, Out& out) {
  for (unsigned char c : text) {
    if (StaysAsIs(c)) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      // The byte is unsigned, so 0xE9 gives the indexes 14 and 9 and becomes "%E9"; a negative
      // char would index before the table.
      out.push_back(HEX_UPPER[c >> 4]);
      out.push_back(HEX_UPPER[c & 15]);
    }
  }
}

template <class Out>
void DecodeInto(std::string_view text, Out& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // A '%' without two more characters ends the text.
      if (i + 2 >= text.size()) return;
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A character that is no hex digit counts as 0
      // and does not stop the decoding.
      out.push_back(static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
}

// Adapts CSecureText to the push_back the helpers above use.
struct SecureSink {
  // Only borrowed: the text has to outlive the sink.
  CSecureText& text;
  void push_back(char c) { text.Append(std::string_view(&c, 1)); }
};

std::string HexOf(const unsigned char* digest, std::size_t size) {
  std::string hex;
  hex.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    hex.push_back(HEX_LOWER[digest[i] >> 4]);
    hex.push_back(HEX_LOWER[digest[i] & 15]);
  }
  return hex;
}

bool StartsWithHtmlTag(std::string_view text) { return StartsWithNoCase(text, "<html>"); }

}  // namespace

std::string UrlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  EncodeInto(text, out);
  return out;
}

std::size_t UrlEncodeTo(std::string_view text, char* buffer) {
  struct Raw {
    char* at;
    std::size_t n = 0;
    void push_back(char c) { at[n++] = c; }
  } raw{buffer};
  EncodeInto(text, raw);
  buffer[raw.n] = '\0';
  return raw.n;
}

std::string UrlDecode(std::string_view text) {
  std::string out;
  DecodeInto(text, out);
  return out;
}

CSecureText UrlDecodeSecret(std::string_view text) {
  CSecureText out;
  SecureSink sink{out};
  DecodeInto(text, sink);
  return out;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

Sha1Context::Sha1Context() : m_ctx(EVP_MD_CTX_new()) {
  if (m_ctx == nullptr) throw std::bad_alloc();
}

Sha1Context::~Sha1Context() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_ctx)); }

// Has to come before the first Sha1Update. After Sha1Final, calling it again starts a new digest
// in the same context.
void Sha1Init(Sha1Context& context) {
  EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(context.Native()), EVP_sha1(), nullptr);
}

void Sha1Update(Sha1Context& context, std::string_view bytes) {
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context.Native()), bytes.data(), bytes.size());
}

void Sha1Final(Sha1Context& context, unsigned char digest[20]) {
  unsigned int size = 0;
  EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context.Native()), digest, &size);
}

void Sha1OfString(std::string_view text, unsigned char digest[20]) {
  Sha1Context context;
  Sha1Init(context);
  Sha1Update(context, text);
  Sha1Final(context, digest);
}

std::string Sha1Hex(std::string_view text) {
  // The digest covers the text up to its terminating zero.
  text = text.substr(0, text.find('\0'));
  unsigned char digest[20];
  Sha1OfString(text, digest);
  return HexOf(digest, sizeof digest);
}

std::string Base64Encode(std::string_view bytes) {
  // Three bytes become four characters, with the last group padded: 4 bytes need 4 * ((4 + 2) / 3)
  // = 8. The extra one is for the terminating zero that EVP_EncodeBlock writes, and the resize
  // below drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

CSecureText BuildSignedBody(std::string_view action,
                            const std::vector<std::pair<std::string, CSecureText>>& fields) {
  CSecureText body;
  body.Append("action=");
  body.Append(action);
  SecureSink sink{body};
  for (const auto& [key, value] : fields) {
    body.Append("&");
    body.Append(key);
    body.Append("=");
    // Encoding turns '&' and '=' inside a value into "%26" and "%3D", so a value cannot end its
    // own pair early.
    EncodeInto(value.View(), sink);
  }
  return body;
}

std::string SignedRequestPath(std::string_view page, const CSecureText& body) {
  std::string path(page);
  path += "?auth=";
  path += UrlEncode(Sha1Hex(body.View()));
  return path;
}

bool ParseAuthenticatedReply(std::string_view reply, FormReplyMap& map) {
  CSecureText text(reply);
  std::string_view rest = text.View();
  if (StartsWithHtmlTag(rest)) rest.remove_prefix(6);

  // For "result=0&auth=..." the signed part is "result=0", and the text hashed is
  // "result=0result=0".
  std::size_t signedEnd = rest.find("&auth=");
  CSecureText doubled(rest.substr(0, signedEnd));
  doubled.Append(rest.substr(0, signedEnd));
  std::string expected = Sha1Hex(doubled.View());
  doubled.Wipe();

  map.clear();
  std::size_t at = 0;
  while (at < rest.size()) {
    std::size_t equals = rest.find('=', at);
    if (equals == std::string_view::npos) break;
    std::string key(rest.substr(at, equals - at));
    std::size_t valueStart = equals + 1;
    std::size_t end = rest.find('&', valueStart);
    // The last value may be followed by a closing tag, so "b=2</html>" gives 2. What remains,
    // "/html>", holds no '=' and ends the loop.
    if (end == std::string_view::npos) end = rest.find('<', valueStart);
    if (end == std::string_view::npos) end = rest.size();
    map[key].Assign(rest.substr(valueStart, end - valueStart));
    at = end + 1;
  }

  auto auth = map.find("auth");
  // A reply without an auth pair fails just as one with a wrong digest does.
  bool verified = auth != map.end() && auth->second == expected;
  if (!verified) {
    for (auto& entry : map) entry.second.Wipe();
    map.clear();
  }
  return verified;
}

CSecureText LookupWithDefault(const FormReplyMap& map, std::string_view key, std::string_view defaultValue) {
  auto found = map.find(key);
  // Gives a copy, which stays valid after the map is emptied. A key that is present with an empty
  // value gives that empty value, not the default.
  return found != map.end() ? found->second : CSecureText(defaultValue);
}

bool IsSuccessResult(std::string_view result) {
  std::size_t start = result.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  std::size_t end = result.find_last_not_of(" \t\r\n");
  std::string_view number = result.substr(start, end - start + 1);
  // Dropping the sign can leave nothing, so the emptiness test below makes a lone "-" a failure.
  // "-0" and "00" pass, while "10" and "0x" do not.
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  return !number.empty() && number.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace kel
