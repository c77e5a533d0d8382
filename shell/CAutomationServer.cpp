// The automation server over GDBus (see the header).  Every GLib object is
// held by an RAII handle; method handlers run on the main context that the
// window system iterates, so they may touch documents and windows directly.
#include "shell/CAutomationServer.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "document/CKelDocDispatch.h"
#include "platform/KelText.h"
#include "shell/CKelShellDoc.h"

// res/dbus/org.quv.Planner.xml, compiled in.
extern const char* const kPlannerBusXml;

namespace {

constexpr const char* kErrorDispatch = "org.quv.Planner.Error.Dispatch";
constexpr const char* kErrorUnknownDocument = "org.quv.Planner.Error.UnknownDocument";
constexpr const char* kErrorFailed = "org.quv.Planner.Error.Failed";
constexpr guint32 kNameFlagDoNotQueue = 4;  // DBUS_NAME_FLAG_DO_NOT_QUEUE
constexpr guint32 kNamePrimaryOwner = 1;    // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
constexpr int kHandOverTimeoutMs = 120000;  // the owner may be showing a message box

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GVariantUnref {
  void operator()(GVariant* value) const {
    if (value) g_variant_unref(value);
  }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

struct GErrorFree {
  void operator()(GError* error) const {
    if (error) g_error_free(error);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct NodeInfoUnref {
  void operator()(GDBusNodeInfo* info) const {
    if (info) g_dbus_node_info_unref(info);
  }
};

// The session bus that is there, never one started for us (GIO would
// otherwise launch a bus of its own on an X display without one).
GObjectPtr<GDBusConnection> ConnectSessionBus() {
  std::string address;
  if (const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS"); given && *given) {
    address = given;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    if (!std::filesystem::exists(socket, ec)) return nullptr;
    char* escaped = g_dbus_address_escape_value(socket.c_str());
    address = std::string("unix:path=") + escaped;
    g_free(escaped);
  } else {
    return nullptr;
  }
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  GErrorPtr owned(error);
  return GObjectPtr<GDBusConnection>(connection);
}

// --- values between the bus and the dispatch interface ---------------------------

std::string FromBus(const char* utf8) { return kel::Utf8ToCp1252(utf8 ? utf8 : ""); }

GVariant* ToBusValue(const CKelVariant& value) {
  using T = CKelVariant::Type;
  switch (value.type) {
    case T::Empty: return g_variant_new("(sv)", "empty", g_variant_new_string(""));
    case T::Null: return g_variant_new("(sv)", "null", g_variant_new_string(""));
    case T::Number: return g_variant_new("(sv)", "number", g_variant_new_double(value.number));
    case T::Date: return g_variant_new("(sv)", "date", g_variant_new_double(value.number));
    case T::Text: return g_variant_new("(sv)", "text", g_variant_new_string(kel::Cp1252ToUtf8(value.text).c_str()));
    case T::Bool: return g_variant_new("(sv)", "bool", g_variant_new_boolean(value.number != 0));
  }
  return g_variant_new("(sv)", "empty", g_variant_new_string(""));
}

std::optional<double> BusNumber(GVariant* value) {
  switch (g_variant_classify(value)) {
    case G_VARIANT_CLASS_DOUBLE: return g_variant_get_double(value);
    case G_VARIANT_CLASS_BYTE: return g_variant_get_byte(value);
    case G_VARIANT_CLASS_INT16: return g_variant_get_int16(value);
    case G_VARIANT_CLASS_UINT16: return g_variant_get_uint16(value);
    case G_VARIANT_CLASS_INT32: return g_variant_get_int32(value);
    case G_VARIANT_CLASS_UINT32: return g_variant_get_uint32(value);
    case G_VARIANT_CLASS_INT64: return static_cast<double>(g_variant_get_int64(value));
    case G_VARIANT_CLASS_UINT64: return static_cast<double>(g_variant_get_uint64(value));
    default: return std::nullopt;
  }
}

// A plain value, or a kind and its data as the results give them.
CKelVariant FromBusValue(GVariant* value, std::size_t position) {
  auto mismatch = [&] { return CDispatchException("Type mismatch in argument " + std::to_string(position + 1)); };
  if (std::optional<double> number = BusNumber(value)) return CKelVariant::Number(*number);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) return CKelVariant::Text(FromBus(g_variant_get_string(value, nullptr)));
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) return CKelVariant::Bool(g_variant_get_boolean(value) != FALSE);
  if (!g_variant_is_of_type(value, G_VARIANT_TYPE("(sv)"))) throw mismatch();
  const char* kind = nullptr;
  GVariant* inner = nullptr;
  g_variant_get(value, "(&sv)", &kind, &inner);
  GVariantPtr held(inner);
  const std::string name = kind;
  if (name == "empty") return CKelVariant::Empty();
  if (name == "null") return CKelVariant::Null();
  if (name == "text" && g_variant_is_of_type(inner, G_VARIANT_TYPE_STRING))
    return CKelVariant::Text(FromBus(g_variant_get_string(inner, nullptr)));
  if (name == "bool" && g_variant_is_of_type(inner, G_VARIANT_TYPE_BOOLEAN))
    return CKelVariant::Bool(g_variant_get_boolean(inner) != FALSE);
  std::optional<double> number = BusNumber(inner);
  if (name == "number" && number) return CKelVariant::Number(*number);
  if (name == "date" && number) return CKelVariant::Date(*number);
  throw mismatch();
}

// --- the document methods --------------------------------------------------------

enum class BusResult { Value, Bool, Int };

struct BusMethod {
  const char* name;
  const char* inSignature;  // as the introspection data declares it
  BusResult result;
};

// The dispatch methods in dispatch order; their arguments by signature
// letter: s a text, i a whole number, v a value.  GetValue's kind is a text
// ("date" asks for a date).
constexpr std::array<BusMethod, 10> kDocumentMethods{{
    {"Value", "(s)", BusResult::Value},
    {"IsOverride", "(s)", BusResult::Bool},
    {"ItemizeLineCount", "(s)", BusResult::Int},
    {"IsItemizeLineBlank", "(si)", BusResult::Bool},
    {"ItemizeCell", "(ssi)", BusResult::Value},
    {"ShowForm", "(s)", BusResult::Bool},
    {"SetValue", "(sv)", BusResult::Bool},
    {"GenerateReport", "(s)", BusResult::Value},
    {"GetValue", "(ss)", BusResult::Value},
    {"GenerateReportSections", "(ss)", BusResult::Value},
}};

std::vector<CKelVariant> DispatchArguments(const BusMethod& method, GVariant* parameters) {
  std::vector<CKelVariant> args;
  const std::string name = method.name;
  const gsize count = g_variant_n_children(parameters);
  for (gsize i = 0; i < count; ++i) {
    GVariantPtr child(g_variant_get_child_value(parameters, i));
    if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_STRING)) {
      std::string text = FromBus(g_variant_get_string(child.get(), nullptr));
      if (name == "GetValue" && i == 1)
        args.push_back(kel::CompareNoCase(text, "date") == 0 ? CKelVariant::Date(0) : CKelVariant::Empty());
      else
        args.push_back(CKelVariant::Text(std::move(text)));
    } else if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_INT32)) {
      args.push_back(CKelVariant::Number(g_variant_get_int32(child.get())));
    } else {
      GVariantPtr inner(g_variant_get_variant(child.get()));
      args.push_back(FromBusValue(inner.get(), i));
    }
  }
  return args;
}

