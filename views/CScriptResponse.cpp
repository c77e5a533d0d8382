// The "Response" item of the script host.
#include "views/CScriptResponse.h"

#include <array>

namespace {
constexpr std::array kText{DispParam::Text};
constexpr std::array<DispMethod, 1> kMethods{{{"Write", kText}}};
}  // namespace

std::span<const DispMethod> CScriptResponse::GetMethods() const { return kMethods; }

// The index goes unused because the table holds a single method. args[0] is read unchecked, so the
// caller must pass at least one argument.
CKelVariant CScriptResponse::InvokeConverted(int, std::span<const CKelVariant> args) {
  Write(args[0].text);
  return CKelVariant::Empty();
}

void CScriptResponse::Write(const std::string& text) {
  m_text += text;
  // The buffer grows first, so a sink that calls GetText already finds this piece there.
  if (m_sink) m_sink(text);
}
