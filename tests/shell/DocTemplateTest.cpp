// The document template with frames of a fake host: untitled names, the
// reuse of the untouched start-up document, one frame per other file, the
// failures, and the end of the program with the last document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/CCompoundFileTree.h"
#include "platform/CFileLock.h"
#include "platform/IMessageService.h"
#include "shell/CMtiDocTemplate.h"
#include "tests/support/TestPaths.h"

namespace {

struct FakeFrame : IDocFrame {
  CKelShellDoc* document;
  bool startup = false;
  int contextShown = 0;
  bool visible = false;
  bool destroyed = false;

  explicit FakeFrame(CKelShellDoc& doc) : document(&doc) { doc.AddFrame(this); }
  CKelShellDoc* GetDocument() const override { return document; }
  bool IsStartupFrame() const override { return startup; }
  void SetStartupFrame(bool on) override { startup = on; }
  void ShowCurrentContext() override { ++contextShown; }
  void InitialUpdateFrame(bool makeVisible) override { visible = makeVisible; }
  void BringToFront() override { ++raised; }
  int raised = 0;
  void DestroyFrame() override {
    destroyed = true;
    if (document) document->RemoveFrame(this);
    document = nullptr;
  }
  void OnDocumentGone() override { document = nullptr; }
};


class DocTemplateTest : public testing::Test, public IFrameHost {
 protected:
  std::unique_ptr<CKelShellDoc> CreateDocument() override {
    return std::make_unique<CKelShellDoc>(m_idle, m_messages);
  }
  IDocFrame* CreateNewFrame(CKelShellDoc& document, IDocFrame*) override {
    if (m_failFrames) return nullptr;
    m_frames.push_back(std::make_unique<FakeFrame>(document));
    return m_frames.back().get();
  }
  IDocFrame* GetMainFrame() const override { return m_main; }
  void SetMainFrame(IDocFrame* frame) override { m_main = frame; }
  void PostQuit() override { ++m_quits; }
  IMessageService& GetMessages() override { return m_messages; }

  // Closes a frame as the frame window does: leaves the document, which the
  // template removes when no frame shows it.
  void CloseFrame(FakeFrame& frame) {
    CKelShellDoc* document = frame.document;
    frame.DestroyFrame();
    if (m_main == &frame) m_main = nullptr;
    m_template.OnFrameClosed(document);
  }

  struct NoHost : IIdleHost {
    void BroadcastValidateCell() override {}
    std::vector<IIdleDocument*> GetOpenDocuments() override { return {}; }
    IProgressDisplay* GetMainProgress() override { return nullptr; }
  } m_noHost;
  CIdleScheduler m_idle{m_noHost};
  CScriptedMessages m_messages;
  std::vector<std::unique_ptr<FakeFrame>> m_frames;
  IDocFrame* m_main = nullptr;
  bool m_failFrames = false;
  int m_quits = 0;
  CMtiDocTemplate m_template{*this};
};

TEST_F(DocTemplateTest, UntitledDocumentsAreNumberedFromOneInTheirOwnFrames) {
  CKelShellDoc* first = m_template.OpenDocumentFile(std::nullopt);
  CKelShellDoc* second = m_template.OpenDocumentFile(std::nullopt);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetTitle(), "Quv1");
  EXPECT_EQ(second->GetTitle(), "Quv2");
  ASSERT_EQ(m_frames.size(), 2u);
  EXPECT_EQ(m_main, m_frames[0].get());
  EXPECT_TRUE(m_frames[0]->startup);
  EXPECT_FALSE(m_frames[1]->startup);
  EXPECT_TRUE(m_frames[1]->visible);
}

TEST_F(DocTemplateTest, UntouchedStartupDocumentIsReusedForAFile) {
  CKelShellDoc* first = m_template.OpenDocumentFile(std::nullopt);
  // Reading client files is the document's; until it can, the open fails
  // with its message and the frame keeps its document.
  EXPECT_EQ(m_template.OpenDocumentFile(std::string("/tmp/Client.kel")), nullptr);
  EXPECT_EQ(m_frames.size(), 1u) << "no second frame for the untouched start-up document";
  EXPECT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_EQ(m_frames[0]->document, first);
  EXPECT_EQ(m_template.GetDocumentCount(), 1u);
  EXPECT_EQ(m_quits, 0);
}

struct ReuseCase {
  const char* label;
  bool modified;
  bool navigated;  // the start-up flag was cleared
};

class DocTemplateReuseTest : public DocTemplateTest, public testing::WithParamInterface<ReuseCase> {};