GVariant* DispatchReply(const BusMethod& method, const CKelVariant& result) {
  switch (method.result) {
    case BusResult::Bool: return g_variant_new("(b)", result.number != 0);
    case BusResult::Int: return g_variant_new("(i)", static_cast<gint32>(result.number));
    case BusResult::Value: return g_variant_new_tuple(std::array{ToBusValue(result)}.data(), 1);
  }
  return nullptr;
}

}  // namespace

struct CAutomationServer::State {
  explicit State(IAutomationHost& h) : host(h) {}
  ~State() {
    if (connection) {
      if (applicationId) g_dbus_connection_unregister_object(connection.get(), applicationId);
      if (documentsId) g_dbus_connection_unregister_subtree(connection.get(), documentsId);
    }
  }

  IAutomationHost& host;
  GObjectPtr<GDBusConnection> connection;
  std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> introspection;
  guint applicationId = 0;
  guint documentsId = 0;
  unsigned nextDocumentId = 1;

  GDBusInterfaceInfo* Interface(const char* name) const {
    return g_dbus_node_info_lookup_interface(introspection.get(), name);
  }

  // Numbers the documents not seen before; a number is never given again.
  std::vector<CKelShellDoc*> Documents() {
    std::vector<CKelShellDoc*> documents = host.GetAutomationDocuments();
    for (CKelShellDoc* document : documents)
      if (document->GetAutomationId() == 0) document->SetAutomationId(nextDocumentId++);
    return documents;
  }

