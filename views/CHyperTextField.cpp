// Parsing of live-field definitions and cross references of help lines, and
// the mapping of the DOS line-drawing characters the topics were drawn with.
#include "views/CHyperTextField.h"

#include <algorithm>
#include <cstdlib>

#include "document/CKelDoc32.h"

namespace {

// atoi over the view from pos (blanks, a sign, digits), clamped to int.
int AtoiView(std::string_view text, std::size_t pos) {
  std::size_t p = pos;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  long long value = 0;
  // Capping at 2^31 after each digit keeps the next multiplication by ten far inside long long,
  // however many digits follow. The cap is 2^31 and not one less so that the lowest int survives
  // the negation; the final clamp brings a positive 2^31 down to the highest int.
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) value = std::min(value * 10 + (text[p] - '0'), 1LL << 31);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, -(1LL << 31), (1LL << 31) - 1));
}

}  // namespace

char MapHelpChar(char c) {
  // Where char is signed, the codes above 127 are negative and would match no case without the
  // cast.
  switch (static_cast<unsigned char>(c)) {
    case 179: case 180: case 186:
      return '|';
    case 187: case 188: case 191: case 192: case 193: case 194: case 195: case 197:
    case 200: case 201: case 202: case 209: case 217: case 218:
      return '+';
    case 196:
      return '-';
    case 205:
      return '=';
    case 249:
      return static_cast<char>(0xB7);
    case 250:
      return static_cast<char>(0x85);
    default:
      return c;
  }
}

BOOL CHyperTextField::Parse(int lineNumber, std::string_view definition, CKelDoc32* document) {
  line = lineNumber;
  // Columns are written from 1 and kept from 0. "12,8`TOTAL,N.2" gives column 11, width 8, name
  // TOTAL, type 'N' and picture "0.00".
  column = AtoiView(definition, 0) - 1;
  const std::size_t comma = definition.find(',');
  if (comma == std::string_view::npos) return FALSE;
  width = AtoiView(definition, comma + 1);
  const std::size_t quote = definition.find('`', comma + 1);
  if (quote == std::string_view::npos) return FALSE;
  // Only the first comma after the backquote ends the name, so a ',' among the flags stays a flag.
  const std::size_t nameEnd = definition.find(',', quote + 1);
  if (nameEnd == std::string_view::npos) return FALSE;
  const std::string name(definition.substr(quote + 1, nameEnd - quote - 1));
  if (name.size() > kMaxNameLength) return FALSE;
  const std::string_view typeAndFlags = definition.substr(nameEnd + 1);
  type = typeAndFlags.empty() ? 0 : typeAndFlags.front();
  picture = PictureOf(typeAndFlags);
  // Variable 0 stands for "not found"; without a document or a name no lookup is made.
  variable = document && !name.empty() ? document->FindData(name) : 0;
  return variable != 0;
}

std::string CHyperTextField::PictureOf(std::string_view typeAndFlags) {
  if (typeAndFlags.empty()) return "0";
  if (typeAndFlags.front() == 'D') return "mm/dd/yy";
  if (typeAndFlags.front() == 'S') return {};
  const std::string_view flags = typeAndFlags.substr(1);
  // The pieces are added in a fixed order whatever the order of the flags: "N%.2$" gives "$0.00%".
  std::string out;
  if (flags.find('$') != std::string_view::npos) out += '$';
  if (flags.find(',') != std::string_view::npos) out += "#,##";
  out += '0';
  const std::size_t dot = flags.find('.');
  if (dot != std::string_view::npos) {
    // The digits after the point are the number of decimals, 15 at most; with none or zero the
    // picture gets no point at all.
    const int decimals = std::min(AtoiView(flags, dot + 1), 15);
    if (decimals > 0) out += '.' + std::string(static_cast<std::size_t>(decimals), '0');
  }
  if (flags.find('%') != std::string_view::npos) out += '%';
  return out;
}

std::string CHyperTextField::Fit(const std::string& text) const {
  // A negative width counts as 0; cast directly it would become a huge size.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  // This test must precede the padding, whose unsigned subtraction would wrap for a longer text.
  // In width 5, "123456" becomes "*****" and an 'N' value "42" gets three blanks in front.
  if (text.size() > w) return std::string(w, '*');
  if (type == 'N') return std::string(w - text.size(), ' ') + text;
  if (type == 'S') return text + std::string(w - text.size(), ' ');
  return text;
}

std::size_t CCrossRef::Parse(int lineNumber, std::string_view text, std::size_t pos, std::string& visible) {
  const std::size_t start = visible.size();
  std::size_t p = pos;
  const bool highlighted = text.substr(p, 2) == "\\a";
  if (highlighted) {
    p += 2;
    for (; p < text.size() && text[p] != '\\'; ++p) visible += MapHelpChar(text[p]);
  }
  // Every failure goes through here: it cuts off what the highlighted run had appended, so the
  // caller gets its text back unchanged together with the old position.
  auto none = [&](std::size_t result) {
    visible.resize(start);
    return result;
  };
  const std::size_t open = text.find("\\v", p);
  if (open == std::string_view::npos) return none(pos);
  const std::size_t close = text.find("\\v", open + 2);
  if (close == std::string_view::npos) return none(pos);
  // Two adjacent "\v" enclose no target and make no link.
  if (close == open + 2) return none(pos);
  // Text between the run's end and the first "\v" (a stray backslash) is
  // shown as it stands.
  for (std::size_t q = p; q < open; ++q) visible += MapHelpChar(text[q]);
  // The target keeps its bytes as stored; only shown characters go through MapHelpChar.
  target.assign(text.substr(open + 2, close - open - 2));
  line = lineNumber;
  column = static_cast<int>(start);
  length = 0;
  // A highlighted run is the link text itself: after "See ", "\aTax Form\vT1\v" gives column 4 and
  // length 8. Without a highlight the link text is the word already shown before the "\v", found
  // by walking back to a blank or the line start: "See Form" followed by "\vT1\v" gives column 4
  // and length 4.
  if (highlighted) {
    length = static_cast<int>(visible.size() - start);
  } else {
    column = static_cast<int>(visible.size());
    while (column > 0 && visible[static_cast<std::size_t>(column) - 1] != ' ') {
      --column;
      ++length;
    }
  }
  return close + 2;
}