TEST_P(DocTemplateReuseTest, TouchedStartupDocumentGetsASecondFrame) {
  CKelShellDoc* first = m_template.OpenDocumentFile(std::nullopt);
  if (GetParam().modified) first->SetModifiedFlag(true);
  if (GetParam().navigated) m_frames[0]->startup = false;
  EXPECT_EQ(m_template.OpenDocumentFile(std::string("/tmp/Client.kel")), nullptr);
  // A second frame was made for the file and destroyed when it failed.
  ASSERT_EQ(m_frames.size(), 2u);
  EXPECT_TRUE(m_frames[1]->destroyed);
  EXPECT_EQ(m_template.GetDocumentCount(), 1u);
  EXPECT_EQ(m_quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Touched, DocTemplateReuseTest,
                         testing::Values(ReuseCase{"Modified", true, false}, ReuseCase{"Navigated", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DocTemplateTest, ProgramEndsWhenTheLastDocumentLeaves) {
  m_template.OpenDocumentFile(std::nullopt);
  m_template.OpenDocumentFile(std::nullopt);
  CloseFrame(*m_frames[0]);
  EXPECT_EQ(m_quits, 0);
  EXPECT_EQ(m_template.GetDocumentCount(), 1u);
  CloseFrame(*m_frames[1]);
  EXPECT_EQ(m_quits, 1);
  EXPECT_EQ(m_template.GetDocumentCount(), 0u);
}

TEST_F(DocTemplateTest, DocumentStaysWhileAnotherFrameShowsIt) {
  CKelShellDoc* document = m_template.OpenDocumentFile(std::nullopt);
  CreateNewFrame(*document, m_frames[0].get());  // Window > New window
  CloseFrame(*m_frames[0]);
  EXPECT_EQ(m_template.GetDocumentCount(), 1u);
  CloseFrame(*m_frames[1]);
  EXPECT_EQ(m_quits, 1);
}

TEST_F(DocTemplateTest, FrameThatCannotBeCreatedShowsTheMessageAndOpensNothing) {
  m_failFrames = true;
  EXPECT_EQ(m_template.OpenDocumentFile(std::nullopt), nullptr);
  EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Failed to create empty document."});
  EXPECT_EQ(m_template.GetDocumentCount(), 0u);
  EXPECT_EQ(m_template.GetUntitledCount(), 0);
}

// A client file that opens with every value blank.
std::string WriteEmptyClientFile(const std::string& folder, const std::string& name) {
  const std::vector<BYTE> contents = {0x08, 0x92, 0x11, 0x2C, 0xF4, 0xDD, 0xCD, 0x4A, 0x9C, 0xB5, 0x99, 0x3B,
                                      0x23, 0x81, 0x43, 0x65, 15,   '<',  '/',  'K',  'E',  'L',  '-',  'D',
                                      'O',  'C',  'U',  'M',  'E',  'N',  'T',  '>'};
  kel::CCompoundFileTree tree;
  tree.SetStream("Contents", contents);
  const std::vector<BYTE> bytes = tree.Write();
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST_F(DocTemplateTest, AFileOpenAlreadyBringsItsFrameForward) {
  const std::string folder = kel::test::ScratchFolder("doctemplate-twice");
  const std::string path = WriteEmptyClientFile(folder, "plan.kel");
  std::filesystem::create_symlink(path, folder + "/link.kel");
  CKelShellDoc* first = m_template.OpenDocumentFile(path);
  ASSERT_NE(first, nullptr) << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
  for (const std::string& again : {path, folder + "/../" + std::filesystem::path(folder).filename().string() + "/plan.kel",
                                   folder + "/link.kel"}) {
    EXPECT_EQ(m_template.OpenDocumentFile(again), first) << again;
  }
  ASSERT_EQ(m_frames.size(), 1u);
  EXPECT_EQ(m_frames[0]->raised, 3);
  EXPECT_TRUE(m_messages.Texts().empty());
}

// Another copy of the program is stood for by a lock of the file taken here.
TEST_F(DocTemplateTest, AFileAnotherCopyHasOpenOpensOnlyReadOnly) {
  const std::string folder = kel::test::ScratchFolder("doctemplate-locked");
  const std::string path = WriteEmptyClientFile(folder, "plan.kel");
  kel::CFileLock::Result result{};
  std::unique_ptr<kel::CFileLock> other = kel::CFileLock::TryLock(path, result);
  ASSERT_EQ(result, kel::CFileLock::Result::locked);

  m_messages.Answer(MsgResult::No);
  EXPECT_EQ(m_template.OpenDocumentFile(path), nullptr);
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_EQ(m_messages.Texts()[0].rfind("The file \"plan.kel\" is open in another copy of the program.", 0), 0u);
  EXPECT_EQ(m_messages.Messages()[0].buttons, MsgButtons::YesNo);

  m_messages.Clear();
  m_messages.Answer(MsgResult::Yes);
  CKelShellDoc* copy = m_template.OpenDocumentFile(path);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTitle(), "plan.kel (read-only)");
  EXPECT_EQ(copy->GetPathName(), "");  // autosave and Save never replace the file
  m_messages.Clear();
  EXPECT_FALSE(copy->OnSaveDocument(path));
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_NE(m_messages.Texts()[0].find("is open in another copy of the program.  Close it there first"), std::string::npos);

  // Once the other copy lets go, Save As there binds the document and takes the lock.
  other.reset();
  EXPECT_TRUE(copy->OnSaveDocument(path));
  EXPECT_EQ(copy->GetPathName(), path);
  EXPECT_EQ(copy->GetTitle(), "plan.kel");
  EXPECT_EQ(kel::CFileLock::TryLock(path, result), nullptr);
  EXPECT_EQ(result, kel::CFileLock::Result::heldElsewhere);
  CloseFrame(*m_frames.back());
  EXPECT_FALSE(std::filesystem::exists(kel::CFileLock::LockPathOf(path)));
  EXPECT_NE(kel::CFileLock::TryLock(path, result), nullptr);
}

}  // namespace
