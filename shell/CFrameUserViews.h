// The views INCLUDEUSER writes into a report: for each statement a frame is
// made for the document without being shown, navigated to the view name,
// and the line view it then shows (an on-screen report, a help page) gives
// its sections.  The frame goes again before the statement ends.
#pragma once
#include "report/CPageDescriptionStatements.h"

class CKelShellDoc;
class IFrameHost;

class CFrameUserViews : public IUserViewSource {
 public:
  CFrameUserViews(IFrameHost& frames, CKelShellDoc& document) : m_frames(frames), m_document(document) {}
  bool BuildSections(CKelDoc32& doc, const std::string& viewName, CLineSections& out) override;

 private:
  IFrameHost& m_frames;
  CKelShellDoc& m_document;
};