  // The document of a node of the subtree ("3").
  CKelShellDoc* FindNode(const std::string& node) {
    for (CKelShellDoc* document : Documents())
      if (std::to_string(document->GetAutomationId()) == node) return document;
    return nullptr;
  }

  CKelShellDoc* FindDocument(const char* objectPath) {
    const std::string prefix = std::string(kDocumentsPath) + "/";
    const std::string path = objectPath ? objectPath : "";
    if (path.rfind(prefix, 0) != 0) return nullptr;
    return FindNode(path.substr(prefix.size()));
  }

  std::string PathOf(CKelShellDoc& document) {
    Documents();
    if (document.GetAutomationId() == 0) document.SetAutomationId(nextDocumentId++);
    return std::string(kDocumentsPath) + "/" + std::to_string(document.GetAutomationId());
  }
};

namespace {

using State = CAutomationServer::State;

void ReturnError(GDBusMethodInvocation* invocation, const char* name, const std::string& cp1252) {
  g_dbus_method_invocation_return_dbus_error(invocation, name, kel::Cp1252ToUtf8(cp1252).c_str());
}

void OnApplicationCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  State& state = *static_cast<State*>(data);
  const std::string name = method;
  if (name == "OpenDocument") {
    const char* path = nullptr;
    g_variant_get(parameters, "(&s)", &path);
    CKelShellDoc* document = state.host.OpenAutomationDocument(path);
    if (!document) {
      ReturnError(invocation, kErrorFailed, "Cannot open the client file " + FromBus(path));
      return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", state.PathOf(*document).c_str()));
    return;
  }
  if (name == "ListDocuments") {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(os)"));
    for (CKelShellDoc* document : state.Documents())
      g_variant_builder_add(&list, "(os)", state.PathOf(*document).c_str(),
                            kel::Cp1252ToUtf8(document->GetPathName()).c_str());
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(os))", &list));
    return;
  }
  ReturnError(invocation, kErrorFailed, "Unknown method " + name);
}

void OnDocumentCall(GDBusConnection*, const gchar*, const gchar* objectPath, const gchar*, const gchar* method,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  State& state = *static_cast<State*>(data);
  CKelShellDoc* document = state.FindDocument(objectPath);
  if (!document) {
    ReturnError(invocation, kErrorUnknownDocument, std::string("No open document at ") + objectPath);
    return;
  }
  const std::string name = method;
  if (name == "Save") {
    const bool saved = !document->GetPathName().empty() && document->OnSaveDocument(document->GetPathName());
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", saved));
    return;
  }
  const auto found = std::find_if(kDocumentMethods.begin(), kDocumentMethods.end(),
                                  [&](const BusMethod& m) { return name == m.name; });
  if (found == kDocumentMethods.end() || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(found->inSignature))) {
    ReturnError(invocation, kErrorDispatch, "Wrong method or arguments: " + name);
    return;
  }
  try {
    std::vector<CKelVariant> args = DispatchArguments(*found, parameters);
    // The window's own Document (navigation and reports attached); without
    // a window, one over the document alone: ShowForm is then false.
    CKelDocDispatch* dispatch = state.host.GetWindowDispatch(*document);
    std::optional<CKelDocDispatch> windowless;
    if (!dispatch) {
      windowless.emplace(document->GetDocument());
      document->AttachReportRunner(*windowless);
      dispatch = &*windowless;
    }
    const CKelVariant result = dispatch->Invoke(name, args);
    g_dbus_method_invocation_return_value(invocation, DispatchReply(*found, result));
  } catch (const std::exception& e) {
    ReturnError(invocation, kErrorDispatch, e.what());
  }
}

gchar** EnumerateDocuments(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
  State& state = *static_cast<State*>(data);
  std::vector<CKelShellDoc*> documents = state.Documents();
  gchar** nodes = g_new0(gchar*, documents.size() + 1);
  for (std::size_t i = 0; i < documents.size(); ++i)
    nodes[i] = g_strdup(std::to_string(documents[i]->GetAutomationId()).c_str());
  return nodes;
}

