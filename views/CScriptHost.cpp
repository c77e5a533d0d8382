// The script host over Duktape.  Duktape reports errors by longjmp: every
// engine call that may throw runs inside a protected call, and the native
// functions the engine calls keep no C++ object with a destructor on their
// own frames (the per-run state lives in CScriptRun, on the heap's user
// data), so an unwinding engine never skips a destructor.  C++ exceptions
// from the items are caught before control goes back to the engine.
#include "views/CScriptHost.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <time.h>

#include "document/CDate.h"
#include "document/IKelDispatch.h"
#include "duktape.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

constexpr int kMethodsPerItem = 64;  // item and method share a function's 16-bit magic
constexpr double kMsPerDay = 86400000.0;
constexpr long long kAllocationGraceNs = 200'000'000;
constexpr double kEpochAutomationDate = 25569;  // 1970-01-01 as an automation date
constexpr const char* kStashDate = "Date";
constexpr const char* kStashGetTime = "getTime";
constexpr const char* kStashTimezone = "getTimezoneOffset";

// Everything one run needs, reachable from the engine's callbacks.
struct CScriptRun {
  const std::vector<CScriptHost::Item>* items = nullptr;
  long long deadlineNs = 0;  // on the coarse monotonic clock
  bool timedOut = false;
  bool stuck = false;  // a built-in call ran on past the deadline
  std::size_t used = 0;
  std::size_t limit = 0;

  std::string source;  // UTF-8 script text
  std::vector<CKelVariant> args;
  CKelVariant result;
  std::string engineText;  // a text on its way into the engine
  bool failed = false;
  bool compileOnly = false;  // parse the script, do not start it
  ScriptError error;
};

// Runs C++ work that may throw (allocations) inside an engine callback:
// false instead of an exception, which must not reach the engine.
template <class F>
bool Guarded(F&& work) {
  try {
    work();
    return true;
  } catch (...) {
    return false;
  }
}

// The monotonic clock at its coarse resolution (a few milliseconds): cheap
// enough to read every few hundred instructions.
long long CoarseNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Past the deadline from now on (the engine's check).
bool PastDeadline(CScriptRun& run) {
  if (!run.timedOut && CoarseNowNs() >= run.deadlineNs) run.timedOut = true;
  return run.timedOut;
}

// Past the deadline by so much that the engine's own check has not ended
// the run: a built-in call is running on (the allocator's check).
bool StuckPastDeadline(CScriptRun& run) {
  if (!run.stuck && CoarseNowNs() >= run.deadlineNs + kAllocationGraceNs) run.stuck = run.timedOut = true;
  return run.stuck;
}

// --- memory: a size header in front of every block, counted against the limit ---
// Shortly past the deadline nothing more is given: a built-in that allocates
// as it goes (a sort, a join, a replace) fails inside its one long call,
// where the instruction check cannot stop it.  Not at the deadline itself:
// every refusal costs the engine a few collections, which would slow a
// script that catches the time-out error and runs on until it is stopped.

struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};

void* Allocate(void* udata, duk_size_t size) {
  auto& run = *static_cast<CScriptRun*>(udata);
  if (size > run.limit - run.used || StuckPastDeadline(run)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!header) return nullptr;
  header->size = size;
  run.used += size;
  return header + 1;
}

void Free(void* udata, void* pointer) {
  if (!pointer) return;
  auto& run = *static_cast<CScriptRun*>(udata);
  BlockHeader* header = static_cast<BlockHeader*>(pointer) - 1;
  run.used -= header->size;
  std::free(header);
}

void* Reallocate(void* udata, void* pointer, duk_size_t size) {
  if (!pointer) return Allocate(udata, size);
  if (size == 0) {
    Free(udata, pointer);
    return nullptr;
  }
  auto& run = *static_cast<CScriptRun*>(udata);
  BlockHeader* header = static_cast<BlockHeader*>(pointer) - 1;
  const std::size_t old = header->size;
  if (size > old && (size - old > run.limit - run.used || StuckPastDeadline(run))) return nullptr;
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (!moved) return nullptr;
  moved->size = size;
  run.used = run.used - old + size;
  return moved + 1;
}

// Only reached for an error outside every protected call: a fault of ours.
void Fatal(void*, const char* message) {
  std::fprintf(stderr, "script engine: fatal error: %s\n", message ? message : "");
  std::abort();
}

CScriptRun& RunOf(duk_context* ctx) {
  duk_memory_functions functions;
  duk_get_memory_functions(ctx, &functions);
  return *static_cast<CScriptRun*>(functions.udata);
}

// --- values between the engine and the dispatch interface ---

