// Reads the dbCAMS record source and writes each line as the export does.
#include "tools/lib/CamsRecordSource.h"

#include <stdexcept>
#include <vector>

namespace keltools {

namespace {

std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return std::string(text.substr(start, end - start + 1));
}

std::string CsvLine(const std::map<int, std::string>& fields) {
  int last = fields.empty() ? 0 : fields.rbegin()->first;
  std::string line;
  for (int n = 1; n <= last; ++n) {
    if (n > 1) line += ',';
    auto found = fields.find(n);
    if (found == fields.end()) continue;
    const std::string& value = found->second;
    bool quote = value.find_first_of(", ") != std::string::npos;
    line += quote ? "\"" + value + "\"" : value;
  }
  return line + "\r\n";
}

}  // namespace

std::map<std::string, std::string> CompileCamsRecords(std::string_view source, const std::string& sourceName) {
  std::map<std::string, std::string> files;
  std::string current;
  int number = 0;
  std::size_t at = 0;
  while (at <= source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string line = Trim(source.substr(at, end - at));
    at = end + 1;
    ++number;
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + why);
    };
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("file ")) {
      current = Trim(line.substr(5));
      files[current];
      continue;
    }
    if (!line.starts_with("line ")) fail("expected \"file NAME\" or \"line N=VALUE ...\"");
    if (current.empty()) fail("a line before the first file");
    std::map<int, std::string> fields;
    std::size_t i = 5;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      if (i >= line.size()) break;
      std::size_t equals = line.find('=', i);
      if (equals == std::string::npos) fail("a field without '='");
      int field = 0;
      for (std::size_t k = i; k < equals; ++k) {
        if (line[k] < '0' || line[k] > '9' || field > 1000) fail("a field number that is not 1 to 1000");
        field = field * 10 + (line[k] - '0');
      }
      if (field < 1) fail("a field number that is not 1 to 1000");
      std::size_t v = equals + 1;
      std::string value;
      if (v < line.size() && line[v] == '"') {
        std::size_t close = line.find('"', v + 1);
        if (close == std::string::npos) fail("an unclosed quote");
        value = line.substr(v + 1, close - v - 1);
        i = close + 1;
      } else {
        std::size_t blank = line.find(' ', v);
        if (blank == std::string::npos) blank = line.size();
        value = line.substr(v, blank - v);
        i = blank;
      }
      if (value.find('"') != std::string::npos) fail("a value holding a double quote");
      fields[field] = value;
    }
    files[current] += CsvLine(fields);
  }
  return files;
}

}  // namespace keltools
