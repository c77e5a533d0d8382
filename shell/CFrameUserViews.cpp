// Making, navigating and destroying the hidden frame of one INCLUDEUSER.
#include "shell/CFrameUserViews.h"

#include "shell/CKelMainFrame.h"
#include "shell/CKelShellDoc.h"
#include "shell/widgets/CLineView.h"

namespace {

// The frame of one statement, destroyed however the statement ends.
class CHiddenFrame {
 public:
  explicit CHiddenFrame(IDocFrame* frame) : m_frame(frame) {}
  ~CHiddenFrame() {
    if (m_frame) m_frame->DestroyFrame();
  }
  CHiddenFrame(const CHiddenFrame&) = delete;
  CHiddenFrame& operator=(const CHiddenFrame&) = delete;
  CKelMainFrame* Get() const { return dynamic_cast<CKelMainFrame*>(m_frame); }

 private:
  IDocFrame* m_frame;
};

}  // namespace

bool CFrameUserViews::BuildSections(CKelDoc32& doc, const std::string& viewName, CLineSections& out) {
  if (&doc != &m_document.GetDocument()) return false;
  CHiddenFrame frame(m_frames.CreateNewFrame(m_document, nullptr));
  CKelMainFrame* shown = frame.Get();
  if (shown == nullptr) return false;
  shown->InitialUpdateFrame(false);
  if (!shown->Navigate(viewName)) return false;
  const auto* view = dynamic_cast<const CLineView*>(shown->GetContentView());
  if (view == nullptr) return false;
  out = view->Sections();
  return true;
}
