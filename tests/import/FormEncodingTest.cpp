// Form encoding, SHA-1 and Base64 against published vectors, and the signed
// replies of the maker's services: verified, tampered and malformed.
#include "import/FormEncoding.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(FormEncoding, EncodesEveryByteButLettersAndDigits) {
  struct Case {
    std::string text, encoded;
  } cases[] = {
      {"a b-c", "a+b%2Dc"}, {".", "%2E"}, {"~", "%7E"}, {"\xE9", "%E9"}, {"", ""},
      {"AZaz09", "AZaz09"}, {"a&b=c", "a%26b%3Dc"}, {std::string("\0\x7f", 2), "%00%7F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
    std::string buffer(c.text.size() * 3 + 1, 'x');
    EXPECT_EQ(UrlEncodeTo(c.text, buffer.data()), c.encoded.size());
    EXPECT_EQ(std::string(buffer.c_str()), c.encoded);
  }
}

TEST(FormEncoding, DecodesWithoutReadingPastTheEnd) {
  struct Case {
    std::string encoded, text;
  } cases[] = {
      {"%41%62+c", "Ab c"}, {"%zz", std::string(1, '\0')}, {"ab%4", "ab"}, {"ab%", "ab"},
      {"%e9", "\xE9"},      {"a+b%2Dc", "a b-c"},           {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlDecode(c.encoded), c.text) << c.encoded;
    EXPECT_EQ(UrlDecodeSecret(c.encoded).View(), c.text) << c.encoded;
  }
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('g'), 0);
}

TEST(FormEncoding, Sha1MatchesThePublishedVectors) {
  // FIPS 180-1 appendix A and the empty message.
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  Sha1Context context;
  Sha1Init(context);
  std::string thousand(1000, 'a');
  for (int i = 0; i < 1000; ++i) Sha1Update(context, thousand);
  unsigned char digest[20];
  Sha1Final(context, digest);
  EXPECT_EQ(digest[0], 0x34);
  EXPECT_EQ(digest[19], 0x6f);
  // The digest covers the text up to its terminating zero.
  EXPECT_EQ(Sha1Hex(std::string("abc\0def", 7)), Sha1Hex("abc"));
}

TEST(FormEncoding, Base64MatchesRfc4648) {
  const char* cases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                            {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto& c : cases) EXPECT_EQ(Base64Encode(c[0]), c[1]) << c[0];
}

TEST(SignedRequest, BodyEncodesValuesAndPathCarriesItsDigest) {
  std::vector<std::pair<std::string, CSecureText>> fields;
  fields.emplace_back("userName", CSecureText("jo smith"));
  fields.emplace_back("fiId", CSecureText("A&B"));
  CSecureText body = BuildSignedBody("id", fields);
  EXPECT_EQ(body.View(), "action=id&userName=jo+smith&fiId=A%26B");
  EXPECT_EQ(SignedRequestPath("/Albridge.aspx", body), "/Albridge.aspx?auth=" + Sha1Hex(body.View()));
}

std::string SignedReply(const std::string& pairs) { return pairs + "&auth=" + Sha1Hex(pairs + pairs); }

TEST(SignedReply, VerifiedRepliesGiveEveryPair) {
  FormReplyMap map;
  ASSERT_TRUE(ParseAuthenticatedReply(SignedReply("result=0&resultMsg=All+fine&logon=abc"), map));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map["resultMsg"].View(), "All+fine");
  EXPECT_EQ(LookupWithDefault(map, "result", "1").View(), "0");
  EXPECT_EQ(LookupWithDefault(map, "server", "none").View(), "none");

  // A lower-case tag in front and a closing tag after the digest.
  ASSERT_TRUE(ParseAuthenticatedReply("<html>" + SignedReply("result=0") + "</HTML>\r\n", map));
  EXPECT_EQ(map["auth"].View(), Sha1Hex("result=0result=0"));
  // A later pair of the same key replaces the earlier one.
  ASSERT_TRUE(ParseAuthenticatedReply(SignedReply("a=1&a=2"), map));
  EXPECT_EQ(map["a"].View(), "2");
}

TEST(SignedReply, TamperedOrUnsignedRepliesAreRefusedAndEmptied) {
  std::string good = SignedReply("result=0&pwd=secret");
  std::string upper = good;
  for (std::size_t i = upper.find("auth=") + 5; i < upper.size(); ++i) {
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  }
  std::string tampered = good;
  tampered[7] = '1';
  const std::string cases[] = {upper, tampered, "result=0&resultMsg=x", "", "no pairs at all", "&auth=", "=&auth="};
  for (const std::string& reply : cases) {
    FormReplyMap map;
    map["stale"].Assign("x");
    EXPECT_FALSE(ParseAuthenticatedReply(reply, map)) << reply;
    EXPECT_TRUE(map.empty()) << reply;
    EXPECT_EQ(LookupWithDefault(map, "result", "1").View(), "1");
  }
}

}  // namespace
}  // namespace kel
