// The client document, framework layer: it owns the data sets (one per
// registered data-set module), the evaluator stacks, the recalculation queue
// and the placeholder page, resolves ids and names to pages, keeps the change
// bookkeeping (modified flag, invalidation, hints) of every write in one
// place, and calculates lazily for its views in idle slices.  It knows no
// windows: views and the application are reached through IDocumentView and
// IDocumentHost.  The placeholder page lives as long as the document.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/IItemizeHost.h"
#include "document/CDataInfo.h"
#include "document/CDataPage.h"
#include "document/CDataSet.h"
#include "document/CEvalStacks.h"
#include "document/CKelDocItemizeHost.h"
#include "document/CReportSelections.h"
#include "document/CResourceList.h"
#include "document/DataSetRecords.h"
#include "document/IDocumentHost.h"
#include "document/IDocumentViews.h"
#include "document/VariableId.h"
#include "platform/CCompoundFile.h"
#include "platform/KelTypes.h"

class CArchive;
class CKelItemizeData;
class CPeModule;
class IItemizeHost;
class IMessageService;
namespace kel {
class CCompoundFileSaver;
class CCompoundFileStorage;
}  // namespace kel

// An itemization: the 1-based position of its name in the base module's
// itemization-name table; 0 = none.
using ItemizeId = WORD;

class CKelDoc32 {
 public:
  // Neither is owned; without a host the document gets a bare IDocumentHost
  // (no modules, no idle list).
  explicit CKelDoc32(IMessageService* messages = nullptr, IDocumentHost* host = nullptr);
  virtual ~CKelDoc32();
  CKelDoc32(const CKelDoc32&) = delete;
  CKelDoc32& operator=(const CKelDoc32&) = delete;

  // The recalculation queue's mark: "dependencies pushed, calculate next".
  static BOOL IsMarked(VariableId id) { return static_cast<BOOL>(id >> 31); }
  static VariableId SetMark(VariableId id, BOOL on) { return on ? id | CALC_MARK : id & ~CALC_MARK; }

  // --- ids and names -------------------------------------------------------------
  // The page of an id; the placeholder page for set byte 0, a set above the
  // count, an empty page slot and an index past the page's count.  A page
  // byte of 0 or beyond the set throws CInvalidArgException.
  virtual CDataPage& GetPage(VariableId id);
  // Data sets from the last to the first; 0 when none knows the name.
  VariableId FindDataIndexed(std::string_view name, int element);
  // NAME is element 0, NAME[k] element k (the digits after '[').
  virtual VariableId FindData(const std::string& name);

