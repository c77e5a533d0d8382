// The automation server on a private session bus (a dbus-daemon of the
// test's own): the program on the sample client answers calls over the bus,
// the window shows what a caller changed and where it navigated, reports
// come back as files, errors as D-Bus errors; a second copy of the program
// hands its file to the first; a caller that disappears mid-call leaves the
// call done whole; and the bus starts the program for a caller through the
// service file.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <wx/app.h>

#include "platform/CMemorySettings.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "shell/CAutomationServer.h"
#include "shell/CFormView.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HaveBusDaemon() { return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0; }

// Starts a program; its process id (0 when it could not be started).
pid_t Spawn(std::vector<std::string> args, posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// A session bus of the test's own: its address, and the services folder the
// bus starts programs from.
class CPrivateBus {
 public:
  explicit CPrivateBus(const std::string& folder) : m_services(folder + "/services") {
    fs::create_directories(m_services);
    const std::string config = folder + "/bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>\n"
                             "<servicedir>" << m_services << "</servicedir>\n"
                             "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy>\n"
                             "</busconfig>\n";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The address comes on a descriptor of its own: the programs the bus
    // starts write to its standard output.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    m_pid = Spawn({"dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=3"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') m_address += c;
    close(pipeFds[0]);
  }
  ~CPrivateBus() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  const std::string& Address() const { return m_address; }
  const std::string& Services() const { return m_services; }

 private:
  std::string m_services;
  std::string m_address;
  pid_t m_pid = 0;
};

struct GVariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

// The reply of a call, or the D-Bus error's name and message.
struct Reply {
  GVariantPtr value;
  std::string errorName;
  std::string errorMessage;
};

class AutomationServerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveBusDaemon()) GTEST_SKIP() << "dbus-daemon missing";
    m_folder = kel::test::ScratchFolder(std::string("automation-") +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // The programs started here (and by the bus) keep their settings and
    // data in the test's folder, and serve this bus only.
    setenv("XDG_DATA_HOME", (m_folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus on the test's own
    m_bus = std::make_unique<CPrivateBus>(m_folder);
    ASSERT_FALSE(m_bus->Address().empty()) << "the bus did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", m_bus->Address().c_str(), 1);
    m_client = m_folder + "/Plan.kel";
    fs::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), m_client);
    GError* error = nullptr;
    m_connection = g_dbus_connection_new_for_address_sync(
        m_bus->Address().c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    ASSERT_NE(m_connection, nullptr) << (error ? error->message : "");
    m_app.UseSettings(&m_settings);
    m_app.UseMessages(&m_messages);
    m_app.SetQuitHandler([] {});
  }
  void TearDown() override {
    if (m_app.HasDocManager())
      for (CKelShellDoc* document : m_app.GetDocManager().GetDocuments())
        for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
    Flush();
    m_app.ExitInstance();
    if (m_connection) g_object_unref(m_connection);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
  void Flush() {
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
    }
  }
  // Runs the loop (the server answers on it) until done or 20 s passed.
  template <class Done>
  void RunLoopUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, FALSE);
  }
  // Starts the test's application on the client file, serving the bus.
  void StartProgram() {
    ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), m_client}));
    ASSERT_TRUE(m_app.StartAutomation());
    Flush();
  }

  Reply Call(GDBusConnection* connection, const std::string& path, const char* interface, const char* method,
             GVariant* args, bool autoStart = false) {
    struct Pending {
      bool done = false;
      Reply reply;
    } pending;
    g_dbus_connection_call(
        connection, CAutomationServer::kBusName, path.c_str(), interface, method, args, nullptr,
        autoStart ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START, 20000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto& p = *static_cast<Pending*>(data);
          GError* error = nullptr;
          GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
          if (value) p.reply.value.reset(value);
          if (error) {
            gchar* name = g_dbus_error_get_remote_error(error);
            p.reply.errorName = name ? name : "";
            g_free(name);
            g_dbus_error_strip_remote_error(error);
            p.reply.errorMessage = error->message;
            g_error_free(error);
          }
          p.done = true;
        },
        &pending);
    RunLoopUntil([&] { return pending.done; });
    return std::move(pending.reply);
  }
  Reply Document(const std::string& method, GVariant* args, const std::string& path = "/org/quv/Planner/Documents/1") {
    return Call(m_connection, path, CAutomationServer::kDocumentInterface, method.c_str(), args);
  }
  // A (sv) result's kind and its text form.
  static std::string Shown(const Reply& reply) {
    if (!reply.value) return "error " + reply.errorName + ": " + reply.errorMessage;
    gchar* text = g_variant_print(reply.value.get(), FALSE);
    std::string result = text;
    g_free(text);
    return result;
  }
  double Number(const std::string& name) {
    Reply reply = Document("Value", g_variant_new("(s)", name.c_str()));
    double value = 0;
    GVariant* data = nullptr;
    if (reply.value) g_variant_get(reply.value.get(), "((&sv))", nullptr, &data);
    if (data && g_variant_is_of_type(data, G_VARIANT_TYPE_DOUBLE)) value = g_variant_get_double(data);
    if (data) g_variant_unref(data);
    return value;
  }
  CKelMainFrame* Frame(std::size_t index) {
    return dynamic_cast<CKelMainFrame*>(m_app.GetDocManager().GetDocuments().at(index)->GetFrames().at(0));
  }
  // Whether the frame's form shows the text (drawn as the screen draws it).
  bool FormShows(CKelMainFrame* frame, const std::string& text) {
    auto* view = dynamic_cast<CFormView*>(frame->GetMainView()->GetContentView());
    if (!view) return false;
    CRecordingDC dc({0, 0, 3000, 4000});
    view->Render(dc, {0, 0, 3000, 4000});
    for (const CDrawCall& call : dc.Calls())
      if (call.name == "DrawText" && call.text == text) return true;
    return false;
  }

  struct KeepCurrentApp {
    wxAppConsole* saved = wxApp::GetInstance();
    ~KeepCurrentApp() { wxApp::SetInstance(saved); }
  } m_keepCurrentApp;
  std::string m_folder, m_client;
  std::unique_ptr<CPrivateBus> m_bus;
  GDBusConnection* m_connection = nullptr;
  CMemorySettings m_settings;
  CScriptedMessages m_messages;
  CTvqQuvApp m_app;
};