// GDBus passes the subtree's path when it lists the objects, the object's own
// path when it dispatches a call: only the node counts.
GDBusInterfaceInfo** IntrospectDocument(GDBusConnection*, const gchar*, const gchar*, const gchar* node, gpointer data) {
  State& state = *static_cast<State*>(data);
  if (!node || !state.FindNode(node)) return nullptr;
  GDBusInterfaceInfo** interfaces = g_new0(GDBusInterfaceInfo*, 2);
  interfaces[0] = g_dbus_interface_info_ref(state.Interface(CAutomationServer::kDocumentInterface));
  return interfaces;
}

const GDBusInterfaceVTable kApplicationVTable = {OnApplicationCall, nullptr, nullptr, {}};
const GDBusInterfaceVTable kDocumentVTable = {OnDocumentCall, nullptr, nullptr, {}};

const GDBusInterfaceVTable* DispatchDocument(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
                                             const gchar* node, gpointer* callData, gpointer data) {
  if (!node || !interfaceName || std::string(interfaceName) != CAutomationServer::kDocumentInterface) return nullptr;
  *callData = data;
  return &kDocumentVTable;
}

const GDBusSubtreeVTable kDocumentsVTable = {EnumerateDocuments, IntrospectDocument, DispatchDocument, {}};

}  // namespace

CAutomationServer::CAutomationServer(IAutomationHost& host) : m_state(std::make_unique<State>(host)) {}

CAutomationServer::~CAutomationServer() = default;

CAutomationServer::StartResult CAutomationServer::Start() {
  State& state = *m_state;
  state.connection = ConnectSessionBus();
  if (!state.connection) return StartResult::NoSessionBus;
  GError* error = nullptr;
  state.introspection.reset(g_dbus_node_info_new_for_xml(kPlannerBusXml, &error));
  GErrorPtr parseError(error);
  if (!state.introspection) return StartResult::NoSessionBus;

  GDBusConnection* bus = state.connection.get();
  state.applicationId = g_dbus_connection_register_object(bus, kApplicationPath, state.Interface(kApplicationInterface),
                                                          &kApplicationVTable, &state, nullptr, nullptr);
  state.documentsId = g_dbus_connection_register_subtree(bus, kDocumentsPath, &kDocumentsVTable,
                                                         G_DBUS_SUBTREE_FLAGS_NONE, &state, nullptr, nullptr);
  // Objects first, then the name: a caller the bus started us for finds
  // them as soon as the name is ours.
  GVariantPtr reply(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", kBusName, kNameFlagDoNotQueue),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error));
  GErrorPtr requestError(error);
  guint32 answer = 0;
  if (reply) g_variant_get(reply.get(), "(u)", &answer);
  if (answer == kNamePrimaryOwner) return StartResult::Serving;
  IAutomationHost& host = state.host;
  m_state.reset();  // unexports everything
  m_state = std::make_unique<State>(host);
  return StartResult::NameTaken;
}

std::string CAutomationServer::DocumentPath(CKelShellDoc& document) { return m_state->PathOf(document); }

namespace kel {

std::optional<int> HandOverToRunningCopy(const std::vector<std::string>& files) {
  if (files.empty()) return std::nullopt;
  GObjectPtr<GDBusConnection> bus = ConnectSessionBus();
  if (!bus) return std::nullopt;
  GError* error = nullptr;
  GVariantPtr owned(g_dbus_connection_call_sync(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", CAutomationServer::kBusName),
                                                G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error));
  GErrorPtr ownerError(error);
  gboolean hasOwner = FALSE;
  if (owned) g_variant_get(owned.get(), "(b)", &hasOwner);
  if (!hasOwner) return std::nullopt;
  int status = 0;
  for (const std::string& file : files) {
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    error = nullptr;
    GVariantPtr reply(g_dbus_connection_call_sync(bus.get(), CAutomationServer::kBusName,
                                                  CAutomationServer::kApplicationPath,
                                                  CAutomationServer::kApplicationInterface, "OpenDocument",
                                                  g_variant_new("(s)", path.c_str()), G_VARIANT_TYPE("(o)"),
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, kHandOverTimeoutMs, nullptr, &error));
    GErrorPtr callError(error);
    if (!reply) {
      std::cerr << "quv: the running copy of the program could not open " << file << ": "
                << (callError ? callError->message : "no answer") << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace kel
