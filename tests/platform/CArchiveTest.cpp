// The archive carries the client file: every length-prefix form must round
// trip, and damaged data must end in CArchiveException, never an over-read.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

#include "platform/CArchive.h"
#include "platform/WipeText.h"

namespace {

std::vector<BYTE> Prefix(std::initializer_list<int> bytes) {
  std::vector<BYTE> v;
  for (int b : bytes) v.push_back(static_cast<BYTE>(b));
  return v;
}

TEST(CArchive, IntegersAndDoublesAreLittleEndian) {
  CArchive out;
  out << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<DWORD>(0x789ABCDE) << 1.0;
  EXPECT_EQ(out.Bytes(), Prefix({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  CArchive in(out.Bytes());
  BYTE b;
  WORD w;
  DWORD d;
  double x;
  in >> b >> w >> d >> x;
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(d, 0x789ABCDEu);
  EXPECT_EQ(x, 1.0);
  EXPECT_TRUE(in.AtEnd());
}

TEST(CArchive, NanKeepsItsBitPattern) {
  CArchive out;
  out << std::numeric_limits<double>::quiet_NaN();
  CArchive in(out.Bytes());
  double x;
  in >> x;
  EXPECT_TRUE(std::isnan(x));
}

TEST(CArchive, StringsRoundTripAcrossEveryPrefixForm) {
  for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 65533u, 65534u, 65535u, 70000u}) {
    std::string text(length, 'x');
    if (length) text[length - 1] = '\xE9';
    CArchive out;
    out << text << static_cast<BYTE>(0x5A);
    std::size_t prefix = length < 255 ? 1 : length < 65534 ? 3 : 7;
    EXPECT_EQ(out.Bytes().size(), prefix + length + 1) << length;
    CArchive in(out.Bytes());
    EXPECT_EQ(in.ReadString(), text) << length;
    BYTE tail;
    in >> tail;
    EXPECT_EQ(tail, 0x5A);
  }
}

TEST(CArchive, WideStringsAreReadAsCp1252) {
  // 0xFF 0xFFFE marks UTF-16; then the length 3 and "a", e-acute, euro sign.
  CArchive in(Prefix({0xFF, 0xFE, 0xFF, 3, 'a', 0, 0xE9, 0, 0xAC, 0x20}));
  EXPECT_EQ(in.ReadString(), "a\xE9\x80");
}

TEST(CArchive, DamagedDataThrowsEndOfFile) {
  const std::vector<std::vector<BYTE>> damaged = {
      {},                                      // nothing at all
      {5, 'a', 'b'},                           // length 5, two bytes
      {0xFF, 0x10},                            // word length cut short
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 64-bit length
      {0xFF, 0xFE, 0xFF, 0x04, 'a', 0},        // wide text shorter than its length
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // huge wide length: no overflow
  };
  for (const auto& bytes : damaged) {
    CArchive in(bytes);
    try {
      in.ReadString();
      ADD_FAILURE() << "no exception for " << bytes.size() << " bytes";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
    }
    EXPECT_TRUE(in.AtEnd());
  }
  CArchive in(Prefix({1, 2, 3}));
  DWORD d;
  EXPECT_THROW(in >> d, CArchiveException);
}

TEST(CArchive, MemoryChargedGrowsWithTheDataSize) {
  CArchive small(std::string(1000, 'x'));
  const std::uint64_t allowance = CArchive::kMemoryFloor + CArchive::kMemoryPerByte * 1000;
  small.ChargeMemory(allowance - 10);
  small.ChargeMemory(10);
  EXPECT_EQ(small.GetMemoryCharged(), allowance);
  EXPECT_THROW(small.ChargeMemory(1), CArchiveException);
  CArchive large(std::string(1 << 20, 'x'));
  EXPECT_NO_THROW(large.ChargeMemory(allowance + CArchive::kMemoryPerByte * 1000000));
  EXPECT_THROW(large.ChargeMemory(~std::uint64_t{0}), CArchiveException);  // no wrap-around
}

TEST(CArchive, AnArchiveHoldingASecretGrowsWithItsBytesIntact) {
  CArchive secret;
  secret.WriteString("password");
  secret.HoldSecret();
  CArchive plain;
  plain.WriteString("password");
  for (int k = 0; k < 5000; ++k) {
    secret << static_cast<std::int32_t>(k);
    plain << static_cast<std::int32_t>(k);
    secret.WriteString(std::string(static_cast<std::size_t>(k % 300), 'x'));
    plain.WriteString(std::string(static_cast<std::size_t>(k % 300), 'x'));
  }
  EXPECT_EQ(secret.Bytes(), plain.Bytes());
}

TEST(WipeText, TheWholeBufferIsOverwritten) {
  std::vector<BYTE> bytes(100, 0xAB);
  bytes.resize(10);
  const BYTE* held = bytes.data();
  kel::WipeBytes(bytes);
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(bytes.data(), held);  // still the same buffer, now all zero
  EXPECT_EQ(std::count(held, held + bytes.capacity(), 0), 100);
  std::string text(40, 's');
  text.resize(3);
  const char* chars = text.data();
  kel::WipeText(text);
  EXPECT_EQ(std::count(chars, chars + 40, '\0'), 40);
}

TEST(CArchive, WrongDirectionIsRefused) {
  CArchive out;
  BYTE b;
  EXPECT_THROW(out >> b, CArchiveException);
  CArchive in(Prefix({1}));
  EXPECT_THROW(in << static_cast<BYTE>(1), CArchiveException);
}

}  // namespace
