// Variable sets and the parameter lookup of subroutine calls.
#include "report/CReportVariables.h"

CVariable* CVariableSet::Add(const std::string& name, CVariable::Type type) {
  auto [it, added] = m_variables.try_emplace(name);
  if (!added) return nullptr;
  it->second = std::make_unique<CVariable>(name, type);
  return it->second.get();
}

CVariable* CVariableSet::Find(const std::string& name) const {
  auto it = m_variables.find(name);
  return it == m_variables.end() ? nullptr : it->second.get();
}

bool CVariableSet::Remove(const CVariable* variable) {
  if (!variable) return false;
  auto it = m_variables.find(variable->GetName());
  if (it == m_variables.end() || it->second.get() != variable) return false;
  m_variables.erase(it);
  return true;
}

const std::string* CSubroutine::LookupParameter(const std::string& name) const {
  if (!m_context) return nullptr;
  for (std::size_t i = 0; i < m_parameters.size() && i < m_context->arguments.size(); ++i)
    if (m_parameters[i] == name) return &m_context->arguments[i];
  return nullptr;
}
