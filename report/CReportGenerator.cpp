// The generator's run: output stream set-up, the report file entered as the
// first include, the FOOTER line, the error report with its call chain, and
// output with its capture buffers and CR LF line ends.
#include "report/CReportGenerator.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "report/ReportText.h"

CReportGenerator::CReportGenerator(CKelDoc32& document, IMessageService* messages)
    : m_doc(document), m_messages(messages ? messages : document.GetMessageService()) {
  m_macros.reserve(701);
  m_subroutines.reserve(2501);
  m_packages.reserve(301);
}

CReportGenerator::~CReportGenerator() = default;

BOOL CReportGenerator::Generate(const std::string& reportPath, const std::string& outputPath, BOOL footer) {
  std::vector<char> buffer(1 << 16);  // outlives the stream that writes into it
  std::ofstream out;
  out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.open(outputPath, std::ios::binary | std::ios::trunc);
  if (!out) {
    const std::string text = "The report cannot be written: " + outputPath + " cannot be created (" + std::strerror(errno) + ").";
    m_errors.push_back(text);
    if (m_messages) m_messages->Error(text);
    return FALSE;
  }
  BOOL result = Generate(reportPath, out, footer);
  out.close();
  if (out.fail() && result) {
    const std::string text = "The report cannot be written: writing " + outputPath + " failed.";
    m_errors.push_back(text);
    if (m_messages) m_messages->Error(text);
    return FALSE;
  }
  return result;
}

BOOL CReportGenerator::Generate(const std::string& reportPath, std::ostream& out, BOOL footer) {
  std::size_t slash = reportPath.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string("./") : reportPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? reportPath : reportPath.substr(slash + 1);
  m_out = &out;
  m_reportFolder = folder;
  ResetReading();
  m_in = ReportPosition{};
  m_in.text = std::make_shared<const std::string>();
  m_in.fileName = name;
  m_in.reportFile = true;
  // The report file is opened directly: its name never passes through an
  // include line, so any character of it is safe.
  if (auto text = LoadFile(reportPath)) {
    m_in.text = std::move(text);
  } else {
    m_in.fileName = name;
    ReportToken at;
    at.line = at.column = 1;
    ReportError("Failed to open include file", at);
  }
  Run();
  if (footer) {
    EndOpenLine();
    Output("FOOTER " + m_footerSetting + "\n");
  }
  while (EndInclude()) {
  }
  m_macros.clear();
  m_subroutines.clear();
  m_packages.clear();
  m_currentSubroutine.reset();
  m_loadedFiles.clear();
  m_out->flush();
  m_out = nullptr;
  return m_abort ? FALSE : TRUE;
}

BOOL CReportGenerator::RunText(std::string text, const std::string& name, const std::string& folder, std::ostream& out) {
  m_out = &out;
  m_reportFolder = folder;
  ResetReading();
  m_in = ReportPosition{};
  m_in.text = std::make_shared<const std::string>(std::move(text));
  m_in.fileName = name;
  m_in.reportFile = true;
  Run();
  while (EndInclude()) {
  }
  m_loadedFiles.clear();
  m_out->flush();
  m_out = nullptr;
  return m_abort ? FALSE : TRUE;
}

void CReportGenerator::Run() {
  m_tokenConsumed = true;
  RunTopLevel();
  m_section = 0;
  // Output after the run (the FOOTER line) is written whatever the code's state.
  m_active.assign(1, 1);
  m_captures.clear();
  m_trace = false;
}

std::string CReportGenerator::ErrorText(const std::string& message, const ReportToken& token) const {
  std::string text = kel::FormatC("%s in %s at line %ld, column %ld", message.c_str(), m_in.fileName.c_str(),
                                  static_cast<long>(token.line), static_cast<long>(token.column));
  for (const ReportPosition& from : m_callPositions)
    text += kel::FormatC("\nFrom: %s at line %ld, column %ld", from.fileName.c_str(), static_cast<long>(from.line),
                         static_cast<long>(from.column));
  return text;
}

void CReportGenerator::ReportError(const std::string& message, const ReportToken& token) {
  if (m_abort) return;
  if (token.line == m_errorLine && token.column == m_errorColumn) return;
  m_errorLine = token.line;
  m_errorColumn = token.column;
  const std::string text = ErrorText(message, token);
  m_errors.push_back(text);
  if (m_messages && m_messages->Show(text, MsgButtons::OkCancel, MsgIcon::Error, MsgResult::Ok) == MsgResult::Cancel)
    m_abort = TRUE;
}

void CReportGenerator::StopRun(const std::string& message) {
  if (m_abort) return;
  const std::string text = ErrorText(message, m_token);
  m_errors.push_back(text);
  if (m_messages) m_messages->Show(text, MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
  m_abort = TRUE;
}

void CReportGenerator::PushCallPosition() { m_callPositions.push_front(m_in); }

void CReportGenerator::PopCallPosition() {
  if (!m_callPositions.empty()) m_callPositions.pop_front();
}

void CReportGenerator::BeginCapture(bool code) { m_captures.push_back(Capture{{}, false, code}); }

void CReportGenerator::EndCapture(std::string& out, bool& fromDocument, bool* refused) {
  out.clear();
  fromDocument = false;
  if (refused) *refused = false;
  if (m_captures.empty()) return;
  out = std::move(m_captures.back().text);
  fromDocument = m_captures.back().fromDocument;
  if (refused) *refused = m_captures.back().refused;
  m_captures.pop_back();
}

namespace {

// Whether code ends inside a string constant (a backslash in a string takes
// the next character as it is).
bool EndsInsideString(std::string_view code) {
  bool inside = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (inside && code[i] == '\\') ++i;
    else if (code[i] == '"') inside = !inside;
  }
  return inside;
}

}  // namespace

void CReportGenerator::Output(std::string_view text, bool fromDocument) {
  if (!IsSelectedAndActive() || text.empty()) return;
  if (!m_captures.empty()) {
    Capture& capture = m_captures.back();
    if (capture.text.size() + text.size() > kMaxCapture) {
      ReportError("Text too long");
      return;
    }
    if (fromDocument) {
      capture.fromDocument = true;
      // Document text enters a code block only as a string constant of its
      // own; inside a string the block is building it would end that string.
      if (capture.code && EndsInsideString(capture.text)) {
        capture.refused = true;
        ReportError("The text of a data item cannot be part of a string in a code block; use a variable");
        return;
      }
      if (capture.code) {
        capture.text += QuoteAsStringConstant(text);
        return;
      }
    }
    capture.text += text;
    return;
  }
  if (m_trace) return;
  WriteOut(text);
}

void CReportGenerator::EndOpenLine() {
  // A print list cut short by an error leaves its line open: a line the
  // generator writes itself must not be read as the rest of it.
  if (m_captures.empty() && !m_trace && m_written > 0 && m_lastWritten != '\n' && IsSelectedAndActive()) WriteOut("\n");
}

void CReportGenerator::WriteOut(std::string_view text) {
  if (!m_out || m_abort) return;
  // A script that writes without end (a macro that doubles itself) stops
  // before the disk fills; line ends may add up to as much again.
  m_written += text.size();
  if (m_written > m_outputLimit) {
    StopRun("The report is too large");
    return;
  }
  // Line ends become CR LF; a CR LF already in the text stays as it is.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    char before = i > 0 ? text[i - 1] : m_lastWritten;
    if (before == '\r') continue;
    m_out->write(text.data() + start, static_cast<std::streamsize>(i - start));
    m_out->write("\r\n", 2);
    start = i + 1;
  }
  m_out->write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
  m_lastWritten = text.back();
}
