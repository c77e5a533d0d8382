// The help-topic engine over the help database: opens QUVHELP.HLP, finds a
// topic by name through the hash index, expands its compressed template and
// keeps the script output with the topic's array index applied.  Every
// offset, count and size read from the file is checked against the file
// size; a damaged index or block makes the load fail, never over-reads.
#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/KelTypes.h"
#include "views/CHyperTextField.h"

class CDWordStack;
class CKelDoc32;

class CHyperText {
 public:
  static constexpr int kMaxLineLength = 511;  // a line is read into 512 bytes
  static constexpr BYTE kLinkAttribute = 13;  // display attribute of link text

  CHyperText() = default;
  CHyperText(const CHyperText&) = delete;
  CHyperText& operator=(const CHyperText&) = delete;

  // Remembers the document (not owned), opens the database and reads its
  // header.  FALSE when the file does not open or is shorter than the header
  // (the header is then zeroed).
  BOOL Open(CKelDoc32* document, const std::string& path);
  BOOL IsOpen() const { return m_isOpen; }

  // Loads the raw text of the topic stored under exactly that name.
  BOOL FindTopic(const std::string& name);
  // Clears the current topic, then tries the name and, for NAME[k], the name
  // with "[i]" in place of the index; on success the topic name is the given
  // name.  FALSE for the empty name.
  BOOL LoadTopic(const std::string& name);
  // The n-th name of the index (bucket 0's names first, each bucket in its
  // stored order, names without a topic counted), loaded with LoadTopic.
  BOOL LoadTopicByIndex(int n);
  // The number of names in the index; -1 when a bucket is damaged.
  int GetIndexNameCount();

  // The script output becomes the current text, with the topic's index
  // applied (ApplyTopicIndex); then its cross references and live fields are
  // parsed.  A field that does not parse shows "Error at line %d parsing
  // help field %s" through the document's message service and stays listed.
  void SetText(const std::string& text);

  // The visible characters of a line (markup hidden, live fields filled in
  // with the document's values) and one attribute per character: 13 for
  // link text, 0 otherwise.  Returns the length.
  int GetDisplayLine(int line, std::string& text, std::vector<BYTE>& attributes);
  // The first link on the line whose columns contain the column.
  const CCrossRef* FindCrossRef(int line, int column) const;
  BOOL IsFieldOnLine(int line, VariableId id) const;
  // Pushes the variable of every live field; returns how many.
  int CollectFieldVariables(CDWordStack& queue) const;
  const std::vector<CHyperTextField>& GetFields() const { return m_fields; }
  const std::vector<CCrossRef>& GetCrossRefs() const { return m_crossRefs; }

  // Lines of the current text when it is not empty, else of the raw text.
  int GetLineCount() const;
  // The line's characters up to its line feed, at most kMaxLineLength;
  // empty for a line outside the text.
  std::string GetLine(int line) const;

  const std::string& GetTopicName() const { return m_topicName; }
  const std::string& GetRawText() const { return m_rawText; }
  const std::string& GetCurrentText() const { return m_currentText; }
  CKelDoc32* GetDocument() const { return m_document; }
  // The document whose values live fields show (not owned).
  void SetDocument(CKelDoc32* document) { m_document = document; }
  // Why the last open or load failed (empty after a success), for the
  // author's tools and the log; the program's own messages stay its own.
  const std::string& GetLastProblem() const { return m_problem; }

  // The number after the first '[' of a topic name (atoi), 0 without one.
  static int TopicIndex(const std::string& topicName);
  // NAME[k]... with the text between the first '[' and the next ']' made
  // "i"; nullopt unless both brackets exist.
  static std::optional<std::string> IndexPlaceholderName(const std::string& name);
  // The text with its index references resolved for index k: "[i]" becomes
  // "[k]", "[i+m]" and "[i-m]" become "[k+m]" and "[k-m]".  Other text that
  // starts with "[i" ("[in total]") is ordinary text and stays.
  static std::string ApplyTopicIndex(const std::string& text, int k);
  // The visible text of a line's shown part (up to '~') with the links
  // found in it; a lone "\v" hides the rest of the line.
  static std::string ScanLine(std::string_view shown, int line, std::vector<CCrossRef>* links);

 private:
  struct Bucket {
    std::vector<std::string> names;
    std::vector<std::int32_t> topics;
  };

  std::optional<std::vector<BYTE>> ReadAt(std::int64_t offset, std::int64_t count);
  std::optional<std::int32_t> ReadInt32At(std::int64_t offset);
  std::int32_t HeaderWord(std::size_t word) const;
  std::optional<Bucket> ReadBucket(int bucket);
  BOOL ReadTopicBlock(std::int32_t topic);
  bool ReadIndexNames();
  BOOL Fail(std::string problem);
  void ClearTopic();
  void ParseLinksAndFields();

  CKelDoc32* m_document = nullptr;
  std::ifstream m_file;
  std::int64_t m_fileSize = 0;
  bool m_isOpen = false;
  std::vector<BYTE> m_header;
  std::string m_topicName;
  std::string m_rawText;
  std::string m_currentText;
  std::string m_problem;
  std::vector<CHyperTextField> m_fields;
  std::vector<CCrossRef> m_crossRefs;
  std::optional<std::vector<std::string>> m_indexNames;  // every name, in index order, once read
};
