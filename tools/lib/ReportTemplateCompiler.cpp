// Parses the report-template source line by line into CRptTemplate values and
// writes each with the program's own writer, so the compiler and the reader
// cannot disagree on the layout.
#include "tools/lib/ReportTemplateCompiler.h"

#include "platform/KelText.h"
#include "platform/NumberText.h"
#include "report/CRptTemplate.h"

namespace keltools {
namespace {

class Parser {
 public:
  Parser(std::string_view source, const std::string& fileName) : m_source(source), m_file(fileName) {}

  std::vector<CompiledResource> Run() {
    std::size_t start = 0;
    while (start <= m_source.size()) {
      std::size_t end = m_source.find('\n', start);
      if (end == std::string_view::npos) end = m_source.size();
      ++m_line;
      ParseLine(m_source.substr(start, end - start));
      start = end + 1;
    }
    Close();
    return std::move(m_out);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReportTemplateError(m_file + ":" + kel::FormatC("%d", m_line) + ": " + what);
  }

  // Blank-separated tokens; a token in double quotes may hold blanks and the
  // escapes \" and \\ (any other backslash stays: it is the view's markup);
  // '#' outside quotes starts a comment.  UTF-8 in, cp1252 out.
  std::vector<std::string> Tokens(std::string_view line) const {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
      if (c == '#') break;
      std::string token;
      if (c == '"') {
        ++i;
        bool closed = false;
        while (i < line.size()) {
          const char d = line[i++];
          if (d == '"') { closed = true; break; }
          if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
            token += line[i++];
          } else {
            token += d;
          }
        }
        if (!closed) Fail("unterminated quoted text");
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token += line[i++];
      }
      out.push_back(kel::Utf8ToCp1252(token));
    }
    return out;
  }

  int Number(const std::string& text, bool allowNegative) const {
    std::size_t i = allowNegative && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= i || text.size() > 7 || text.find_first_not_of("0123456789", i) != std::string::npos)
      Fail("not a number: " + text);
    int value = 0;
    for (; i < text.size(); ++i) value = value * 10 + (text[i] - '0');
    return text[0] == '-' ? -value : value;
  }

  static bool IsDataTag(std::string_view tag) {
    return tag.starts_with("datacol") || tag.starts_with("datacalc") || tag.starts_with("`") || tag.starts_with("format(");
  }

  // A markup tag written right before a data tag would run on into the
  // inserted text (a tag ends only at a blank or backslash): refused.
  void CheckTemplate(const std::string& text) const {
    bool afterMarkup = false;
    for (std::size_t pos = text.find('\\'); pos != std::string::npos; pos = text.find('\\', pos + 1)) {
      std::size_t end = text.find_first_of(" \\", pos + 1);
      const std::string_view tag = std::string_view(text).substr(pos + 1, (end == std::string::npos ? text.size() : end) - pos - 1);
      const bool data = IsDataTag(tag);
      if (data && !tag.starts_with("format(") && afterMarkup)
        Fail("report " + m_name + ": put a blank between a markup tag and \\" + std::string(tag));
      if (!tag.starts_with("format(")) afterMarkup = !data && end != std::string::npos && text[end] == '\\';
    }
  }

  void Close() {
    if (!m_open) return;
    for (const RptGroupSpec& g : m_rpt.groups) {
      CheckTemplate(g.headerTemplate);
      CheckTemplate(g.footerTemplate);
    }
    if (m_rpt.groups.size() < CRptTemplate::kMinGroups) Fail("report " + m_name + " needs at least two groups");
    for (std::size_t i = 0; i < m_rpt.groups.size(); ++i)
      if (!m_hasFooter[i]) Fail("report " + m_name + ": a group without its footer");
    m_out.push_back({"REPORT", m_name, m_rpt.Write()});
    m_open = false;
  }

  RptGroupSpec& Group() {
    if (!m_open || m_rpt.groups.empty()) Fail("no group open");
    return m_rpt.groups.back();
  }

  void ParseLine(std::string_view line) {
    const std::vector<std::string> t = Tokens(line);
    if (t.empty()) return;
    const std::string& word = t[0];
    auto need = [&](std::size_t lo, std::size_t hi) {
      if (t.size() < lo || t.size() > hi) Fail("wrong number of operands for \"" + word + "\"");
    };
    if (word == "report") {
      need(2, 2);
      Close();
      for (const CompiledResource& r : m_out)
        if (r.name == t[1]) Fail("report listed twice: " + t[1]);
      if (t[1].empty() || t[1].size() > 63) Fail("a report name has 1 to 63 characters");
      m_rpt = {};
      m_hasFooter.clear();
      m_name = t[1];
      m_open = true;
      m_target = nullptr;
    } else if (word == "filter") {
      need(2, 2);
      if (!m_open) Fail("a filter outside a report");
      m_rpt.filter = t[1];
    } else if (word == "group") {
      // group WIDTH HEIGHT [key COLUMN [descending]]
      need(3, 6);
      if (!m_open) Fail("a group outside a report");
      RptGroupSpec g;
      g.headerWidth = Number(t[1], false);
      g.headerHeight = Number(t[2], false);
      if (t.size() > 3) {
        if (t[3] != "key" || t.size() < 5) Fail("expected: key COLUMN [descending]");
        g.keyColumn = Number(t[4], false);
        if (t.size() == 6) {
          if (t[5] != "descending" && t[5] != "ascending") Fail("expected ascending or descending");
          g.direction = t[5] == "descending" ? -1 : 1;
        }
      }
      m_rpt.groups.push_back(std::move(g));
      m_hasFooter.push_back(false);
      m_target = &m_rpt.groups.back().headerTemplate;
    } else if (word == "footer") {
      // The innermost group still without a footer: footers follow their
      // groups nested (innermost first) or paired.
      need(3, 3);
      Group();
      std::size_t i = m_hasFooter.size();
      while (i > 0 && m_hasFooter[i - 1]) --i;
      if (i == 0) Fail("every group has its footer");
      RptGroupSpec& g = m_rpt.groups[i - 1];
      g.footerWidth = Number(t[1], false);
      g.footerHeight = Number(t[2], false);
      m_hasFooter[i - 1] = true;
      m_target = &g.footerTemplate;
    } else if (word == "calc") {
      need(2, 2);
      RptGroupSpec& g = Group();
      if (t[1].empty() || t[1].find('\0') != std::string::npos) Fail("an empty calculator entry");
      g.calcSpec += t[1];
      g.calcSpec += '\0';
    } else if (word == "text") {
      need(2, 2);
      if (m_target == nullptr) Fail("text before a group");
      *m_target += t[1];
    } else {
      Fail("unknown statement \"" + word + "\"");
    }
  }

  std::string_view m_source;
  std::string m_file;
  int m_line = 0;
  bool m_open = false;
  std::string m_name;
  CRptTemplate m_rpt;
  std::vector<bool> m_hasFooter;
  std::string* m_target = nullptr;
  std::vector<CompiledResource> m_out;
};

}  // namespace

std::vector<CompiledResource> CompileReportTemplates(std::string_view source, const std::string& fileName) {
  return Parser(source, fileName).Run();
}

}  // namespace keltools
