// The GUI boundary of text: kelcore's cp1252 bytes to wxString and back.
#pragma once
#include <string>
#include <wx/string.h>

#include "platform/KelText.h"

inline wxString ToWx(const std::string& cp1252) { return wxString::FromUTF8(kel::Cp1252ToUtf8(cp1252)); }

inline std::string FromWx(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return kel::Utf8ToCp1252(std::string(utf8.data(), utf8.length()));
}
