// The help database reader against a hand-laid golden file, the builder's
// output (round trips), and damaged files: every damage ends the load with
// FALSE and a reason, never a crash or a read past the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/KelExceptions.h"
#include "platform/NumberText.h"
#include "views/CHyperText.h"
#include "views/HelpDatabaseFormat.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/HelpDatabaseWriter.h"

namespace {

using Bytes = std::vector<BYTE>;

// Stores the low byte first. The value becomes unsigned before the shift, so negative ones give
// their two's complement bytes: -1 is FF FF FF FF. The four bytes must already exist, as nothing
// is checked or appended.
void PutWord(Bytes& bytes, std::size_t offset, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// A two-name database: "A" (bucket 65) with the topic "Hi", and "=d" (also
// bucket 65: '=' * 33 + 'd' = 2113 = 65 + 2 * 1024) without a topic.
constexpr std::size_t kBucket65 = 4112;
// Bucket 65 starts at 4112 and is 29 bytes long: 8 for size and count, 8 for two name offsets, 8
// for two topic numbers and 5 for the names. The table follows at 4141, and its two words put the
// block at 4149.
constexpr std::size_t kTable = 4141;
constexpr std::size_t kBlock = 4149;
Bytes GoldenDatabase() {
  Bytes bytes(kel::kHelpHeaderSize, 0);
  PutWord(bytes, 4, kTable);                                              // word 1: T
  // All 1024 entries get a valid offset first, then bucket 65 gets its own. The entries start at
  // byte 8 and take 4096 bytes, so the header ends at 4104, where the tail begins.
  for (std::size_t b = 0; b < 1024; ++b) PutWord(bytes, 8 + 4 * b, 4104);  // the shared empty bucket
  PutWord(bytes, 8 + 4 * 65, kBucket65);
  const BYTE tail[] = {
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 4104: empty bucket: size 8, n 0
      0x1D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // 4112: bucket 65: size 29, n 2
      0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  //       name offsets 0, 2
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  //       topics 0, -1
      0x41, 0x00, 0x3D, 0x64, 0x00,                    //       names "A", "=d"
      0x35, 0x10, 0x00, 0x00, 0x47, 0x10, 0x00, 0x00,  // 4141: T: topic 0 from 4149 to 4167
      0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // 4149: block: marker 1, length 2,
      0x0E, 0x0E, 0x17, 0x4D,                          //       CRC-32 of "Hi",
      0x01, 0x04, 0x50, 0xAC, 0x80, 0x7F,              //       implode: text coding, 1024 dictionary
  };
  bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
  return bytes;
}

// A folder of this test's own, so tests running in parallel keep theirs.
std::string TestFolder() {
  // This is null outside a running test, so the folder can be asked for only from a test body or
  // fixture.
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("help-") + info->test_suite_name() + "-" + info->name();
  // Names of parameterized tests contain slashes, which would turn into nested folders.
  std::replace(name.begin(), name.end(), '/', '-');
  return kel::test::ScratchFolder(name);
}

std::string WriteDatabase(const Bytes& bytes, const std::string& name) {
  const std::string path = TestFolder() + "/" + name;
  // Binary mode keeps bytes with the value of a line feed unchanged on Windows. The stream is a
  // temporary, so the file is flushed and closed at the end of this statement, before a reader
  // opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Each step multiplies by 33 and adds the byte as a signed value, wrapping at 32 bits; the bucket
// is the low ten bits. For negative sums that is not the plain remainder: -23 gives 1024 - 23 =
// 1001. Writer and reader must agree on this, or names with high bytes are looked for in the wrong
// bucket.
TEST(HelpNameBucket, HashesBytesAsSigned) {
  struct Case {
    const char* name;
    int bucket;
  };
  const Case cases[] = {
      {"", 0},       {"A", 65},         {"AB", 163},            // 65 * 33 + 66 = 2211
      {"=d", 65},    {"\xE9", 1001},    {"\xE9\xE9", 242},      // -23, then -23 * 33 - 23 = -782
      {"F_GLOBAL", 886}, {"globalInclude", 1013}, {"i.`CLIENT_FIRST_NAME", 893},  // wraps past 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(kel::HelpNameBucket(c.name), c.bucket) << c.name;
}

TEST(HelpDatabaseGolden, WriterLaysOutTheHandWrittenBytes) {
  kel::tools::CHelpDatabaseWriter writer;
  writer.AddTopic({"A"}, "Hi");
  writer.AddNameWithoutTopic("=d");
  // Comparing whole files ties the writer to the layout independently of the reader, which a round
  // trip alone could not do, since both might share one mistake.
  EXPECT_EQ(writer.Build(), GoldenDatabase());
}

TEST(HelpDatabaseGolden, ReaderFindsTopicsAndNamesWithoutTopic) {
  CHyperText help;
  ASSERT_TRUE(help.Open(nullptr, WriteDatabase(GoldenDatabase(), "golden.hlp")));
  EXPECT_TRUE(help.FindTopic("A"));
  EXPECT_EQ(help.GetRawText(), "Hi");
  EXPECT_FALSE(help.FindTopic("=d"));  // in the index, no topic
  EXPECT_FALSE(help.FindTopic("B"));   // not in the index
  EXPECT_FALSE(help.FindTopic("a"));   // names are case-sensitive
  EXPECT_EQ(help.GetIndexNameCount(), 2);
  EXPECT_TRUE(help.LoadTopicByIndex(0));
  EXPECT_EQ(help.GetTopicName(), "A");
  // An index position is not a promise of a topic: the count is 2, yet a caller walking the index
  // must expect a failed load for a name without one.
  EXPECT_FALSE(help.LoadTopicByIndex(1));  // "=d" counts but does not load
  EXPECT_FALSE(help.LoadTopicByIndex(2));
  EXPECT_FALSE(help.LoadTopicByIndex(-1));
}

// Many names, so buckets hold several; texts empty, long, and with high bytes.
TEST(HelpDatabaseRoundTrip, EveryNameFindsItsTextAndTheIndexListsEachOnce) {
  kel::tools::CHelpDatabaseWriter writer;
  std::vector<std::pair<std::string, std::string>> topics;
  for (int i = 0; i < 3000; ++i) {
    // The number makes each name unique; the letter only varies the hash.
    std::string name = kel::FormatC("i.`FIELD_%c%d", static_cast<char>('A' + i % 26), i);
    // Numbers divisible by 7 get no letters, so 7 has an empty text, while 35 consists of the
    // high-byte suffix alone. Others run up to almost 9000 characters, far more than the 1024-byte
    // dictionary of the golden block.
    std::string text(static_cast<std::size_t>(i % 7 == 0 ? 0 : (i * 37) % 9000), static_cast<char>('a' + i % 26));
    if (i % 5 == 0) text += "\xE9\xB7 caf\xE9\n";
    writer.AddTopic({name}, text);
    topics.emplace_back(name, text);
  }
  writer.AddTopic({"x", "y"}, "shared");
  CHyperText help;
  ASSERT_TRUE(help.Open(nullptr, WriteDatabase(writer.Build(), "many.hlp")));
  for (const auto& [name, text] : topics) {
    ASSERT_TRUE(help.FindTopic(name)) << name << ": " << help.GetLastProblem();
    ASSERT_EQ(help.GetRawText(), text) << name;
  }
  ASSERT_TRUE(help.FindTopic("y"));
  EXPECT_EQ(help.GetRawText(), "shared");

  // "x" and "y" share one text but count as two names: 3000 + 2.
  ASSERT_EQ(help.GetIndexNameCount(), 3002);
  std::set<std::string> seen;
  int lastBucket = -1;
  for (int n = 0; n < 3002; ++n) {
    ASSERT_TRUE(help.LoadTopicByIndex(n)) << n;
    const int bucket = kel::HelpNameBucket(help.GetTopicName());
    // Equal buckets are allowed, because several names share one; a smaller bucket would mean that
    // the index went back.
    EXPECT_GE(bucket, lastBucket) << "index order follows the buckets";
    lastBucket = bucket;
    seen.insert(help.GetTopicName());
  }
  // A set drops duplicates, so the full size proves that no name was listed twice.
  EXPECT_EQ(seen.size(), 3002u);
}

TEST(HelpDatabaseWriter, RefusesEmptyAndRepeatedNames) {
  kel::tools::CHelpDatabaseWriter writer;
  writer.AddTopic({"A"}, "");
  EXPECT_THROW(writer.AddTopic({"A"}, "again"), CInvalidArgException);
  EXPECT_THROW(writer.AddNameWithoutTopic(""), CInvalidArgException);
  EXPECT_THROW(writer.AddTopic({}, "no name"), CInvalidArgException);
  // The explicit length is needed, since a plain literal would end at the NUL and become "a".
  // Names are stored NUL-terminated, so one containing a NUL could not be read back.
  EXPECT_THROW(writer.AddTopic({std::string("a\0b", 3)}, ""), CInvalidArgException);
}

class HelpTopics : public testing::Test {
 protected:
  void SetUp() override {
    kel::tools::CHelpDatabaseWriter writer;
    // The index appears both in the prose and in the reference between the \v marks, so the tests
    // can see that both are replaced.
    writer.AddTopic({"i.`CHILD_NAME[i]"}, "Child [i] of [i+1] and [i-1]; next \\vi.`CHILD_NAME[i+1]\\v");
    writer.AddTopic({"i.`CHILD_NAME[0]"}, "The eldest child");
    writer.AddTopic({"EMPTY"}, "");
    writer.AddTopic({"LINES"}, "one\ntwo\n\n" + std::string(600, 'x') + "\nlast");
    // A fatal failure in SetUp keeps the test body from running on a database that is not open.
    ASSERT_TRUE(m_help.Open(nullptr, WriteDatabase(writer.Build(), "topics.hlp")));
  }
  CHyperText m_help;
};

// LoadTopic tries the name as given and then the one with [i] in place of the number. The
// requested name is kept, because SetText takes the index 3 from it; the raw text still holds the
// placeholders until then.
TEST_F(HelpTopics, IndexedNameFallsBackToThePlaceholderAndKeepsItsIndex) {
  ASSERT_TRUE(m_help.LoadTopic("i.`CHILD_NAME[3]"));
  EXPECT_EQ(m_help.GetTopicName(), "i.`CHILD_NAME[3]");
  m_help.SetText(m_help.GetRawText());
  EXPECT_EQ(m_help.GetCurrentText(), "Child [3] of [4] and [2]; next \\vi.`CHILD_NAME[4]\\v");

  ASSERT_TRUE(m_help.LoadTopic("i.`CHILD_NAME[0]"));  // its own topic comes first
  EXPECT_EQ(m_help.GetRawText(), "The eldest child");
  // Neither this name nor its [i] form is in the database, so the fallback fails too.
  EXPECT_FALSE(m_help.LoadTopic("i.`CHILD_DOB[3]"));
  EXPECT_FALSE(m_help.LoadTopic(""));
}

TEST_F(HelpTopics, EmptyTemplateLoadsWithEmptyText) {
  // Success is told by the return value, since an empty text is also what a failed load leaves
  // behind.
  ASSERT_TRUE(m_help.LoadTopic("EMPTY"));
  EXPECT_EQ(m_help.GetRawText(), "");
  EXPECT_EQ(m_help.GetLineCount(), 0);
}

TEST_F(HelpTopics, LinesComeFromTheCurrentTextElseTheRawText) {
  ASSERT_TRUE(m_help.LoadTopic("LINES"));
  EXPECT_EQ(m_help.GetLineCount(), 5);
  EXPECT_EQ(m_help.GetLine(1), "two");
  EXPECT_EQ(m_help.GetLine(2), "");
  EXPECT_EQ(m_help.GetLine(3), std::string(511, 'x'));  // cut to the line buffer
  EXPECT_EQ(m_help.GetLine(4), "last");
  EXPECT_EQ(m_help.GetLine(5), "");
  EXPECT_EQ(m_help.GetLine(-1), "");
  // From here on lines come from this text. The closing line feed ends "b" and starts no third
  // line.
  m_help.SetText("a\nb\n");
  EXPECT_EQ(m_help.GetLineCount(), 2);
  EXPECT_EQ(m_help.GetLine(0), "a");
}

// Only [i], optionally followed by a sign and digits with spaces between, is replaced; anything
// else in brackets is copied as it stands. In "[[i]]" the outer bracket is copied and the inner
// reference still found. The huge offset is clamped to 2147483647, and adding 1 gives 2147483648,
// so the sum needs more than 32 bits.
TEST(HelpTopicIndex, AppliesTheTopicIndexToEveryReference) {
  struct Case {
    const char* text;
    int k;
    const char* expected;
  };
  const Case cases[] = {
      {"A[i]", 3, "A[3]"},
      {"A[i+1] B[i-1]", 3, "A[4] B[2]"},
      {"A[i]", 0, "A[0]"},
      {"A[i + 2] B[i- 1]", 1, "A[3] B[0]"},
      {"[index] is ordinary text", 2, "[index] is ordinary text"},
      {"[in total] and [i]", 2, "[in total] and [2]"},
      {"[i5] [i+] [i+x] [i", 1, "[i5] [i+] [i+x] [i"},          // no sign, no digits, no ']'
      {"[[i]]", 1, "[[1]]"},
      {"plain text", 4, "plain text"},
      {"[i+99999999999]", 1, "[2147483648]"},                   // the number is clamped, the sum is not
  };
  for (const Case& c : cases) EXPECT_EQ(CHyperText::ApplyTopicIndex(c.text, c.k), c.expected) << c.text;
  EXPECT_EQ(CHyperText::TopicIndex("i.`CHILD_NAME[3]"), 3);
  // Without a bracketed number the index is 0, the same as for a name ending in [0].
  EXPECT_EQ(CHyperText::TopicIndex("F_GLOBAL"), 0);
  EXPECT_EQ(CHyperText::IndexPlaceholderName("A[12]B"), "A[i]B");
  EXPECT_EQ(CHyperText::IndexPlaceholderName("A[12"), std::nullopt);
}

TEST(HelpDatabaseOpen, MissingOrShortFilesDoNotOpen) {
  CHyperText help;
  EXPECT_FALSE(help.Open(nullptr, TestFolder() + "/missing.hlp"));
  EXPECT_FALSE(help.FindTopic("A"));
  Bytes shortFile = GoldenDatabase();
  // One byte less than the header is the longest file that must be refused by Open itself.
  shortFile.resize(kel::kHelpHeaderSize - 1);
  EXPECT_FALSE(help.Open(nullptr, WriteDatabase(shortFile, "short.hlp")));
  EXPECT_FALSE(help.FindTopic("A"));
  EXPECT_FALSE(help.LoadTopicByIndex(0));
  EXPECT_FALSE(help.GetLastProblem().empty());
}

// One damage of the golden file per case; the topic "A" must not load.
struct Damage {
  // Also serves as the test's name and part of the file name, so it has to be unique and made of
  // letters and digits.
  const char* what;
  std::size_t offset;  // where a word is overwritten (or the size cut to)
  std::int64_t value;
  bool truncate;
};

class DamagedHelpDatabase : public testing::TestWithParam<Damage> {};

// Open succeeds in all these cases, because the header is complete; the damage is noticed when the
// topic is loaded. A refused load must leave a reason and no partly read text.
TEST_P(DamagedHelpDatabase, RefusesTheTopicWithAReason) {
  const Damage& d = GetParam();
  Bytes bytes = GoldenDatabase();
  if (d.truncate)
    bytes.resize(d.offset);
  else
    PutWord(bytes, d.offset, static_cast<std::int32_t>(d.value));
  CHyperText help;
  ASSERT_TRUE(help.Open(nullptr, WriteDatabase(bytes, std::string("damaged-") + d.what)));
  EXPECT_FALSE(help.LoadTopic("A"));
  EXPECT_FALSE(help.GetLastProblem().empty());
  EXPECT_EQ(help.GetRawText(), "");
  help.GetIndexNameCount();  // must not crash either
}

// The intact file ends at 4167, which gives the limits. A bucket at 4163 has room for its size
// word but not its count. Two names need 8 + 2 * 8 = 24 bytes before the name text, so size 20 is
// too small. The names take 5 bytes, so offset 5 is the first one outside. Length 3 disagrees with
// the two bytes that unpack. Cut at 4120, the bucket keeps size and count but loses its arrays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHelpDatabase,
    testing::Values(Damage{"bucketPastEnd", 8 + 4 * 65, 1 << 20, false},
                    Damage{"bucketNegative", 8 + 4 * 65, -8, false},
                    Damage{"bucketAtLastBytes", 8 + 4 * 65, 4163, false},
                    Damage{"bucketSizePastEnd", kBucket65, 100000, false},
                    Damage{"bucketSizeTooSmall", kBucket65, 20, false},
                    Damage{"countNegative", kBucket65 + 4, -1, false},
                    Damage{"countHuge", kBucket65 + 4, 0x7FFFFFFF, false},
                    Damage{"nameOffsetOutside", kBucket65 + 8, 5, false},
                    Damage{"nameOffsetNegative", kBucket65 + 8, -1, false},
                    Damage{"nameNotTerminated", kBucket65 + 25, 0x64643D41, false},  // "A=dd", no NUL
                    Damage{"topicBelowNone", kBucket65 + 16, -2, false},
                    Damage{"topicPastTable", kBucket65 + 16, 0x10000000, false},
                    Damage{"tablePastEnd", 4, 1 << 24, false},
                    Damage{"tableNegative", 4, -4, false},
                    Damage{"blockEndsBeforeStart", kTable + 4, kBlock - 1, false},
                    Damage{"blockEndPastFile", kTable + 4, 5000, false},
                    Damage{"blockStartNegative", kTable, -1, false},
                    Damage{"badCrc", kBlock + 8, 0x4D170E0F, false},
                    Damage{"lengthTooLong", kBlock + 4, 3, false},
                    Damage{"badMarker", kBlock, 2, false},
                    Damage{"truncatedBlock", 4166, 0, true},
                    Damage{"truncatedTable", 4143, 0, true},
                    Damage{"truncatedBucket", 4120, 0, true}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

}  // namespace
