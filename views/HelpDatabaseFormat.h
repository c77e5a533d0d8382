// The layout of the help database QUVHELP.HLP, shared by its reader and its
// builder: a 4104-byte header (word 1 the topic-offset table, words 2..1025
// the 1024 bucket offsets), bucket records of names, the topic-offset table
// and one compressed block per topic.  All integers are int32 little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kel {

inline constexpr int kHelpBucketCount = 1024;
inline constexpr std::uint32_t kHelpBucketMask = kHelpBucketCount - 1;
inline constexpr std::size_t kHelpHeaderWords = 2 + kHelpBucketCount;
inline constexpr std::size_t kHelpHeaderSize = 4 * kHelpHeaderWords;  // 4104
inline constexpr std::size_t kHelpTopicTableWord = 1;                 // header word of T
inline constexpr std::size_t kHelpFirstBucketWord = 2;                // header word of bucket 0
inline constexpr std::size_t kHelpBucketFixedSize = 8;                // size and count
inline constexpr std::int32_t kHelpNoTopic = -1;                      // a name without a topic

// The bucket of a topic name: h = h * 33 + c over the bytes taken as signed
// 8-bit numbers, wrapping, then the low 10 bits.  Names compare exactly.
constexpr int HelpNameBucket(std::string_view name) {
  std::uint32_t h = 0;
  for (char c : name) h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  return static_cast<int>(h & kHelpBucketMask);
}

// The prefix of a field's topic name: "i." and a backquote before the name.
inline constexpr std::string_view kHelpFieldTopicPrefix = "i.`";

}  // namespace kel
