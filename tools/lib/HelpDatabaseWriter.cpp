// The help database writer: buckets are laid out by the shared name hash, so
// a name is always found where the reader looks; offsets are checked to fit
// the file's int32 words before anything is written.
#include "tools/lib/HelpDatabaseWriter.h"

#include <array>
#include <limits>

#include "document/CCompress.h"
#include "platform/KelExceptions.h"
#include "views/HelpDatabaseFormat.h"

namespace kel::tools {

namespace {

void PutInt32(std::vector<BYTE>& out, std::size_t offset, std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw CInvalidArgException("the help database would be larger than 2 GiB");
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<BYTE>(v >> (8 * i));
}

void AppendInt32(std::vector<BYTE>& out, std::int64_t value) {
  out.resize(out.size() + 4);
  PutInt32(out, out.size() - 4, value);
}

}  // namespace

void CHelpDatabaseWriter::AddTopic(const std::vector<std::string>& names, std::string_view text) {
  if (names.empty()) throw CInvalidArgException("a help topic needs a name");
  const auto topic = static_cast<std::int32_t>(m_texts.size());
  for (const std::string& name : names) AddName(name, topic);
  m_texts.emplace_back(text);
}

void CHelpDatabaseWriter::AddNameWithoutTopic(const std::string& name) { AddName(name, kHelpNoTopic); }

void CHelpDatabaseWriter::AddName(const std::string& name, std::int32_t topic) {
  if (name.empty()) throw CInvalidArgException("a help topic name is empty");
  if (name.find('\0') != std::string::npos) throw CInvalidArgException("a help topic name holds a NUL: " + name);
  if (!m_names.insert(name).second) throw CInvalidArgException("the help topic name " + name + " is given twice");
  m_entries.push_back({name, topic});
}

std::vector<BYTE> CHelpDatabaseWriter::Build() const {
  std::array<std::vector<const Entry*>, kHelpBucketCount> buckets;
  for (const Entry& entry : m_entries) buckets[static_cast<std::size_t>(HelpNameBucket(entry.name))].push_back(&entry);

  std::vector<BYTE> out(kHelpHeaderSize, 0);
  const std::size_t emptyBucket = out.size();
  AppendInt32(out, kHelpBucketFixedSize);
  AppendInt32(out, 0);
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    const std::vector<const Entry*>& names = buckets[b];
    const std::size_t wordOffset = 4 * (kHelpFirstBucketWord + b);
    if (names.empty()) {
      PutInt32(out, wordOffset, static_cast<std::int64_t>(emptyBucket));
      continue;
    }
    PutInt32(out, wordOffset, static_cast<std::int64_t>(out.size()));
    std::int64_t areaSize = 0;
    for (const Entry* entry : names) areaSize += static_cast<std::int64_t>(entry->name.size()) + 1;
    const auto n = static_cast<std::int64_t>(names.size());
    AppendInt32(out, static_cast<std::int64_t>(kHelpBucketFixedSize) + 8 * n + areaSize);
    AppendInt32(out, n);
    std::int64_t nameOffset = 0;
    for (const Entry* entry : names) {
      AppendInt32(out, nameOffset);
      nameOffset += static_cast<std::int64_t>(entry->name.size()) + 1;
    }
    for (const Entry* entry : names) AppendInt32(out, entry->topic);
    for (const Entry* entry : names) {
      out.insert(out.end(), entry->name.begin(), entry->name.end());
      out.push_back(0);
    }
  }

  const std::size_t table = out.size();
  PutInt32(out, 4 * kHelpTopicTableWord, static_cast<std::int64_t>(table));
  out.resize(table + 4 * (m_texts.size() + 1));
  for (std::size_t f = 0; f < m_texts.size(); ++f) {
    PutInt32(out, table + 4 * f, static_cast<std::int64_t>(out.size()));
    CCompress block;
    block.CompressBuffer({reinterpret_cast<const BYTE*>(m_texts[f].data()), m_texts[f].size()});
    out.insert(out.end(), block.GetBytes().begin(), block.GetBytes().end());
  }
  PutInt32(out, table + 4 * m_texts.size(), static_cast<std::int64_t>(out.size()));
  return out;
}

}  // namespace kel::tools
