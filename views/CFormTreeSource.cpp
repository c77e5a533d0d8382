// The document's itemizations and hints as the form tree asks for them.
#include "views/CFormTreeSource.h"

#include "document/CKelDoc32.h"

// Stands between the document and the form tree: it registers as a view, filters the document's
// hints and passes them with a plain number to the callback, and answers the tree's questions from
// the document. Detach ends both directions by clearing the document pointer that the other
// methods test.
CFormTreeSource::CFormTreeSource(CKelDoc32& document, std::function<void(int, DWORD)> hint)
    : m_document(&document), m_hint(std::move(hint)) {
  m_document->AddView(this);
}

CFormTreeSource::~CFormTreeSource() { Detach(); }

void CFormTreeSource::Detach() {
  // Makes a second call harmless, so the destructor can follow an explicit Detach.
  if (!m_document) return;
  m_document->RemoveView(this);
  m_document = nullptr;
}

std::vector<ItemizeId> CFormTreeSource::GetItemizationIds() const {
  std::vector<ItemizeId> ids;
  if (!m_document) return ids;
  for (const auto& [id, store] : m_document->GetItemizations())
    if (store) ids.push_back(id);
  return ids;
}

std::string CFormTreeSource::GetItemizeName(ItemizeId id) const {
  std::string name;
  if (m_document) m_document->GetItemizationName(id, name);
  return name;
}

std::string CFormTreeSource::GetItemizeDescription(ItemizeId id, VariableId& titleVariable) const {
  std::string text;
  titleVariable = 0;
  if (m_document) titleVariable = m_document->GetItemizationDescription(id, text);
  // The name stands in for an empty description, while titleVariable keeps what the document
  // returned.
  if (text.empty()) text = GetItemizeName(id);
  return text;
}

void CFormTreeSource::OnUpdate(IDocumentView* /*sender*/, int hint, const HintObject& object) {
  if (!m_document || !m_hint) return;
  switch (hint) {
    case HINT_VARIABLE_CHANGED:
      // A hint that carries no variable id is dropped.
      if (const auto* id = std::get_if<VariableId>(&object)) m_hint(hint, static_cast<DWORD>(*id));
      break;
    case HINT_DOCUMENT_OPENED:
      m_hint(hint, 0);
      break;
    case HINT_ITEMIZE_CREATED:
    case HINT_ITEMIZE_CLOSED:
      if (const auto* id = std::get_if<WORD>(&object)) m_hint(hint, *id);
      break;
    default:
      break;
  }
}
