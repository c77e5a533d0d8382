// Reading the help database: the header once at Open, then per lookup one
// bucket record, two words of the topic-offset table and one block.  Reads go
// through ReadAt, which refuses any range outside the file, so a damaged
// offset or count ends the lookup with a reason instead of reading past it.
#include "views/CHyperText.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "document/CCompress.h"
#include "document/CEvalStacks.h"
#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "views/HelpDatabaseFormat.h"

namespace {

// Reads four bytes, lowest first: 01 02 00 00 gives 513. There is no range check here, so callers
// must know that offset + 4 lies within bytes.
std::int32_t Int32At(const std::vector<BYTE>& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<std::int32_t>(v);
}

// atoi over text from pos: blanks, a sign, digits; the value is clamped to
// int.  end receives the position after the digits (pos when none).
int AtoiAt(const std::string& text, std::size_t pos, std::size_t* end = nullptr) {
  std::size_t p = pos;
  while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  const std::size_t digits = p;
  std::int64_t value = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
    value = std::min<std::int64_t>(value * 10 + (text[p] - '0'), std::int64_t{std::numeric_limits<int>::max()} + 1);
  if (end) *end = p == digits ? pos : p;
  if (negative) value = -value;
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The database counts as open only after the whole header is read. Until then m_isOpen stays
// false, and the topic and index names of a file opened earlier are already dropped.
BOOL CHyperText::Open(CKelDoc32* document, const std::string& path) {
  m_document = document;
  m_isOpen = false;
  m_indexNames.reset();
  m_header.assign(kel::kHelpHeaderSize, 0);
  ClearTopic();
  m_file = std::ifstream(path, std::ios::binary);
  if (!m_file) return Fail("cannot open " + path);
  m_file.seekg(0, std::ios::end);
  // ReadAt checks against this size, so it must be set before the first read. A failed tellg gives
  // -1, which the length check below refuses.
  m_fileSize = static_cast<std::int64_t>(m_file.tellg());
  m_file.seekg(0);
  if (m_fileSize < static_cast<std::int64_t>(kel::kHelpHeaderSize)) return Fail(path + " is shorter than the help header");
  std::optional<std::vector<BYTE>> header = ReadAt(0, kel::kHelpHeaderSize);
  if (!header) return Fail("cannot read the header of " + path);
  m_header = std::move(*header);
  m_isOpen = true;
  m_problem.clear();
  return TRUE;
}

// Looks in the one bucket the name hashes to and compares names exactly, case included. If a name
// occurs twice there, the first one counts.
BOOL CHyperText::FindTopic(const std::string& name) {
  if (!m_isOpen) return Fail("the help database is not open");
  const int b = kel::HelpNameBucket(name);
  std::optional<Bucket> bucket = ReadBucket(b);
  // ReadBucket has already recorded the reason, so it is not overwritten here.
  if (!bucket) return FALSE;
  auto it = std::find(bucket->names.begin(), bucket->names.end(), name);
  if (it == bucket->names.end()) return Fail("no topic named " + name);
  const std::int32_t topic = bucket->topics[static_cast<std::size_t>(it - bucket->names.begin())];
  if (topic == kel::kHelpNoTopic) return Fail("the name " + name + " has no topic");
  return ReadTopicBlock(topic);
}

// An empty name leaves the current topic in place; any other name clears it before the search, so
// a failed load leaves no text behind. m_topicName changes only on success.
BOOL CHyperText::LoadTopic(const std::string& name) {
  if (name.empty()) return Fail("no topic name");
  ClearTopic();
  BOOL found = FindTopic(name);
  if (!found) {
    // One topic can serve many indexes: if "rate[12]" is not found, "rate[i]" is tried.
    // m_topicName still keeps "rate[12]", from which SetText takes the 12. The comparison avoids
    // looking up "rate[i]" twice.
    std::optional<std::string> placeholder = IndexPlaceholderName(name);
    if (placeholder && *placeholder != name) found = FindTopic(*placeholder);
  }
  if (!found) return FALSE;
  m_topicName = name;
  // The first lookup may have left a reason even though the placeholder was then found.
  m_problem.clear();
  return TRUE;
}

// n counts names in bucket order, then in their order within the bucket. Loading goes by name, so
// a listed name that has no topic still fails.
BOOL CHyperText::LoadTopicByIndex(int n) {
  if (!ReadIndexNames()) return FALSE;
  if (n < 0 || static_cast<std::size_t>(n) >= m_indexNames->size()) return Fail("past the last name of the index");
  return LoadTopic((*m_indexNames)[static_cast<std::size_t>(n)]);
}

int CHyperText::GetIndexNameCount() {
  if (!ReadIndexNames()) return -1;
  return static_cast<int>(std::min<std::size_t>(m_indexNames->size(), std::numeric_limits<int>::max()));
}

// The names are collected in a local list and stored only when all buckets were read. A damaged
// bucket therefore leaves the cache unset, and the next call reads again.
bool CHyperText::ReadIndexNames() {
  if (m_indexNames) return true;
  if (!m_isOpen) return Fail("the help database is not open");
  std::vector<std::string> names;
  for (int b = 0; b < kel::kHelpBucketCount; ++b) {
    std::optional<Bucket> bucket = ReadBucket(b);
    if (!bucket) return false;
    names.insert(names.end(), bucket->names.begin(), bucket->names.end());
  }
  m_indexNames = std::move(names);
  return true;
}

// The index must be put in before parsing, as links and fields are read from m_currentText. With
// the topic "rate[3]", "[i+1]" in the text becomes "[4]". LoadTopic has to come first, since it
// sets the name used here.
void CHyperText::SetText(const std::string& text) {
  m_currentText = ApplyTopicIndex(text, TopicIndex(m_topicName));
  ParseLinksAndFields();
}

void CHyperText::ParseLinksAndFields() {
  m_fields.clear();
  m_crossRefs.clear();
  const int lines = GetLineCount();
  for (int line = 0; line < lines; ++line) {
    const std::string text = GetLine(line);
    const std::size_t tilde = text.find('~');
    // The text before the first tilde is shown, and a field definition follows each tilde:
    // "abc~f1~f2" shows "abc" and defines "f1" and "f2". Without a tilde the whole line is shown
    // and the loop below does not run.
    ScanLine(std::string_view(text).substr(0, tilde), line, &m_crossRefs);
    for (std::size_t at = tilde; at != std::string::npos; at = text.find('~', at + 1)) {
      const std::size_t next = text.find('~', at + 1);
      const std::string_view definition = std::string_view(text).substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
      CHyperTextField field;
      // The message counts lines from 1 and quotes the rest of the line from this definition on.
      // The field is added to the list whether or not it parsed.
      if (!field.Parse(line, definition, m_document) && m_document && m_document->GetMessageService())
        m_document->GetMessageService()->Error(
            kel::FormatC("Error at line %d parsing help field %s", line + 1, std::string(text, at + 1).c_str()));
      m_fields.push_back(std::move(field));
    }
  }
}

// Builds the visible text of a line and, when links is given, collects its links. Backslashes not
// followed by a or v are ordinary characters, as is one at the very end.
std::string CHyperText::ScanLine(std::string_view shown, int line, std::vector<CCrossRef>* links) {
  std::string visible;
  for (std::size_t p = 0; p < shown.size();) {
    if (shown[p] == '\\' && p + 1 < shown.size() && (shown[p + 1] == 'a' || shown[p + 1] == 'v')) {
      CCrossRef link;
      const std::size_t after = link.Parse(line, shown, p, visible);
      // An unchanged position means that no link starts here; the marker is then handled below,
      // which moves p on so that the loop ends.
      if (after != p) {
        if (links) links->push_back(std::move(link));
        p = after;
        continue;
      }
      // Only the two marker characters are dropped, so the text behind them stays visible.
      if (shown[p + 1] == 'a') {
        p += 2;  // a run that leads to no target
        continue;
      }
      // Hidden text without a target ("\v\v"), or hidden to the line end.
      const std::size_t close = shown.find("\\v", p + 2);
      if (close == std::string_view::npos) break;
      // In "ab\v\vcd" the closing marker is found at 4 and scanning resumes at 6, giving "abcd".
      // In "ab\vxyz" there is none, and the line ends as "ab".
      p = close + 2;
      continue;
    }
    visible += MapHelpChar(shown[p++]);
  }
  return visible;
}

// Builds the line in layers: visible text, link attributes, then field values on top. Values are
// formatted anew on each call, so they follow the document, while the field positions come from
// the last ParseLinksAndFields. text and attributes keep the same length throughout.
int CHyperText::GetDisplayLine(int line, std::string& text, std::vector<BYTE>& attributes) {
  const std::string raw = GetLine(line);
  std::vector<CCrossRef> links;
  text = ScanLine(std::string_view(raw).substr(0, raw.find('~')), line, &links);
  attributes.assign(text.size(), 0);
  for (const CCrossRef& link : links)
    for (int c = link.column; c < link.column + link.length && c < static_cast<int>(attributes.size()); ++c)
      if (c >= 0) attributes[static_cast<std::size_t>(c)] = kLinkAttribute;
  int rightmost = -1;
  for (const CHyperTextField& field : m_fields)
    if (field.line == line && field.column >= 0 && field.width > 0)
      rightmost = std::max(rightmost, std::min(field.column + field.width - 1, kMaxLineLength - 1));
  // Room is made for fields that reach past the text. With 5 characters of text and a field of
  // width 4 at column 10, rightmost is 13, so the line grows to 14 with blanks in between. The cap
  // at kMaxLineLength cuts off longer fields.
  if (rightmost >= static_cast<int>(text.size())) {
    text.resize(static_cast<std::size_t>(rightmost) + 1, ' ');
    attributes.resize(text.size(), 0);
  }
  for (const CHyperTextField& field : m_fields) {
    if (field.line != line || field.column < 0 || field.width <= 0) continue;
    std::string value;
    // Without a document or a variable the value stays empty, but Fit's result is still written
    // over the field's place.
    if (m_document && field.variable != 0) m_document->Format(field.variable, field.picture, value);
    const std::string fitted = field.Fit(value);
    const std::size_t at = static_cast<std::size_t>(field.column);
    // As many characters are removed as are inserted, so the line keeps its length and the
    // attributes stay aligned. Where fields overlap, the later one wins.
    if (at < text.size()) text.replace(at, std::min(fitted.size(), text.size() - at), fitted.substr(0, text.size() - at));
  }
  return static_cast<int>(text.size());
}

// The column counts visible characters, and the one just past a link no longer belongs to it. The
// pointer holds only until the links are parsed again or the topic is cleared.
const CCrossRef* CHyperText::FindCrossRef(int line, int column) const {
  for (const CCrossRef& link : m_crossRefs)
    if (link.line == line && column >= link.column && column < link.column + link.length) return &link;
  return nullptr;
}

// Variable 0 marks a field without a variable, so asking for 0 finds nothing.
BOOL CHyperText::IsFieldOnLine(int line, VariableId id) const {
  return std::any_of(m_fields.begin(), m_fields.end(), [&](const CHyperTextField& f) { return f.line == line && f.variable == id && id != 0; });
}

// A variable shown in several fields is pushed once for each of them; the result is the number of
// pushes.
int CHyperText::CollectFieldVariables(CDWordStack& queue) const {
  int count = 0;
  for (const CHyperTextField& field : m_fields) {
    if (field.variable == 0) continue;
    queue.Push(field.variable);
    ++count;
  }
  return count;
}

// The raw text serves as long as m_currentText is empty; GetLine makes the same choice, so the two
// agree on line numbers. "a\nb" and "a\nb\n" both have 2 lines, and an empty text has 0.
int CHyperText::GetLineCount() const {
  const std::string& text = m_currentText.empty() ? m_rawText : m_currentText;
  const auto feeds = std::count(text.begin(), text.end(), '\n');
  const bool openLast = !text.empty() && text.back() != '\n';
  return static_cast<int>(std::min<std::int64_t>(feeds + (openLast ? 1 : 0), std::numeric_limits<int>::max()));
}

// Counts line feeds from the start of the text on each call, so later lines cost more. A line
// outside the text gives an empty string.
std::string CHyperText::GetLine(int line) const {
  const std::string& text = m_currentText.empty() ? m_rawText : m_currentText;
  if (line < 0) return {};
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  if (start >= text.size()) return {};
  const std::size_t end = std::min(text.find('\n', start), text.size());
  // The cut applies to the raw line, markers and field definitions included, so whatever lies
  // beyond it is not parsed either.
  return text.substr(start, std::min<std::size_t>(end - start, kMaxLineLength));
}

// "rate[3]" gives 3; a name without a bracket, or with no number after it, gives 0.
int CHyperText::TopicIndex(const std::string& topicName) {
  const std::size_t open = topicName.find('[');
  return open == std::string::npos ? 0 : AtoiAt(topicName, open + 1);
}

// Only the first pair of brackets is replaced, whatever it holds: "a[1][2]" becomes "a[i][2]".
std::optional<std::string> CHyperText::IndexPlaceholderName(const std::string& name) {
  const std::size_t open = name.find('[');
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = name.find(']', open + 1);
  if (close == std::string::npos) return std::nullopt;
  return name.substr(0, open + 1) + "i" + name.substr(close);
}

// pos marks the start of the text not yet copied. A rejected hit leaves it alone, so that text
// goes out unchanged with the next piece. With k = 3, "[i]" becomes "[3]" and "[i - 1]" becomes
// "[2]", while "[item]" stays.
std::string CHyperText::ApplyTopicIndex(const std::string& text, int k) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit = text.find("[i"); hit != std::string::npos; hit = text.find("[i", hit + 1)) {
    // Only "[i]", "[i+m]" and "[i-m]" (blanks allowed around the sign) are
    // index references; anything else is the topic's own text.
    std::size_t p = hit + 2;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
      ++p;
      while (p < text.size() && text[p] == ' ') ++p;
      const std::size_t digits = p;
      while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
      // A sign needs digits after it, so "[i+]" is not a reference.
      if (p == digits) continue;
      while (p < text.size() && text[p] == ' ') ++p;
    }
    if (p >= text.size() || text[p] != ']') continue;
    std::string offset(text, hit + 2, p - hit - 2);
    // AtoiAt accepts no blank between sign and digits: "- 1" would be read as 0.
    offset.erase(std::remove(offset.begin(), offset.end(), ' '), offset.end());
    // A plain "[i]" leaves an empty offset, which reads as 0. The 64-bit type keeps m + k from
    // overflowing.
    const std::int64_t m = AtoiAt(offset, 0);
    out.append(text, pos, hit - pos);
    out += kel::FormatC("[%lld", static_cast<long long>(m + k));
    pos = p;  // the ']' stays
    hit = p;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::optional<std::vector<BYTE>> CHyperText::ReadAt(std::int64_t offset, std::int64_t count) {
  // Comparing count with the bytes left avoids the sum offset + count, which could overflow. In a
  // file of 100 bytes, 4 bytes at 96 pass and 5 do not. It also limits the buffer allocated below
  // to the file's size.
  if (offset < 0 || count < 0 || offset > m_fileSize || count > m_fileSize - offset) return std::nullopt;
  std::vector<BYTE> bytes(static_cast<std::size_t>(count));
  // An earlier failed read leaves error bits in the stream, and these would make the seek fail
  // too.
  m_file.clear();
  m_file.seekg(offset);
  if (count > 0) m_file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (!m_file || m_file.gcount() != static_cast<std::streamsize>(count)) return std::nullopt;
  return bytes;
}

std::optional<std::int32_t> CHyperText::ReadInt32At(std::int64_t offset) {
  std::optional<std::vector<BYTE>> bytes = ReadAt(offset, 4);
  if (!bytes) return std::nullopt;
  return Int32At(*bytes, 0);
}

// Words are 4 bytes long, so word 3 starts at byte 12.
std::int32_t CHyperText::HeaderWord(std::size_t word) const { return Int32At(m_header, 4 * word); }

// A record holds its size and name count, then n name offsets, n topic numbers and the names area.
// The fixed part is read first to learn the size, then the whole record, and nothing is returned
// unless all its names pass.
std::optional<CHyperText::Bucket> CHyperText::ReadBucket(int b) {
  const std::int64_t offset = HeaderWord(kel::kHelpFirstBucketWord + static_cast<std::size_t>(b));
  auto damaged = [&](const char* what) {
    Fail(kel::FormatC("help bucket %d at %lld: %s", b, static_cast<long long>(offset), what));
    return std::nullopt;
  };
  std::optional<std::vector<BYTE>> fixed = ReadAt(offset, kel::kHelpBucketFixedSize);
  if (!fixed) return damaged("lies outside the file");
  const std::int64_t size = Int32At(*fixed, 0);
  const std::int64_t n = Int32At(*fixed, 4);
  if (n < 0) return damaged("a negative name count");
  // The negative count must be ruled out before this test. Together they ensure that both tables
  // lie inside the record, which the unchecked Int32At calls below rely on, and that areaSize
  // cannot wrap below zero.
  if (size < static_cast<std::int64_t>(kel::kHelpBucketFixedSize) + 8 * n) return damaged("size too small for its names");
  std::optional<std::vector<BYTE>> record = ReadAt(offset, size);
  if (!record) return damaged("runs past the end of the file");
  const std::size_t areaStart = kel::kHelpBucketFixedSize + 8 * static_cast<std::size_t>(n);
  const std::size_t areaSize = record->size() - areaStart;
  Bucket bucket;
  bucket.names.reserve(static_cast<std::size_t>(n));
  bucket.topics.reserve(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const std::int64_t nameOffset = Int32At(*record, kel::kHelpBucketFixedSize + 4 * i);
    // Topic numbers follow all the name offsets: with n = 3, entry 1 has its offset 4 bytes after
    // the fixed part and its topic 16 bytes after it.
    const std::int32_t topic = Int32At(*record, kel::kHelpBucketFixedSize + 4 * (static_cast<std::size_t>(n) + i));
    if (nameOffset < 0 || nameOffset >= static_cast<std::int64_t>(areaSize)) return damaged("a name lies outside its names area");
    // kHelpNoTopic itself is accepted, so such a name appears in the index but is refused by
    // FindTopic.
    if (topic < kel::kHelpNoTopic) return damaged("a topic number is negative");
    const auto first = record->begin() + static_cast<std::ptrdiff_t>(areaStart) + nameOffset;
    const auto nul = std::find(first, record->end(), BYTE{0});
    if (nul == record->end()) return damaged("a name is not terminated");
    bucket.names.emplace_back(first, nul);
    bucket.topics.push_back(topic);
  }
  return bucket;
}

BOOL CHyperText::ReadTopicBlock(std::int32_t topic) {
  const std::int64_t table = HeaderWord(kel::kHelpTopicTableWord);
  // A block ends where the next one starts, so its bounds are two neighbouring words. With the
  // table at 400, topic 5 reads 420 and 424. Widening topic first keeps the product from
  // overflowing.
  const std::int64_t entry = table + 4 * std::int64_t{topic};
  const std::optional<std::int32_t> start = ReadInt32At(entry);
  const std::optional<std::int32_t> end = ReadInt32At(entry + 4);
  if (!start || !end) return Fail(kel::FormatC("help topic %d: its offsets lie outside the file", topic));
  if (*end < *start) return Fail(kel::FormatC("help topic %d: its block ends before it starts", topic));
  std::optional<std::vector<BYTE>> block = ReadAt(*start, std::int64_t{*end} - *start);
  if (!block) return Fail(kel::FormatC("help topic %d: its block lies outside the file", topic));
  CCompress expander;
  if (!expander.Decompress(*block)) return Fail(kel::FormatC("help topic %d: its block does not expand", topic));
  // The text is replaced only once the block has expanded.
  m_rawText.assign(expander.GetBytes().begin(), expander.GetBytes().end());
  return TRUE;
}

// Returns FALSE in every case, so callers record the reason and leave in one statement.
BOOL CHyperText::Fail(std::string problem) {
  m_problem = std::move(problem);
  return FALSE;
}

// Both texts must go together, since an empty m_currentText makes GetLine fall back to the raw
// text. The topic name and the last problem are left as they are.
void CHyperText::ClearTopic() {
  m_rawText.clear();
  m_currentText.clear();
  m_fields.clear();
  m_crossRefs.clear();
}
