// The steps of context help (What's This) as a plain state machine: what
// each input does to the mode, whether the input is kept from the windows,
// and whether it asks for help.  CContextHelp maps wx events onto it.
#pragma once

namespace kel {

enum class HelpMode {
  Off,              // not in context help
  Active,           // the pointer is a question mark, waiting for a target
  AwaitingRelease,  // the button went down on a target; its release asks for help
};

enum class HelpInput {
  LeftDown,         // the left button pressed over a window of the frame
  OtherButtonDown,  // the right, middle or an extra button pressed
  LeftUp,
  OtherMouse,       // motion, wheel, other releases, double clicks, enter, leave
  Escape,           // Escape pressed
  OtherKey,         // any other key
  Command,          // a menu item or toolbar button of the program chosen
  Deactivate,       // the frame lost the activation
};

enum class HelpAction {
  None,
  RequestHelp,  // send the clicked window its help request (at the release)
  ShowPrompt,   // show the command's prompt instead of running it
};

struct HelpStep {
  HelpMode next;
  bool eat;  // the windows do not see the input
  HelpAction action;
};

HelpStep NextHelpStep(HelpMode mode, HelpInput input);

}  // namespace kel