// Pushes the stashed built-in (the script may replace the global ones).
void PushStashed(duk_context* ctx, const char* key) {
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, key);
  duk_remove(ctx, -2);
}

// Reads argument index into run.args; false when its kind has no variant.
bool ReadArgument(duk_context* ctx, duk_idx_t index, CScriptRun& run) {
  switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_UNDEFINED: return Guarded([&] { run.args.push_back(CKelVariant::Empty()); });
    case DUK_TYPE_NULL: return Guarded([&] { run.args.push_back(CKelVariant::Null()); });
    case DUK_TYPE_BOOLEAN: {
      const bool value = duk_get_boolean(ctx, index) != 0;
      return Guarded([&] { run.args.push_back(CKelVariant::Bool(value)); });
    }
    case DUK_TYPE_NUMBER: {
      const double value = duk_get_number(ctx, index);
      return Guarded([&] { run.args.push_back(CKelVariant::Number(value)); });
    }
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* text = duk_get_lstring(ctx, index, &length);
      return Guarded([&] { run.args.push_back(CKelVariant::Text(CScriptHost::FromEngine({text, length}))); });
    }
    case DUK_TYPE_OBJECT: break;
    default: return false;
  }
  PushStashed(ctx, kStashDate);
  const bool isDate = duk_instanceof(ctx, index, -1) != 0;
  duk_pop(ctx);
  if (!isDate) return false;
  // Local calendar time, as the automation date means it.
  PushStashed(ctx, kStashGetTime);
  duk_dup(ctx, index);
  duk_call_method(ctx, 0);
  const double ms = duk_get_number(ctx, -1);
  duk_pop(ctx);
  PushStashed(ctx, kStashTimezone);
  duk_dup(ctx, index);
  duk_call_method(ctx, 0);
  const double minutesWest = duk_get_number(ctx, -1);
  duk_pop(ctx);
  if (!std::isfinite(ms) || !std::isfinite(minutesWest)) return false;
  const double date = (ms - minutesWest * 60000.0) / kMsPerDay + kEpochAutomationDate;
  return Guarded([&] { run.args.push_back(CKelVariant::Date(date)); });
}

void PushDate(duk_context* ctx, double automationDate) {
  PushStashed(ctx, kStashDate);
  const double days = std::floor(automationDate);
  const double dayNumber = days + kAutomationDateOrigin;
  if (!std::isfinite(days) || dayNumber < kFirstDayNumber || dayNumber > kLastDayNumber) {
    duk_push_nan(ctx);
    duk_new(ctx, 1);
    return;
  }
  int year = 0, month = 0, day = 0;
  YMDFromDayNumber(static_cast<int>(dayNumber), year, month, day);
  const double ms = std::round((automationDate - days) * kMsPerDay);
  duk_push_int(ctx, year);
  duk_push_int(ctx, month - 1);
  duk_push_int(ctx, day);
  duk_push_int(ctx, 0);
  duk_push_int(ctx, 0);
  duk_push_int(ctx, 0);
  duk_push_number(ctx, ms);
  duk_new(ctx, 7);
}

void PushResult(duk_context* ctx, CScriptRun& run) {
  switch (run.result.type) {
    case CKelVariant::Type::Empty: duk_push_undefined(ctx); return;
    case CKelVariant::Type::Null: duk_push_null(ctx); return;
    case CKelVariant::Type::Number: duk_push_number(ctx, run.result.number); return;
    case CKelVariant::Type::Bool: duk_push_boolean(ctx, run.result.number != 0); return;
    case CKelVariant::Type::Date: PushDate(ctx, run.result.number); return;
    case CKelVariant::Type::Text:
      if (!Guarded([&] { run.engineText = CScriptHost::ToEngine(run.result.text); })) run.engineText.clear();
      duk_push_lstring(ctx, run.engineText.data(), run.engineText.size());
      return;
  }
  duk_push_undefined(ctx);
}

[[noreturn]] void ThrowEngineText(duk_context* ctx, duk_errcode_t code, CScriptRun& run) {
  // Blamed on the calling script line, not on this file.
  duk_push_error_object_raw(ctx, code, nullptr, 0, "%s", run.engineText.c_str());
  (void)duk_throw(ctx);
  std::abort();  // duk_throw does not return
}

