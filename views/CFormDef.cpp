// Reading a FORM_DEF resource.  The record stream is walked first (records of
// types 9 and above 10 are skipped by their length); the attribute and format
// tables are read only when the form has fields, the font table up to the
// highest font index used (the table ends where the next part begins).  Every read goes through Reader, which refuses a
// position outside the resource instead of reading there.
#include "views/CFormDef.h"

#include <algorithm>
#include <cstring>

#include "platform/NumberText.h"

// Decodes a form in two stages that must keep this order. Read first walks the records, turning
// each into a variant and remembering the highest font, format and attribute index it meets; only
// then does it load the tables and compare their sizes with those maxima. Both stages fetch bytes
// through Reader, whose Fail throws, so a damaged form leaves no half-filled CFormDef behind.
// Reader copies neither the bytes nor the name and therefore must not outlive the arguments of
// Read.
class CFormDef::Reader {
 public:
  Reader(std::span<const BYTE> bytes, const std::string& name) : m_bytes(bytes), m_name(name) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw CArchiveException(CArchiveException::badSchema, "The form " + m_name + " is damaged: " + what);
  }

  std::size_t Size() const { return m_bytes.size(); }

  // The signed word at a byte offset.
  int Word(std::size_t at, const char* what) const {
    // Testing at against the size first keeps the subtraction from wrapping. With 40 bytes, offset
    // 36 passes and 37 fails because only 3 bytes remain.
    if (at > m_bytes.size() || m_bytes.size() - at < 4) Fail(std::string(what) + " lies outside the resource");
    // Assembled byte by byte, low byte first, so neither alignment nor the byte order of the
    // machine matters. Each byte is widened before it is shifted; FF FF FF FF gives -1, the
    // default colour word.
    const DWORD v = DWORD{m_bytes[at]} | DWORD{m_bytes[at + 1]} << 8 | DWORD{m_bytes[at + 2]} << 16 |
                    DWORD{m_bytes[at + 3]} << 24;
    return static_cast<int>(v);
  }

  // A header offset, checked to lie inside the resource.
  std::size_t Offset(std::size_t headerWord, const char* what) const {
    // Header words are numbered from 0, so word 7 is read at byte 28. An offset equal to the
    // resource size is refused too, since nothing could be read there.
    const int value = Word(headerWord * 4, "the header");
    if (value < 0 || static_cast<std::size_t>(value) >= m_bytes.size())
      Fail(kel::FormatC("the offset %d of the %s lies outside the resource", value, what));
    return static_cast<std::size_t>(value);
  }

  // A zero-terminated text starting at `at` and ending before `end`.
  std::string Text(std::size_t at, std::size_t end, const char* what) const {
    end = std::min(end, m_bytes.size());
    if (at >= end) Fail(std::string(what) + " lies outside its table or record");
    const BYTE* first = m_bytes.data() + at;
    // The search stops at end, so a text without its zero is reported instead of running on into
    // the next record or table.
    const void* zero = std::memchr(first, 0, end - at);
    if (!zero) Fail(std::string(what) + " has no terminating zero");
    return {reinterpret_cast<const char*>(first), static_cast<const char*>(zero)};
  }

  std::string Bytes(std::size_t at, std::size_t count) const {
    // Takes exactly count bytes and needs no terminator; zeros among them become part of the text.
    if (at > m_bytes.size() || m_bytes.size() - at < count) Fail("a text lies outside the resource");
    return {reinterpret_cast<const char*>(m_bytes.data() + at), count};
  }

  std::span<const BYTE, LOGFONT::kSize> FontBytes(std::size_t at) const {
    if (at > m_bytes.size() || m_bytes.size() - at < LOGFONT::kSize) Fail("the font table lies outside the resource");
    return std::span<const BYTE, LOGFONT::kSize>(m_bytes.data() + at, LOGFONT::kSize);
  }

 private:
  std::span<const BYTE> m_bytes;
  // A reference, so the string given to the constructor has to live as long as the reader.
  const std::string& m_name;
};

namespace {

// The minimum record lengths in words, by type (0: skipped types).
int MinimumWords(int type) {
  // Each minimum covers the highest fixed word that Read takes from that type. FR_FIELD needs 12:
  // words 0 to 10 are numbers and the data name starts in word 11.
  switch (type) {
    case FR_FORM:
    case FR_TEXT:
    case FR_LINE:
    case FR_RECT:
      return 11;
    case FR_PAGE:
      return 2;
    case FR_ROUNDRECT:
      return 13;
    case FR_FIELD:
      return 12;
    case FR_METAFILE:
      return 8;
    case FR_PANEL:
      return 15;
    default:
      return 0;
  }
}

// A table of count entries of `words` words each, then its text pool.
struct TableLayout {
  std::size_t count = 0;
  std::size_t entries = 0;  // offset of the first entry
  std::size_t pool = 0;     // offset of the text pool
};

}  // namespace

