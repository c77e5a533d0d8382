// Variables, subroutines and packages of the report language.  A variable
// set owns its variables; a subroutine call owns its context (local
// variables and the argument texts).  A subroutine or package body is a
// reading position that keeps its text alive, so a definition made inside
// an EXECUTE block stays valid after the block is gone.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "report/ReportPosition.h"

class CVariable {
 public:
  enum Type { NUMBER = 0, STRING = 1 };
  CVariable(std::string name, Type type) : m_name(std::move(name)), m_type(type) {}

  const std::string& GetName() const { return m_name; }
  Type GetType() const { return m_type; }
  bool IsNumber() const { return m_type == NUMBER; }

  double number = 0;
  std::string text;
  // The text holds characters that came from the client document: an
  // EXECUTE block receives it quoted, never as code.
  bool fromDocument = false;

 private:
  std::string m_name;
  Type m_type;
};

class CVariableSet {
 public:
  // Null when the name exists already.
  CVariable* Add(const std::string& name, CVariable::Type type);
  CVariable* Find(const std::string& name) const;
  bool Remove(const CVariable* variable);
  std::size_t Size() const { return m_variables.size(); }

 private:
  std::map<std::string, std::unique_ptr<CVariable>> m_variables;
};

struct CSubroutineContext {
  CVariableSet locals;
  std::vector<std::string> arguments;
};

class CSubroutine {
 public:
  CSubroutine(std::string name, std::vector<std::string> parameters, ReportPosition body, bool replacement)
      : m_name(std::move(name)), m_parameters(std::move(parameters)), m_body(std::move(body)), m_replacement(replacement) {}

  const std::string& GetName() const { return m_name; }
  const std::vector<std::string>& GetParameters() const { return m_parameters; }
  const ReportPosition& GetBody() const { return m_body; }
  bool IsReplacement() const { return m_replacement; }

  CSubroutineContext* GetContext() const { return m_context; }
  // Installs context for a call and gives the one it replaces (recursion).
  CSubroutineContext* SwapContext(CSubroutineContext* context) {
    CSubroutineContext* previous = m_context;
    m_context = context;
    return previous;
  }
  // The argument text of a parameter of the running call, or null.
  const std::string* LookupParameter(const std::string& name) const;

 private:
  std::string m_name;
  std::vector<std::string> m_parameters;
  ReportPosition m_body;
  bool m_replacement;
  CSubroutineContext* m_context = nullptr;
};

class CPackage {
 public:
  CPackage(std::string name, ReportPosition body, bool replacement)
      : m_name(std::move(name)), m_body(std::move(body)), m_replacement(replacement) {}
  const std::string& GetName() const { return m_name; }
  const ReportPosition& GetBody() const { return m_body; }
  bool IsReplacement() const { return m_replacement; }

 private:
  std::string m_name;
  ReportPosition m_body;
  bool m_replacement;
};
