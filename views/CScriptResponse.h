// The script item "Response": one method, Write (text), that appends the
// text to an output buffer; a sink, when set, sees every piece as written
// (the command line prints it at once).
#pragma once
#include <functional>
#include <string>

#include "document/IKelDispatch.h"

class CScriptResponse : public IKelDispatch {
 public:
  std::span<const DispMethod> GetMethods() const override;
  CKelVariant InvokeConverted(int index, std::span<const CKelVariant> args) override;

  void Write(const std::string& text);
  const std::string& GetText() const { return m_text; }
  void Clear() { m_text.clear(); }
  void SetSink(std::function<void(const std::string&)> sink) { m_sink = std::move(sink); }

 private:
  std::string m_text;
  std::function<void(const std::string&)> m_sink;
};
