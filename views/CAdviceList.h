// The advice list's model: numbered advice lines, each with the place in the
// plan it points at (a field of a form, a cell of an itemization, a whole
// form, or nothing for plain text).  Scripts fill it through the item
// "AdviceView" (AddFieldAdvice, AddItemizeAdvice); the main view adds form
// lines and plain text.  Every line takes one position, so a referenced
// line is numbered by its position: " 3.  text"; plain text is " text".
// Going to a line's place, word wrapping and the Expert Advice run are
// decisions kept here, testable without a window.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/CKelHint.h"
#include "document/IKelDispatch.h"
#include "platform/KelTypes.h"

class CKelDoc32;
class CKelDocDispatch;
class CPeModule;
class IMessageService;

struct CAdviceReference {
  enum Kind : int { FIELD = 0, ITEMIZE_CELL = 1, FORM = 2, TEXT = 3 };
  Kind kind = TEXT;
  std::string viewPath;  // the form or itemization to show; empty for plain text
  std::string name;      // the field, or the itemization's column or field
  int row = 0;           // the itemization row
};

class CAdviceList : public IKelDispatch {
 public:
  std::span<const DispMethod> GetMethods() const override;
  CKelVariant InvokeConverted(int index, std::span<const CKelVariant> args) override;

  void Clear();
  void AddFieldAdvice(const std::string& viewPath, const std::string& field, const std::string& text);
  void AddItemizeAdvice(const std::string& viewPath, const std::string& name, int row, const std::string& text);
  void AddFormAdvice(const std::string& viewPath, const std::string& text);
  void AddText(const std::string& text);

  std::size_t GetCount() const { return m_lines.size(); }
  const std::string& GetLine(std::size_t index) const { return m_lines.at(index); }
  const CAdviceReference& GetReference(std::size_t index) const { return m_references.at(index); }
  // Called after every change (the view refreshes).
  void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

 private:
  void Add(CAdviceReference reference, const std::string& text);

  std::vector<std::string> m_lines;
  std::vector<CAdviceReference> m_references;
  std::function<void()> m_onChange;
};

// What going to a reference needs of its surroundings.
class IAdviceTarget {
 public:
  virtual ~IAdviceTarget() = default;
  // WM_NAVIGATE to the list's frame: true when the frame showed the path.
  virtual bool Navigate(const std::string& viewPath) = 0;
  // HINT_GOTO_FIELD / HINT_GOTO_OVERRIDE to every view of the document, the
  // list being the sender; the frame is the target's own.
  virtual void SendGoToHint(int hint, const CKelHint& target) = 0;
  virtual const void* GetFrame() const = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

// Enter or a double click on a line (-1: none selected): a line without a
// place does nothing; otherwise the frame shows the path and the views go to
// the field, cell or next override, or "Goto form %s failed" is shown.
void GoToAdviceReference(const CAdviceList& list, int line, IAdviceTarget& target);

// The lines a text takes when wrapped at blanks to width (a word wider than
// the width stands on a line of its own); measure gives a text's width.
std::vector<std::string> WordWrap(std::string_view text, int width, const std::function<int(std::string_view)>& measure);

// Tools > Expert Advice: clears the list, runs "Advice/advice.js" of the
// program folder (a missing file is an empty script) with the items
// "Document" and "AdviceView", reports a script error as a message, and
// adds "No warning or error conditions found." when nothing was added.
void RunExpertAdvice(CAdviceList& list, CKelDocDispatch& document, const std::string& programFolder,
                     IMessageService* messages);

// The overridden fields of a form: its "FORM_DEF" from the last library to
// the first that has it; 0 without one or for a damaged one.
int CountFormOverrides(CKelDoc32& document, const std::string& formName, std::span<const CPeModule* const> libraries);

// Tools > Find Overrides: clears the list, adds "%s: %d override%s found"
// for every form of the form directory (the group "Testing" skipped) that
// has overridden fields, each opening its form, and "No overrides found"
// when there is none.
void RunFindOverrides(CAdviceList& list, CKelDoc32& document, std::span<const BYTE> formDirectory,
                      std::span<const CPeModule* const> libraries);
