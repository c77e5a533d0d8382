// The one document template: creates each document with its own top-level
// frame, reuses the untouched untitled document of the start-up frame when a
// file is opened, names untitled documents Quv1, Quv2, ... and ends the
// program when its last document leaves.  It owns its open documents.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/CKelShellDoc.h"
#include "views/IDocFrame.h"

class CMtiDocTemplate {
 public:
  explicit CMtiDocTemplate(IFrameHost& host) : m_host(host) {}
  ~CMtiDocTemplate();
  CMtiDocTemplate(const CMtiDocTemplate&) = delete;
  CMtiDocTemplate& operator=(const CMtiDocTemplate&) = delete;

  // Opens path (or a new untitled document without one); null on failure.
  // A file already open in a document brings that document's frame forward.
  CKelShellDoc* OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible = true);
  // "Quv" and the untitled counter plus one.
  void SetDefaultTitle(CKelShellDoc& document) const;

  // The document leaves the template and is deleted; the program ends when
  // it was the last one.
  void RemoveDocument(CKelShellDoc* document);
  // Called by a frame that has left its document: a document without frames
  // is removed.
  void OnFrameClosed(CKelShellDoc* document);

  std::vector<CKelShellDoc*> GetDocuments() const;
  std::size_t GetDocumentCount() const { return m_documents.size(); }
  int GetUntitledCount() const { return m_untitledCount; }

 private:
  CKelShellDoc* OpenIntoStartupFrame(const std::string& path, IDocFrame& frame);
  // The open document bound to the file at path (by any of its names), or null.
  CKelShellDoc* FindOpenDocument(const std::string& path) const;
  void FailToCreate();

  IFrameHost& m_host;
  std::vector<std::unique_ptr<CKelShellDoc>> m_documents;
  int m_untitledCount = 0;
  bool m_closing = false;
};
