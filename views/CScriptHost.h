// The script host: runs one script text in a fresh Duktape engine with named
// items (the objects a script may use: "Document", "Response", "AdviceView"),
// each an IKelDispatch whose methods the script calls by name in any case.
// The run is synchronous, limited in time and memory, and its errors become
// one ScriptError ("%s: %s at line %d"; the engine gives no column).  The
// time limit holds inside one built-in call too: the engine (cmake/
// KelDuktape.cmake) refuses array-likes longer than 2^20 to the built-ins
// that loop over them and checks the time in the regular-expression matcher,
// and shortly past the deadline the allocator refuses memory.  Each item's
// BeginRun and EndRun bracket the run, also one that fails or throws: while
// it runs, navigation that a Document item is asked for waits; it happens
// when the run has ended.  Text crosses between kelcore's cp1252 and the
// engine's UTF-8 only in this host's two conversion functions.
//
// Differences from the JScript engine the scripts were written for: every
// number is a double (whole numbers too, so SetValue stores them); an
// automation date arrives as a Date object at local midnight plus the time
// of day, and a Date passed in goes out as an automation date
// (Date.prototype.getVarDate returns the Date itself for old scripts).
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IKelDispatch;

struct ScriptError {
  std::string source;       // "Script compilation error" or "Script runtime error"
  std::string description;  // the engine's error text
  int line = 0;             // 1-based; 0 when unknown
};

class CScriptHost {
 public:
  struct Limits {
    std::chrono::milliseconds timeout{10000};
    std::size_t memoryBytes = std::size_t{64} << 20;
  };

  CScriptHost() = default;
  explicit CScriptHost(Limits limits) : m_limits(limits) {}

  // The object answers to the name in scripts; it must outlive Run.
  void AddNamedItem(const std::string& name, IKelDispatch& object);
  // Errors go here too, as they happen (the message box of the shell).
  void SetErrorHandler(std::function<void(const ScriptError&)> handler) { m_onError = std::move(handler); }

  // Parses and runs the cp1252 script text to its end: true when it ran
  // without an error.  An engine that cannot be made leaves no effect.
  bool Run(std::string_view script);
  // Parses the script without starting it: true when it compiles.  The
  // help topics' check uses it; errors are reported as Run reports them.
  bool Compile(std::string_view script);
  const std::optional<ScriptError>& GetLastError() const { return m_error; }
  bool TimedOut() const { return m_timedOut; }

  // "source: description at line N".
  static std::string FormatError(const ScriptError& error);

  // The one crossing of text between kelcore and the engine.
  static std::string ToEngine(std::string_view cp1252);
  static std::string FromEngine(std::string_view utf8);

  struct Item {
    std::string name;
    IKelDispatch* object;
  };

 private:
  bool Execute(std::string_view script, bool compileOnly);
  Limits m_limits;
  std::vector<Item> m_items;
  std::function<void(const ScriptError&)> m_onError;
  std::optional<ScriptError> m_error;
  bool m_timedOut = false;
};
