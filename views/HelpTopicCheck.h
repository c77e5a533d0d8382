// The check of every help topic: each topic's script (its template's script
// and the global include) is compiled, not run; a topic that does not
// compile is handed to the caller (the script dialog), which says whether
// the check goes on.
#pragma once
#include <functional>
#include <string>

#include "views/CScriptHost.h"

class CHyperText;
class CKelDoc32;

struct HelpTopicProblem {
  std::string topicName;
  std::string topicText;
  std::string script;
  std::string globalInclude;
  ScriptError error;
};

struct HelpTopicCheckResult {
  int checked = 0;       // topics compiled
  int failed = 0;        // topics that did not compile
  bool stopped = false;  // the caller stopped the check at a problem
};

// The text of the topic "globalInclude", or empty when it does not load.
std::string LoadGlobalInclude(CHyperText& help);

// Walks every name of the open database's index.  Names without a topic are
// passed over (they hold nothing to check).  showError sees each syntax
// error as the script site reports it; onProblem answers true to go on.
HelpTopicCheckResult CheckHelpTopics(CHyperText& help, CKelDoc32& document,
                                     const std::function<void(const ScriptError&)>& showError,
                                     const std::function<bool(const HelpTopicProblem&)>& onProblem);