CFormDef CFormDef::Read(std::span<const BYTE> resource, const std::string& name) {
  Reader r(resource, name);
  // Once this holds, all eight header words can be read, whichever tables the form turns out to
  // need.
  if (resource.size() < kHeaderWords * 4) r.Fail("the header is incomplete");

  CFormDef def;
  def.m_name = name;

  // Words of the current record, from its first word.
  std::size_t at = r.Offset(7, "record stream");
  int maxFont = -1;
  int maxFormat = -1;
  int maxAttribute = -1;
  int pages = 0;
  for (;;) {
    const int length = r.Word(at, "the record stream's end");
    // A zero length ends the stream. It is tested before the type is read, because the terminator
    // is a single word and may be the last one in the resource.
    if (length == 0) break;
    const int type = r.Word(at + 4, "a record");
    // The remaining bytes are divided rather than the length multiplied, so a huge length cannot
    // overflow: with 50 bytes left, 12 words is the longest record accepted. The lower limit of 2
    // guarantees that every pass moves forward.
    if (length < 2 || static_cast<std::size_t>(length) > (r.Size() - at) / 4)
      r.Fail(kel::FormatC("a record of type %d at offset %zu has the bad length %d", type, at, length));
    const std::size_t end = at + static_cast<std::size_t>(length) * 4;
    // Word checks only against the resource; this test is what keeps the fixed words read below
    // inside their own record.
    if (length < MinimumWords(type))
      r.Fail(kel::FormatC("a record of type %d at offset %zu is too short (%d words)", type, at, length));
    auto w = [&](std::size_t i) { return r.Word(at + i * 4, "a record"); };
    auto rect = [&](std::size_t i) { return FormRect{w(i), w(i + 1), w(i + 2), w(i + 3)}; };
    auto font = [&](int index) {
      // Only the lower bound can be tested here. The upper one waits until the font table is
      // measured after the walk.
      if (index < 0) r.Fail(kel::FormatC("a record at offset %zu has the font index %d", at, index));
      maxFont = std::max(maxFont, index);
      return index;
    };
    // Counted before page is derived, so an FR_PAGE record already belongs to the page it opens.
    if (type == FR_PAGE) ++pages;
    const int page = std::max(0, pages - 1);
    switch (type) {
      case FR_FORM: {
        FrForm f{w(3), w(4), w(5) != 0 ? TRUE : FALSE, w(6), w(8), w(10)};
        // If the stream holds several FR_FORM records, the last one supplies m_form while all of
        // them stay in m_records.
        def.m_form = f;
        def.m_records.push_back({page, f});
        break;
      }
      case FR_PAGE:
        def.m_records.push_back({page, FrPage{}});
        break;
      case FR_TEXT: {
        FrText t{w(6), w(7), font(w(8)), w(9), {}, {}};
        const int n = w(10);
        const std::size_t room = static_cast<std::size_t>(length) - 11;  // words after the count
        // Each character costs 5 bytes, a 4-byte advance and one byte of text. With 3 words of
        // room, 12 * 4 / 5 style arithmetic becomes 3 * 4 / 5 = 2 characters, which use 10 of the
        // 12 bytes.
        if (n < 0 || static_cast<std::size_t>(n) > room * 4 / 5)
          r.Fail(kel::FormatC("a text record at offset %zu has the bad character count %d", at, n));
        const auto count = static_cast<std::size_t>(n);
        t.advances.reserve(count);
        for (std::size_t i = 0; i < count; ++i) t.advances.push_back(w(11 + i));
        // The characters follow the last advance directly; for 2 characters they start at word 13,
        // byte 52 of the record.
        t.text = r.Bytes(at + (11 + count) * 4, count);
        def.m_records.push_back({page, std::move(t)});
        break;
      }
      case FR_LINE:
        def.m_records.push_back({page, FrLine{w(6), w(7), w(8), w(9), w(10)}});
        break;
      case FR_RECT:
        def.m_records.push_back({page, FrRect{w(6), rect(7)}});
        break;
      case FR_ROUNDRECT:
        def.m_records.push_back({page, FrRoundRect{w(6), rect(7), w(11), w(12)}});
        break;
      case FR_FIELD: {
        FrField f{rect(2), w(6), w(7), font(w(8)), w(9), w(10), r.Text(at + 44, end, "the data name of a field")};
        if (f.format < 0 || f.attribute < 0)
          r.Fail(kel::FormatC("the field %s has a negative table index", f.dataName.c_str()));
        maxFormat = std::max(maxFormat, f.format);
        maxAttribute = std::max(maxAttribute, f.attribute);
        def.m_records.push_back({page, std::move(f)});
        break;
      }
      case FR_METAFILE:
        def.m_records.push_back({page, FrMetafile{rect(2), w(6), r.Text(at + 28, end, "the name of a picture")}});
        break;
      case FR_PANEL:
        def.m_records.push_back({page, FrPanel{rect(7), w(11), w(12), w(13), w(14)}});
        break;
      default:
        break;  // types 9 and above 10 are skipped
    }
    // Moves by the stated length, not by what was decoded, so surplus words in a known record are
    // ignored.
    at = end;
  }
  def.m_pageCount = pages;

  // The tables the records refer to.
  auto table = [&](std::size_t headerWord, std::size_t words, const char* what) {
    TableLayout t;
    const std::size_t start = r.Offset(headerWord, what);
    const int count = r.Word(start, what);
    // Bounding the count by the bytes after the count word keeps the pool offset within the
    // resource. With 28 bytes left and 2-word entries, at most 3 entries pass.
    if (count < 0 || static_cast<std::size_t>(count) > (r.Size() - start - 4) / (words * 4))
      r.Fail(kel::FormatC("the %s has the bad count %d", what, count));
    t.count = static_cast<std::size_t>(count);
    t.entries = start + 4;
    t.pool = t.entries + t.count * words * 4;
    return t;
  };
  auto poolText = [&](const TableLayout& t, int offset, const char* what) {
    // Pool offsets count from the end of the entries. The subtraction cannot wrap because table()
    // has already placed the pool at or before the resource's end.
    if (offset < 0 || static_cast<std::size_t>(offset) >= r.Size() - t.pool)
      r.Fail(kel::FormatC("the offset %d of a %s lies outside the resource", offset, what));
    return r.Text(t.pool + static_cast<std::size_t>(offset), r.Size(), what);
  };
  // Every field sets both maxima to at least 0, so testing one of them decides for both tables.
  if (maxAttribute >= 0) {
    const TableLayout t = table(0, 2, "field attribute table");
    for (std::size_t i = 0; i < t.count; ++i) {
      const std::size_t e = t.entries + i * 8;
      def.m_attributes.push_back({static_cast<DWORD>(r.Word(e, "an attribute")),
                                  poolText(t, r.Word(e + 4, "an attribute"), "prompt text")});
    }
    const TableLayout f = table(1, 3, "field format table");
    for (std::size_t i = 0; i < f.count; ++i) {
      const std::size_t e = f.entries + i * 12;
      def.m_formats.push_back({r.Word(e, "a format"), poolText(f, r.Word(e + 4, "a format"), "picture"),
                               poolText(f, r.Word(e + 8, "a format"), "choice spec")});
    }
    if (static_cast<std::size_t>(maxAttribute) >= def.m_attributes.size() ||
        static_cast<std::size_t>(maxFormat) >= def.m_formats.size())
      r.Fail("a field refers past the end of the attribute or format table");
  }
  if (maxFont >= 0) {
    const std::size_t fonts = r.Offset(2, "font table");
    // The table has no count: it ends where the next part of the resource
    // begins, or at the resource's end.
    std::size_t fontsEnd = r.Size();
    // These words are read raw, without Offset, because a form without fields never checks its
    // attribute and format offsets; zero or negative values are passed over. With fonts at 400 and
    // the other parts at 32, 900 and 600, the table ends at 600.
    for (std::size_t word : {0, 1, 7}) {
      const int part = r.Word(word * 4, "the header");
      if (part > 0 && static_cast<std::size_t>(part) > fonts) fontsEnd = std::min(fontsEnd, static_cast<std::size_t>(part));
    }
    // Fonts below the highest index are loaded even when no record uses them, so that record
    // indexes remain valid positions in m_fonts.
    const auto count = static_cast<std::size_t>(maxFont) + 1;
    if (count > (fontsEnd - fonts) / LOGFONT::kSize)
      r.Fail(kel::FormatC("the font index %d lies past the end of the font table", maxFont));
    def.m_fonts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) def.m_fonts.push_back(LOGFONT::FromBytes(r.FontBytes(fonts + i * LOGFONT::kSize)));
  }
  return def;
}

std::vector<const FrField*> CFormDef::GetFields() const {
  // The pointers lead into m_records and are valid only while this CFormDef and its records stay
  // in place.
  std::vector<const FrField*> fields;
  for (const CFormRecord& record : m_records)
    if (const auto* f = std::get_if<FrField>(&record.body)) fields.push_back(f);
  return fields;
}
