// libFuzzer target: the document's dispatch interface with any arguments,
// through its own argument conversion and through the script host.  The
// input is a list of calls: a byte picks the method (or a wrong name), a byte
// the argument count, then per argument a kind byte and its bytes (a number's
// eight bytes, a text, a variable name with an index).  The calls go once to
// Invoke as variants and once as a script.  Only CDispatchException may leave
// Invoke; the script must end within its limits; the sanitizers check the
// rest.
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/CKelDoc32.h"
#include "document/CKelDocDispatch.h"
#include "platform/CPeModule.h"
#include "views/CScriptHost.h"
#include "views/CScriptResponse.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzDictionaryHost.h"

namespace {

constexpr const char* kDictionary = R"(
page 1 number
  AGE
  DOB
  KIDS[3]
page 2 text
  NAME
  CHILD_NAME[3]
page 3 calcnumber
  NEXT_AGE = @AGE 1 +
)";

const CPeModule& Module() {
  static const std::unique_ptr<CPeModule> module = kel::fuzz::CompileDictionaryModule(kDictionary);
  return *module;
}

const char* const kMethodNames[] = {"Value",        "IsOverride", "ItemizeLineCount", "IsItemizeLineBlank",
                                    "ItemizeCell",  "ShowForm",   "SetValue",         "GenerateReport",
                                    "GetValue",     "GenerateReportSections",         "value",
                                    "GETVALUE",     "NoSuchMethod"};
const char* const kNames[] = {"AGE", "DOB", "KIDS", "NAME", "CHILD_NAME", "NEXT_AGE", "NONE"};

// One argument as a variant and as script source.
struct Argument {
  CKelVariant variant;
  std::string script;
};

std::string NumberSource(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return std::string("(") + text + ")";
}

// A JavaScript string literal of cp1252 bytes, every byte escaped.
std::string TextSource(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
  }
  return out + "\"";
}

double NextNumber(kel::fuzz::CPieces& pieces) {
  std::span<const BYTE> raw = pieces.Next();
  std::uint64_t bits = 0;
  if (!raw.empty()) std::memcpy(&bits, raw.data(), std::min(raw.size(), sizeof bits));
  return std::bit_cast<double>(bits);
}

Argument MakeArgument(kel::fuzz::CPieces& pieces, std::uint8_t kind) {
  switch (kind % 9) {
    case 0: return {CKelVariant::Empty(), "undefined"};
    case 1: return {CKelVariant::Null(), "null"};
    case 2: return {CKelVariant::Bool(kind & 0x10), (kind & 0x10) ? "true" : "false"};
    case 3: {
      const double value = NextNumber(pieces);
      return {CKelVariant::Number(value), NumberSource(value)};
    }
    case 4: {
      std::string text = pieces.NextText();
      return {CKelVariant::Text(text), TextSource(text)};
    }
    case 5: {  // a variable name with an index of any digits
      std::string name = std::string(kNames[(kind >> 4) % std::size(kNames)]) + "[" + pieces.NextText() + "]";
      return {CKelVariant::Text(name), TextSource(name)};
    }
    case 6: {
      std::string name = kNames[(kind >> 4) % std::size(kNames)];
      return {CKelVariant::Text(name), TextSource(name)};
    }
    case 7: {
      const double value = NextNumber(pieces);
      return {CKelVariant::Date(value), "new Date(" + NumberSource(value) + ")"};
    }
    default: return {CKelVariant::Empty(), (kind & 0x10) ? "{}" : "[1, 'a']"};  // no variant: a type error
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CDictionaryHost host(Module());
  CKelDoc32 doc(nullptr, &host);
  doc.DeleteContents();
  doc.SetNumberByName("AGE", 56);
  doc.SetTextIndexed("CHILD_NAME", 0, "Anna");
  CKelDocDispatch dispatch(doc);
  dispatch.SetNavigateTarget([](const std::string&) { return true; });

  kel::fuzz::CPieces pieces(data, size);
  std::string script;
  for (int call = 0; call < 16 && !pieces.AtEnd(); ++call) {
    std::span<const BYTE> head = pieces.Next();
    if (head.size() < 2) break;
    const std::string method = kMethodNames[head[0] % std::size(kMethodNames)];
    std::vector<CKelVariant> args;
    std::string sources;
    for (std::size_t i = 0; i < head[1] % 5; ++i) {
      Argument argument = MakeArgument(pieces, i + 2 < head.size() ? head[i + 2] : 0);
      args.push_back(std::move(argument.variant));
      sources += (i ? ", " : "") + argument.script;
    }
    try {
      (void)dispatch.Invoke(method, args);
    } catch (const CDispatchException&) {
    }
    script += "try { Response.Write(typeof Document." + method + "(" + sources + ")); } catch (e) { Response.Write(e); }\n";
  }

  CScriptResponse response;
  CScriptHost scripts(CScriptHost::Limits{std::chrono::milliseconds(200), std::size_t{8} << 20});
  scripts.AddNamedItem("Document", dispatch);
  scripts.AddNamedItem("Response", response);
  (void)scripts.Run(script);
  return 0;
}