  // --- reads ---------------------------------------------------------------------
  virtual void GetDataInfo(VariableId id, CDataInfo& out);
  virtual BOOL IsNumber(VariableId id);
  virtual void GetNumber(VariableId id, double& out, BOOL calculateFirst);
  // The number as it stands (not calculated first), MISSING_VALUE when the
  // variable is blank: what a formula's '@' reads, with one page look-up.
  double ReadNumberOrMissing(VariableId id);
  void GetString(VariableId id, std::string& out, BOOL calculateFirst);
  virtual std::string& GetName(VariableId id, std::string& out);
  void Format(VariableId id, std::string_view picture, std::string& out);
  void FormatForEdit(VariableId id, std::string_view picture, std::string& out);
  void FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out, BOOL calculateFirst);
  BOOL IsItemized(VariableId id);
  BOOL IsItemizedByName(const std::string& name);
  // "RECOMMENDATIONS" and "PLANNERSNOTES" (any case); else the empty text.
  std::string GetDocumentText(std::string_view name) const;

  // --- writes: each marks modified, invalidates and hints only on change ------------
  virtual BOOL SetNumber(VariableId id, double value);
  virtual BOOL SetText(VariableId id, std::string_view text, std::string_view picture);
  BOOL ClearOverride(VariableId id);
  BOOL SetNumberByName(const std::string& name, double value);
  BOOL SetNumberIndexed(std::string_view name, int element, double value);
  BOOL SetTextByName(const std::string& name, std::string_view text);
  BOOL SetTextIndexed(std::string_view name, int element, std::string_view text);
  BOOL ClearOverrideByName(const std::string& name);

  // --- writes without the bookkeeping (loading files and presets) ------------------
  void SetItemizedFlag(VariableId id, BOOL on);
  // FALSE when no variable has the name (nothing is stored).
  BOOL LoadNumberByName(const std::string& name, WORD blank, WORD itemized, double value);
  BOOL LoadStringByName(const std::string& name, WORD blank, WORD itemized, std::string_view text);
  // Whether the file being read keeps what this program does not know
  // (unlisted values and itemizations): its data version is not older.
  BOOL KeepsUnrecognisedData() const { return m_keepUnrecognised; }
  void SetDocumentText(std::string_view name, const char* bytes, std::size_t length);

  // --- enumeration ---------------------------------------------------------------
  std::size_t CountVariables() const;
  void GetAllVariableIds(std::vector<VariableId>& out) const;
  void EnumerateVariables(std::vector<std::string>& names, std::vector<DWORD>& ids) const;

  // --- data sets and contents -------------------------------------------------------
  // Creates data set number count+1 from module; FALSE (with the reason shown)
  // when the module cannot be built into a data set.
  BOOL AddDataSet(const CPeModule& module, const std::string& setName);
  int GetDataSetCount() const { return static_cast<int>(m_dataSets.size()); }
  CDataSet& GetDataSet(int setNumber) { return *m_dataSets.at(static_cast<std::size_t>(setNumber - 1)); }
  // Empties the document and builds one data set per registered module.
  virtual void DeleteContents();
  virtual void DeleteAllData();
  // A new document: cleared contents, presets, then conversion (wait cursor).
  virtual BOOL OnNewDocument();
  // The data sets' records (the client file's data part).
  void SerializeDataSets(CArchive& ar);

  // --- views and hints ----------------------------------------------------------
  // The document's views in order; adding or removing one resets background
  // calculation and queues the remaining views.
  void AddView(IDocumentView* view);
  void RemoveView(IDocumentView* view);
  const std::vector<IDocumentView*>& GetViews() const { return m_views; }
  virtual void OnChangedViewList();
  // Sends the hint to every view except sender.
  void UpdateAllViews(IDocumentView* sender, int hint, const HintObject& object = {});

  // --- recalculation -------------------------------------------------------------
  // Marks every calculated value stale and queues every view.
  void Invalidate();
  void ResetBackgroundCalc();
  void QueueAllViews();
  // Brings one variable up to date through the queue; non-zero when a value
  // changed.  Works only on the entries it pushes, so formulas may nest it.
  virtual int Calculate(VariableId id);
  // One queue step: a marked entry is calculated, an unmarked one expanded.
  int CalcStep();
  // Calculate on every variable (sets last to first); the number visited.
  std::size_t CalculateAll();
  // One idle slice: itemization work, else the current view's variables until
  // the queue is empty or 100 ms have passed (clock read every 128 steps).
  void DoIdleWork();
  IDocumentView* GetCurrentView() const { return m_currentView; }
  const std::vector<IDocumentView*>& GetWaitingViews() const { return m_waitingViews; }
  // Variables given the missing value because their formulas reach themselves.
  std::size_t GetCycleBreakCount() const { return m_cycleBreaks; }

  // --- virtual operations of the layers ----------------------------------------------
  virtual std::string GetInvestmentItemizationName() const { return "ERROR"; }
  virtual std::string GetInsuranceItemizationName() const { return "ERROR"; }
  virtual BOOL IsRegressionTesting() const { return FALSE; }
  virtual BOOL IsColumnUnsaved(const std::string& itemization, int dataColumn, int defaultWidth) const;
  virtual BOOL IsDiscardableItemization(const std::string& itemization) const;
  // Run one instruction of a number or text formula at the start of code and
  // return the code after it (an empty view ends the formula).  The base has
  // no operators: it skips one byte.
  virtual std::string_view ExecNumberOp(std::string_view code, DWORD setTag, CDWordStack& references,
                                        CDoubleStack& numbers);
  virtual std::string_view ExecStringOp(std::string_view code, DWORD setTag, CDWordStack& references,
                                        CStringStack& texts);
  virtual void OnBackgroundWorkDone() {}
  virtual void FinishPendingWork() { FinishItemizationWork(); }
  virtual void LoadPresets();
  virtual void ConvertData() {}
  virtual std::string GetCurrentDataVersion() const { return {}; }
  virtual void OnDataLoaded() {}
  virtual void OnIdleWork() {}
  virtual void PrepareUpload(std::map<std::string, std::string>&) {}
  // Sets each saved text back through SetText with the empty picture.
  virtual void RestoreValues(const std::map<std::string, std::string>& saved);

  // --- document state ------------------------------------------------------------
  BOOL IsModified() const { return m_modified; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
  const std::string& GetDataVersion() const { return m_dataVersion; }
  void SetDataVersion(std::string version) { m_dataVersion = std::move(version); }
  const std::string& GetPassword() const { return m_password; }
  // The old password is wiped before it is released.
  void SetPassword(std::string password);
  BOOL IsLoaded() const { return m_loaded; }
  void SetLoaded(BOOL loaded) { m_loaded = loaded; }
  BOOL IsPasswordRefused() const { return m_passwordRefused; }
  void SetPasswordRefused(BOOL refused) { m_passwordRefused = refused; }
  BOOL IsOldLayout() const { return m_oldLayout; }
  void SetOldLayout(BOOL old) { m_oldLayout = old; }
  // The base module's "FORMS"/"MENU" resource (empty when it has none).
  const ResourceData& GetFormsMenu() const { return m_formsMenu; }

  // A message box with an OK button (dropped when no service is attached).
  void ShowMessage(const std::string& text);
  void SetMessageService(IMessageService* messages) { m_messages = messages; }
  IMessageService* GetMessageService() const { return m_messages; }
  IDocumentHost& GetHost() const { return *m_host; }

  CDWordStack& GetReferenceStack() { return m_references; }
  CDoubleStack& GetNumberStack() { return m_numbers; }
  CStringStack& GetTextStack() { return m_texts; }
  CDWordStack& GetCalcQueue() { return m_calcQueue; }
  CUnknownPage& GetPlaceholderPage() { return m_placeholder; }

  // --- client file ---------------------------------------------------------------
  // The "Contents" stream: stores or loads as the archive's mode says.  A
  // wrong signature loads nothing; a stream that ends before the end tag
  // throws CArchiveException.
  virtual void Serialize(CArchive& ar);
  // Opens the client file at path: FALSE (the document left as a new one)
  // when it cannot be read or the password is refused.  A file read only in
  // part ("Invalid file format...") opens untitled, so no save overwrites it.
  virtual BOOL OnOpenDocument(const std::string& path);
  // Writes the client file safely (a new file renamed over the old one); a
  // failed save says so, keeps the old file and returns FALSE.
  virtual BOOL OnSaveDocument(const std::string& path);
  // The class id of the client file's root storage.
  static const kel::CompoundFileClassId& GetDocumentClassId();
  // The loading of an opened compound file: the legacy layout or "Contents".
  virtual void LoadFromStorage(const kel::CCompoundFileStorage& root);
  // "Contents" present and empty: the mark of the legacy layout.
  static BOOL IsOldLayout(const kel::CCompoundFileStorage& root);
  void LoadOldLayout(const kel::CCompoundFileStorage& root);
  static void ReadOldText(const kel::CCompoundFileStorage& root, std::string& text, std::string_view streamName);
  static void ReadOldPassword(const kel::CCompoundFileStorage& root, std::string& text);
  void ReadOldDataSet(const kel::CCompoundFileStorage& root, const std::string& streamName, CDataSet& set);
  void ReadOldItemizations(const kel::CCompoundFileStorage& root);
  void ReadOldItemization(const std::string& name, const std::vector<BYTE>& stream);
  // The path the document was read from or last saved to (empty: untitled).
  const std::string& GetPathName() const { return m_pathName; }
  void SetPathName(std::string path) { m_pathName = std::move(path); }
  // The autosave step: saves a modified document that has a path; FALSE when
  // the save failed or the document is modified and untitled.
  BOOL SaveIfModified();
  // Tools > Protect Document: sets or removes the password, then saves a
  // titled document at once.
  void OnToolsProtectDocument();
  std::string GetProtectDocumentMenuText() const;
  // The report choices by report key (ReportSelectionsKey); the entry of a
  // report path is created on first use.
  std::map<std::string, CReportSelections>& GetReportSelectionsMap() { return m_reportSelections; }
  CReportSelections& GetReportSelections(std::string_view reportPath);
  // The remembered lists of a report: FALSE (and an empty list) when the
  // document holds no choices for it.  Itemizations are given by id, only
  // those still known and itemized.  The setters never mark the document
  // modified: the choices are written with the next save.
  BOOL GetReportSections(const std::string& reportPath, std::vector<std::string>& out) const;
  BOOL GetReportInvestments(const std::string& reportPath, std::vector<std::string>& out) const;
  BOOL GetReportInsurance(const std::string& reportPath, std::vector<std::string>& out) const;
  BOOL GetReportItemizations(const std::string& reportPath, std::vector<ItemizeId>& out);
  void SetReportSections(const std::string& reportPath, const std::vector<std::string>& titles);
  void SetReportInvestments(const std::string& reportPath, const std::vector<std::string>& titles);
  void SetReportInsurance(const std::string& reportPath, const std::vector<std::string>& titles);
  void SetReportItemizations(const std::string& reportPath, const std::vector<ItemizeId>& ids);
  // Records of data sets the document does not have, by set name in reading
  // order: written back after the document's own.
  const std::vector<std::pair<std::string, std::vector<DataSetRecord>>>& GetUnknownDataSets() const {
    return m_unknownDataSets;
  }
  // Tests replace the safe saver (not owned; null = the real one).
  void SetFileSaver(kel::CCompoundFileSaver* saver) { m_fileSaver = saver; }
  // --- itemizations ---------------------------------------------------------------
  // The base module's tables, read softly: a missing or damaged resource
  // gives 0 and empty texts.  Ids are 1-based; 0 is none.
  void LoadItemizationMaps();
  BOOL ReadItemizationText(ItemizeId id, const CResName& type, std::string& out) const;
  void GetItemizationName(ItemizeId id, std::string& out) const;
  void GetItemizationCalcText(ItemizeId id, std::string& out) const;
  // The description; one that starts with a backquote names a variable whose
  // text (after calculation) it becomes, and that variable's id is returned.
  VariableId GetItemizationDescription(ItemizeId id, std::string& out);
  // Exact name; 0 (with "Cannot find itemization for " + name unless silent).
  ItemizeId FindItemization(const std::string& name, BOOL silent);
  ItemizeId GetItemizationOfVariable(VariableId id) const;
  // The number of names in the base module's table.
  int GetItemizationCount() const;

  // Master layouts from the base module and the working copies the views
  // save their arrangement into (not written to the client file).  A layout
  // number outside the arrays throws CInvalidArgException.
  void LoadLayouts();
  BOOL GetDefaultLayout(ItemizeId id, CGridLayout& out) const;
  void GetLayout(ItemizeId id, CGridLayout& out) const;
  void SaveLayout(ItemizeId id, const CGridLayout& layout);
  std::size_t GetLayoutCount() const { return m_defaultLayouts.size(); }

  // Row stores by id.  GetItemization creates one on first use (linked,
  // HINT_ITEMIZE_CREATED, modified) and adds a reference; every call is
  // paired with one ReleaseItemization, which deletes a store marked for
  // deletion when its count reaches 0.
  CKelItemizeData& GetItemization(ItemizeId id, const std::string& name);
  void ReleaseItemization(ItemizeId id);
  CKelItemizeData* MarkItemizationForDeletion(ItemizeId id);
  void GetDiscardableItemizations(std::vector<ItemizeId>& out) const;

  // For the client file: the stores without reference counting.  The map is
  // in id order, the order the itemization section is written in.
  // CreateLoadedItemization makes (or replaces) the store of id with its
  // default layout and calculators, reference count 0, without linking,
  // hint or modified flag, as a file reader needs it; names the base module
  // does not list go to the unrecognised itemizations, keyed by their
  // reading order.  Those of a file of the current or a newer data version
  // are written back unchanged after the document's own; those of older
  // files are dropped on saving.
  CKelItemizeData* GetItemizeData(ItemizeId id) const;
  const std::map<ItemizeId, std::unique_ptr<CKelItemizeData>>& GetItemizations() const { return m_itemizations; }
  CKelItemizeData& CreateLoadedItemization(ItemizeId id, const std::string& name);
  std::map<WORD, std::unique_ptr<CKelItemizeData>>& GetUnrecognizedItemizations() { return m_unrecognizedItemizations; }

  // DI_ITEMIZED on the variables the base module gives to an itemization.
  void LinkItemization(ItemizeId id, BOOL on);
  void RelinkItemizations();

  // Pending row recalculation, head first; DoIdleWork runs it before any
  // view calculation.
  void QueueItemizationWork(CKelItemizeData& store);
  void DoItemizationWorkSlice();
  void FinishItemizationWork(CKelItemizeData& store);
  const std::list<CKelItemizeData*>& GetItemizationWork() const { return m_itemizeWork; }

  // What the row stores and their calculators reach the document through.
  IItemizeHost& GetItemizeHost() { return m_itemizeHost; }
  // The per-row rules and result receivers of the product layer (the base
  // does nothing); OnSetItemizeCell is TRUE when it changed other cells.
  virtual void CalcItemizeRow(CKelItemizeData& store, int row);
  virtual BOOL OnSetItemizeCell(CKelItemizeData& store, int row, int column, const std::string& text);
  virtual void StoreInvestmentResults(const CKelItemizeCalc& calculator);
  virtual void StoreInsuranceResults(const CKelItemizeCalc& calculator);

  // --- data-version conversion ---
  // Takes the first row store named exactly name out of the itemizations by
  // id (and out of the pending work); none when there is no such store.
  std::unique_ptr<CKelItemizeData> TakeItemizationNamed(const std::string& name);
  // Stores store under id, deleting the store held there before.
  void PutItemization(ItemizeId id, std::unique_ptr<CKelItemizeData> store);
  // Adds a store of these lines under name to the unrecognised itemizations
  // read from the file (saved with them, as they are).
  void KeepUnrecognisedItemization(const std::string& name, const std::vector<std::string>& lines);

  // --- pending work ------------------------------------------------------------------
  // Runs the pending itemization work to the end (the first step of
  // FinishPendingWork, before a report or a command needs every result).
  virtual void FinishItemizationWork();

 private:
  // A variable whose marked entry is on the queue: expanded and waiting for
  // its dependencies (or, when running, inside its own formula).
  struct PendingCalc {
    VariableId id;
    int position;          // of its marked entry on the queue
    bool running = false;  // its formula is being run
    bool blanked = false;  // on a cycle: given the missing value; its formula is not run
                           // (one already running finishes and stores its result)
    int changed = 0;       // what breaking it changed
  };

  // The change rule shared by every write.
  BOOL AfterWrite(VariableId id, int changed);
  int CalculateMarked(VariableId id);
  CDataPage& QueuePage(VariableId id);
  void ExpandEntry(VariableId id);
  // m_pending with its in-progress marks kept beside it.
  void PushPending(const PendingCalc& pending);
  void TruncatePending(std::size_t size);
  void BreakCycle(std::size_t from);
  // Makes alias chains that lead back to themselves point at nothing.
  void BreakAliasCycles();

  std::string m_dataVersion;
  std::vector<std::unique_ptr<CDataSet>> m_dataSets;
  CDWordStack m_references;
  CDoubleStack m_numbers;
  CStringStack m_texts;
  CDWordStack m_calcQueue;
  CUnknownPage m_placeholder;
  BOOL m_loaded = FALSE;
  BOOL m_passwordRefused = FALSE;
  std::string m_password;
  IDocumentView* m_currentView = nullptr;
  std::vector<IDocumentView*> m_waitingViews;
  CResourceList m_resourceList;
  ResourceData m_formsMenu;
  std::string m_recommendations;
  std::string m_plannersNotes;
  BOOL m_oldLayout = FALSE;

  BOOL m_modified = FALSE;
  std::vector<IDocumentView*> m_views;
  std::vector<PendingCalc> m_pending;  // in queue order: the path being calculated
  // The in-progress mark of each variable on m_pending: its slot there (a
  // search of the list on every expansion made a slice quadratic in the
  // depth of a chain).
  std::unordered_map<VariableId, std::size_t> m_pendingSlots;
  std::size_t m_cycleBreaks = 0;
  IMessageService* m_messages;
  IDocumentHost m_bareHost;
  IDocumentHost* m_host;

  // --- client file ---
  void ReadDataSetsSection(CArchive& ar);
  void ReadItemizationsSection(CArchive& ar);
  void ReadReportSelectionsSection(CArchive& ar);
  void WriteItemizationsSection(CArchive& ar);
  // Reads the password section after its start tag; returns the string that
  // followed the password.  Sets password refused when the prompt failed.
  std::string ReadPasswordSection(CArchive& ar);
  BOOL AskForPassword();
  CKelItemizeData& AddLoadedItemization(const std::string& name, BOOL silent);
  BOOL AddDataSet(const CPeModule& module, const std::string& setName, std::shared_ptr<const CDataDictionary> checked);
  void DeleteFileData();
  std::string m_pathName;
  std::map<std::string, CReportSelections> m_reportSelections;
  BOOL m_keepUnrecognised = FALSE;  // the file's data version is not older than the current one
  std::vector<std::pair<std::string, std::vector<DataSetRecord>>> m_unknownDataSets;
  kel::CCompoundFileSaver* m_fileSaver = nullptr;
  // --- itemizations ---
  // The stores' host is declared first so that it outlives them.
  CKelDocItemizeHost m_itemizeHost{*this};
  ResourceData ItemizationResource(const CResName& type, const CResName& name) const;
  void DeleteItemizations();
  std::map<ItemizeId, std::unique_ptr<CKelItemizeData>> m_itemizations;
  std::map<WORD, std::unique_ptr<CKelItemizeData>> m_unrecognizedItemizations;
  std::vector<CGridLayout> m_defaultLayouts;
  std::vector<CGridLayout> m_workingLayouts;
  std::list<CKelItemizeData*> m_itemizeWork;
  std::unordered_map<VariableId, ItemizeId> m_variableItemizations;
  std::unordered_map<std::string, ItemizeId> m_itemizationIds;
};
