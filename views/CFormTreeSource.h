// What the form tree learns from its frame's document: the existing
// itemizations with their names and descriptions, and the document's update
// hints, which it passes to the tree (a new, closed or renamed itemization
// changes the "Itemizations" part).  It registers as a view of the document
// and leaves it when the frame lets go of the document.
#pragma once
#include <functional>

#include "document/IDocumentViews.h"
#include "views/CFormTreeModel.h"

class CKelDoc32;

class CFormTreeSource : public IItemizationSource, public IDocumentView {
 public:
  // hint receives the hints the tree follows, with their value.
  CFormTreeSource(CKelDoc32& document, std::function<void(int hint, DWORD value)> hint);
  ~CFormTreeSource() override;
  CFormTreeSource(const CFormTreeSource&) = delete;
  CFormTreeSource& operator=(const CFormTreeSource&) = delete;
  // Leaves the document's views; the source answers nothing afterwards.
  void Detach();

  // IItemizationSource
  std::vector<ItemizeId> GetItemizationIds() const override;
  std::string GetItemizeName(ItemizeId id) const override;
  std::string GetItemizeDescription(ItemizeId id, VariableId& titleVariable) const override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack&) override {}

 private:
  CKelDoc32* m_document;
  std::function<void(int, DWORD)> m_hint;
};
