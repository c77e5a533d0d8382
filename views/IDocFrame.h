// A top-level frame as the document template sees it, and the application
// services the template uses to make frames and end the program.
#pragma once
#include <memory>

class CKelShellDoc;
class IMessageService;

class IDocFrame {
 public:
  virtual ~IDocFrame() = default;
  virtual CKelShellDoc* GetDocument() const = 0;
  // Set only for the frame that became the main window with the first
  // document, until it navigates, opens a file or opens a second window.
  virtual bool IsStartupFrame() const = 0;
  virtual void SetStartupFrame(bool startup) = 0;
  // Shows the current view context again (after a file was opened into it).
  virtual void ShowCurrentContext() = 0;
  virtual void InitialUpdateFrame(bool makeVisible) = 0;
  // Shows the frame above the others (restored when minimised) and activates it.
  virtual void BringToFront() = 0;
  // Destroys the frame; it leaves its document first.
  virtual void DestroyFrame() = 0;
  // The document is being deleted: the frame forgets it.
  virtual void OnDocumentGone() = 0;
};

class IFrameHost {
 public:
  virtual ~IFrameHost() = default;
  virtual std::unique_ptr<CKelShellDoc> CreateDocument() = 0;
  // A new frame for the document (copying copyFrom's state when given); the
  // frame adds itself to the document.  Null on failure.
  virtual IDocFrame* CreateNewFrame(CKelShellDoc& document, IDocFrame* copyFrom) = 0;
  virtual IDocFrame* GetMainFrame() const = 0;
  virtual void SetMainFrame(IDocFrame* frame) = 0;
  // Ends the program's message loop (exit code 0).
  virtual void PostQuit() = 0;
  virtual IMessageService& GetMessages() = 0;
};