// A method of a named item: magic = item * 64 + method.
duk_ret_t CallItemMethod(duk_context* ctx) {
  CScriptRun& run = RunOf(ctx);
  const int magic = duk_get_current_magic(ctx);
  IKelDispatch* object = (*run.items)[static_cast<std::size_t>(magic / kMethodsPerItem)].object;
  const int method = magic % kMethodsPerItem;
  run.args.clear();
  const duk_idx_t count = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < count; ++i) {
    if (ReadArgument(ctx, i, run)) continue;
    if (!Guarded([&] { run.engineText = "Type mismatch in argument " + std::to_string(i + 1); }))
      run.engineText.clear();
    ThrowEngineText(ctx, DUK_ERR_TYPE_ERROR, run);
  }
  bool failed = false;
  try {
    run.result = object->Invoke(method, run.args);
  } catch (const std::exception& e) {
    failed = true;
    if (!Guarded([&] { run.engineText = CScriptHost::ToEngine(e.what()); })) run.engineText.clear();
  } catch (...) {
    failed = true;
    run.engineText.clear();
  }
  if (failed) ThrowEngineText(ctx, DUK_ERR_ERROR, run);
  PushResult(ctx, run);
  return 1;
}

// The proxy's get trap (target, key, receiver): a function for each method
// name in any case, made once per canonical name; undefined otherwise.
duk_ret_t GetItemProperty(duk_context* ctx) {
  CScriptRun& run = RunOf(ctx);
  const int item = duk_get_current_magic(ctx);
  if (!duk_is_string(ctx, 1)) return 0;
  IKelDispatch* object = (*run.items)[static_cast<std::size_t>(item)].object;
  duk_size_t length = 0;
  const char* key = duk_get_lstring(ctx, 1, &length);
  const int method = object->FindMethod(std::string_view(key, length));
  if (method < 0 || method >= kMethodsPerItem) return 0;
  const std::string_view name = object->GetMethods()[static_cast<std::size_t>(method)].name;
  if (!Guarded([&] { run.engineText.assign(name); })) return 0;
  if (duk_get_prop_lstring(ctx, 0, run.engineText.data(), run.engineText.size())) return 1;
  duk_pop(ctx);
  duk_push_c_function(ctx, CallItemMethod, DUK_VARARGS);
  duk_set_magic(ctx, -1, item * kMethodsPerItem + method);
  duk_dup_top(ctx);
  duk_put_prop_lstring(ctx, 0, run.engineText.data(), run.engineText.size());
  return 1;
}

duk_ret_t ReturnThis(duk_context* ctx) {
  duk_push_this(ctx);
  return 1;
}

// Stashes the Date built-ins, adds getVarDate, and makes the named items.
duk_ret_t SetUpGlobals(duk_context* ctx, void* udata) {
  auto& run = *static_cast<CScriptRun*>(udata);
  duk_push_global_stash(ctx);
  duk_get_global_string(ctx, "Date");
  duk_get_prop_string(ctx, -1, "prototype");
  duk_get_prop_string(ctx, -1, "getTime");
  duk_put_prop_string(ctx, -4, kStashGetTime);
  duk_get_prop_string(ctx, -1, "getTimezoneOffset");
  duk_put_prop_string(ctx, -4, kStashTimezone);
  duk_push_c_function(ctx, ReturnThis, 0);
  duk_put_prop_string(ctx, -2, "getVarDate");
  duk_pop(ctx);
  duk_put_prop_string(ctx, -2, kStashDate);
  duk_pop(ctx);

  for (std::size_t i = 0; i < run.items->size(); ++i) {
    duk_get_global_string(ctx, "Proxy");
    duk_push_object(ctx);  // target: the cache of method functions
    duk_push_object(ctx);  // handler
    duk_push_c_function(ctx, GetItemProperty, 3);
    duk_set_magic(ctx, -1, static_cast<duk_int_t>(i));
    duk_put_prop_string(ctx, -2, "get");
    duk_new(ctx, 2);
    if (!Guarded([&] { run.engineText = CScriptHost::ToEngine((*run.items)[i].name); })) run.engineText.clear();
    duk_put_global_lstring(ctx, run.engineText.data(), run.engineText.size());
  }
  return 0;
}

// The error at the top of the stack into run.error (inside a protected
// call: a thrown value's getters are script code and may throw themselves).
duk_ret_t ReadError(duk_context* ctx, void* udata) {
  auto& run = *static_cast<CScriptRun*>(udata);
  duk_size_t length = 0;
  duk_dup_top(ctx);  // the text replaces the copy, not the error
  const char* text = duk_safe_to_lstring(ctx, -1, &length);
  Guarded([&] { run.error.description = CScriptHost::FromEngine({text, length}); });
  duk_pop(ctx);
  if (duk_is_error(ctx, -1)) {
    duk_get_prop_string(ctx, -1, "lineNumber");
    if (duk_is_number(ctx, -1)) run.error.line = static_cast<int>(duk_get_number(ctx, -1));
    duk_pop(ctx);
  }
  return 0;
}