TEST_F(AutomationServerTest, ACallerReadsSetsNavigatesAndGeneratesAReport) {
  StartProgram();
  Reply list = Call(m_connection, CAutomationServer::kApplicationPath, CAutomationServer::kApplicationInterface,
                    "ListDocuments", nullptr);
  EXPECT_EQ(Shown(list), "([('/org/quv/Planner/Documents/1', '" + m_client + "')],)");

  EXPECT_EQ(Shown(Document("ShowForm", g_variant_new("(s)", "Data Entry\\F_ASSETS"))), "(true,)");
  CKelMainFrame* frame = Frame(0);
  EXPECT_EQ(frame->GetCurrentViewContext(), "Data Entry\\F_ASSETS") << "the window moved";
  Flush();
  EXPECT_TRUE(FormShows(frame, "85,000"));

  const double before = Number("NET_WORTH");
  EXPECT_EQ(Shown(Document("SetValue", g_variant_new("(sv)", "CASH_ACCOUNTS", g_variant_new_double(86000)))),
            "(true,)");
  EXPECT_EQ(Number("NET_WORTH") - before, 1000) << "calculated values follow";
  Flush();
  EXPECT_TRUE(FormShows(frame, "86,000")) << "the open form shows the caller's change";
  EXPECT_TRUE(frame->GetDocument()->IsModified());

  // Every kind of value, both ways.
  EXPECT_EQ(Shown(Document("Value", g_variant_new("(s)", "CLIENT_FIRST_NAME"))), "(('text', <'Robert'>),)");
  EXPECT_EQ(Shown(Document("Value", g_variant_new("(s)", "NOT_A_NAME"))), "(('empty', <''>),)");
  EXPECT_EQ(Shown(Document("SetValue", g_variant_new("(sv)", "CLIENT_FIRST_NAME",
                                                      g_variant_new("(sv)", "text", g_variant_new_string("Ren\u00e9"))))),
            "(true,)");
  EXPECT_EQ(Shown(Document("Value", g_variant_new("(s)", "CLIENT_FIRST_NAME"))), "(('text', <'Ren\u00e9'>),)");
  EXPECT_EQ(Shown(Document("SetValue", g_variant_new("(sv)", "CLN_SALARY",
                                                      g_variant_new("(sv)", "null", g_variant_new_string(""))))),
            "(true,)");
  EXPECT_EQ(Shown(Document("Value", g_variant_new("(s)", "CLN_SALARY"))), "(('null', <''>),)");
  EXPECT_EQ(Shown(Document("SetValue", g_variant_new("(sv)", "CHILD_NAME[4294967296]", g_variant_new_string("x")))),
            "(false,)");
  EXPECT_EQ(Shown(Document("GetValue", g_variant_new("(ss)", "CLN_BIRTH_DATE", "date"))).rfind("(('date', <", 0), 0u);
  EXPECT_EQ(Shown(Document("IsOverride", g_variant_new("(s)", "NET_WORTH"))), "(false,)");
  EXPECT_EQ(Shown(Document("ItemizeLineCount", g_variant_new("(s)", "NOT_LISTED"))), "(0,)");

  Reply report = Document("GenerateReport", g_variant_new("(s)", "PlanSummary.win"));
  ASSERT_TRUE(report.value) << report.errorMessage;
  const char* kind = nullptr;
  GVariant* data = nullptr;
  g_variant_get(report.value.get(), "((&sv))", &kind, &data);
  EXPECT_STREQ(kind, "text");
  const std::string path = g_variant_is_of_type(data, G_VARIANT_TYPE_STRING) ? g_variant_get_string(data, nullptr) : "";
  g_variant_unref(data);
  EXPECT_NE(ReadAll(path).find("Ren\xE9 and Maria Sample"), std::string::npos) << path;
  EXPECT_EQ(Shown(Document("GenerateReport", g_variant_new("(s)", "nosuchfolder/PlanSummary.win"))),
            "(('empty', <''>),)");

  // Errors are D-Bus errors with the interface's messages.
  Reply outside = Document("ItemizeCell", g_variant_new("(ssi)", "INVESTMENTS2", "Symbol", 99));
  EXPECT_EQ(outside.errorName, "org.quv.Planner.Error.Dispatch");
  EXPECT_EQ(outside.errorMessage, "Invalid procedure call or argument: line 99 is outside INVESTMENTS2");
  Reply mismatch = Document("SetValue", g_variant_new("(sv)", "CASH_ACCOUNTS", g_variant_new_strv(nullptr, 0)));
  EXPECT_EQ(mismatch.errorName, "org.quv.Planner.Error.Dispatch");
  EXPECT_EQ(Document("Value", g_variant_new("(s)", "NET_WORTH"), "/org/quv/Planner/Documents/7").errorName,
            "org.freedesktop.DBus.Error.UnknownMethod")
      << "no object for a document that is not open";
  EXPECT_EQ(Number("CASH_ACCOUNTS"), 86000) << "failed calls changed nothing";

  // Save through the bus takes the file's lock as File > Save does.
  EXPECT_EQ(Shown(Document("Save", nullptr)), "(true,)");
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(AutomationServerTest, ASecondCopyHandsItsFileToTheFirstAndEnds) {
  StartProgram();
  const std::string second = m_folder + "/Second.kel";
  fs::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), second);
  const pid_t pid = Spawn({kel::test::ProgramPath("quv"), second});
  ASSERT_GT(pid, 0);
  int status = -1;
  RunLoopUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Flush();
  ASSERT_EQ(m_app.GetDocManager().GetDocuments().size(), 2u) << "the file opened here";
  EXPECT_EQ(m_app.GetDocManager().GetDocuments()[1]->GetPathName(), second);
  EXPECT_TRUE(Frame(1)->IsShown());
  // The copy that could not own the name exports nothing.
  CAutomationServer other(m_app);
  EXPECT_EQ(other.Start(), CAutomationServer::StartResult::NameTaken);
  EXPECT_EQ(Number("CASH_ACCOUNTS"), 85000) << "the first copy still serves";
}

