// Compiling every topic of the help database, one fresh engine per topic.
#include "views/HelpTopicCheck.h"

#include "views/CHelpScriptRunner.h"
#include "views/CHyperText.h"
#include "views/HelpScript.h"

// Compiles the index topics one after another and counts the outcomes. The loads go through the
// one help object, so the include text is copied out first, and each topic's name and text before
// the next load. The first failure that onProblem does not wave through ends the walk.
std::string LoadGlobalInclude(CHyperText& help) {
  return help.LoadTopic("globalInclude") ? help.GetRawText() : std::string();
}

HelpTopicCheckResult CheckHelpTopics(CHyperText& help, CKelDoc32& document,
                                     const std::function<void(const ScriptError&)>& showError,
                                     const std::function<bool(const HelpTopicProblem&)>& onProblem) {
  HelpTopicCheckResult result;
  const std::string globalInclude = LoadGlobalInclude(help);
  const int count = help.GetIndexNameCount();
  for (int n = 0; n < count; ++n) {
    if (!help.LoadTopicByIndex(n)) continue;
    HelpTopicProblem problem;
    problem.topicName = help.GetTopicName();
    problem.topicText = help.GetRawText();
    problem.script = kel::HelpTopicScript(problem.topicName, problem.topicText, globalInclude);
    CHelpScriptRunner runner(document);
    // Set before Compile, so that the handler is in place when syntax errors arise.
    if (showError) runner.SetErrorHandler(showError);
    if (runner.Compile(problem.script)) {
      ++result.checked;
      continue;
    }
    ++result.failed;
    problem.globalInclude = globalInclude;
    if (runner.GetLastError()) problem.error = *runner.GetLastError();
    // Without a callback the first failure ends the check, already counted in failed.
    if (!onProblem || !onProblem(problem)) {
      result.stopped = true;
      return result;
    }
  }
  return result;
}