void CaptureError(duk_context* ctx, CScriptRun& run, const char* source) {
  run.failed = true;
  Guarded([&] { run.error = ScriptError{source, "", 0}; });
  duk_safe_call(ctx, ReadError, &run, 1, 0);
}

// The items' run hooks: every item that began is ended, also when something
// between throws.  End lets a failing EndRun through; the destructor, then
// under way for an exception already, ends the rest and keeps quiet.
class RunHooks {
 public:
  RunHooks() = default;
  RunHooks(const RunHooks&) = delete;
  RunHooks& operator=(const RunHooks&) = delete;
  ~RunHooks() {
    while (m_ended < m_begun.size()) Guarded([&] { m_begun[m_ended++]->EndRun(); });
  }

  void Begin(const std::vector<CScriptHost::Item>& items) {
    m_begun.reserve(items.size());
    for (const CScriptHost::Item& item : items) {
      item.object->BeginRun();
      m_begun.push_back(item.object);
    }
  }
  void End() {
    while (m_ended < m_begun.size()) m_begun[m_ended++]->EndRun();
  }

 private:
  std::vector<IKelDispatch*> m_begun;
  std::size_t m_ended = 0;
};

// The whole run: set-up, compilation, execution.
duk_ret_t RunProtected(duk_context* ctx, void* udata) {
  auto& run = *static_cast<CScriptRun*>(udata);
  if (duk_safe_call(ctx, SetUpGlobals, &run, 0, 1) != DUK_EXEC_SUCCESS) {
    CaptureError(ctx, run, "Script runtime error");
    return 0;
  }
  duk_pop(ctx);
  duk_push_string(ctx, "script");
  if (duk_pcompile_lstring_filename(ctx, 0, run.source.data(), run.source.size()) != 0) {
    CaptureError(ctx, run, "Script compilation error");
    return 0;
  }
  if (run.compileOnly) return 0;
  if (duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS) {
    CaptureError(ctx, run, "Script runtime error");
    return 0;
  }
  duk_pop(ctx);
  return 0;
}

}  // namespace

// The engine's time-out check, called every 128 instructions with
// the heap's user data; once past the deadline it keeps answering yes.
extern "C" int KelDuktapeTimedOut(void* udata) {
  auto* run = static_cast<CScriptRun*>(udata);
  return run && PastDeadline(*run) ? 1 : 0;
}

void CScriptHost::AddNamedItem(const std::string& name, IKelDispatch& object) { m_items.push_back({name, &object}); }

std::string CScriptHost::ToEngine(std::string_view cp1252) { return kel::Cp1252ToUtf8(cp1252); }

std::string CScriptHost::FromEngine(std::string_view utf8) { return kel::Utf8ToCp1252(utf8); }

std::string CScriptHost::FormatError(const ScriptError& error) {
  return error.source + ": " + error.description + " at line " + std::to_string(error.line);
}

bool CScriptHost::Run(std::string_view script) { return Execute(script, false); }

bool CScriptHost::Compile(std::string_view script) { return Execute(script, true); }

bool CScriptHost::Execute(std::string_view script, bool compileOnly) {
  m_error.reset();
  m_timedOut = false;
  if (m_items.size() * kMethodsPerItem > 32767) return false;

  CScriptRun run;
  run.items = &m_items;
  run.limit = m_limits.memoryBytes;
  run.source = ToEngine(script);
  run.compileOnly = compileOnly;
  run.deadlineNs =
      CoarseNowNs() + std::chrono::duration_cast<std::chrono::nanoseconds>(m_limits.timeout).count();

  // A document's navigation asked for by the script waits for the end of the run.
  RunHooks hooks;
  hooks.Begin(m_items);

  duk_context* ctx = duk_create_heap(Allocate, Reallocate, Free, &run, Fatal);
  if (ctx) {
    if (duk_safe_call(ctx, RunProtected, &run, 0, 1) != DUK_EXEC_SUCCESS && !run.failed) {
      run.failed = true;
      run.error = ScriptError{"Script runtime error", "the script engine ran out of memory", 0};
    }
    duk_destroy_heap(ctx);
  }
  m_timedOut = run.timedOut;
  if (ctx && run.failed) {
    if (run.timedOut)
      run.error.description = "the script ran longer than " + std::to_string(m_limits.timeout.count()) +
                              " ms and was stopped (" + run.error.description + ")";
    m_error = run.error;
  }
  hooks.End();
  if (m_error && m_onError) m_onError(*m_error);
  return ctx && !run.failed;
}