TEST_F(AutomationServerTest, ACallerThatDisappearsMidCallLeavesNothingHalfDone) {
  StartProgram();
  GError* error = nullptr;
  GDBusConnection* gone = g_dbus_connection_new_for_address_sync(
      m_bus->Address().c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  ASSERT_NE(gone, nullptr);
  const double netWorth = Number("NET_WORTH");
  // The call goes out, and its caller is gone before the program answers.
  g_dbus_connection_call(gone, CAutomationServer::kBusName, "/org/quv/Planner/Documents/1",
                         CAutomationServer::kDocumentInterface, "SetValue",
                         g_variant_new("(sv)", "CASH_ACCOUNTS", g_variant_new_double(90000)), nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
  g_dbus_connection_flush_sync(gone, nullptr, nullptr);
  g_dbus_connection_close_sync(gone, nullptr, nullptr);
  g_object_unref(gone);
  Flush();
  EXPECT_EQ(Number("CASH_ACCOUNTS"), 90000) << "the call was done whole";
  EXPECT_EQ(Number("NET_WORTH") - netWorth, 5000) << "and calculated values follow";
  EXPECT_TRUE(m_messages.Texts().empty());
}

// The service file's way: the bus starts the program, which shows no window
// until a caller opens a document.
TEST_F(AutomationServerTest, TheBusStartsTheProgramForACaller) {
  std::ofstream(m_bus->Services() + "/org.quv.Planner.service")
      << "[D-BUS Service]\nName=org.quv.Planner\nExec=" << kel::test::ProgramPath("quv") << " --automation\n";
  Reply list = Call(m_connection, CAutomationServer::kApplicationPath, CAutomationServer::kApplicationInterface,
                    "ListDocuments", nullptr, true);
  EXPECT_EQ(Shown(list), "([],)") << "started with no document";
  Reply opened = Call(m_connection, CAutomationServer::kApplicationPath, CAutomationServer::kApplicationInterface,
                      "OpenDocument", g_variant_new("(s)", m_client.c_str()));
  EXPECT_EQ(Shown(opened), "('/org/quv/Planner/Documents/1',)");
  EXPECT_EQ(Number("CASH_ACCOUNTS"), 85000);
  EXPECT_EQ(Shown(Document("ShowForm", g_variant_new("(s)", "Data Entry\\F_ASSETS"))), "(true,)") << "it has a window now";
  // The started program ends with the test's bus.
  GVariant* owner = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                g_variant_new("(s)", CAutomationServer::kBusName),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  guint32 pid = 0;
  g_variant_get(owner, "(u)", &pid);
  g_variant_unref(owner);
  ASSERT_GT(pid, 0u);
  kill(static_cast<pid_t>(pid), SIGTERM);
}

}  // namespace
