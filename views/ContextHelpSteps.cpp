// Context help's state machine: one table per mode, one line per input.
#include "views/ContextHelpSteps.h"

namespace kel {

HelpStep NextHelpStep(HelpMode mode, HelpInput input) {
  using M = HelpMode;
  using I = HelpInput;
  using A = HelpAction;
  switch (mode) {
    case M::Off:
      return {M::Off, false, A::None};
    case M::Active:
      switch (input) {
        case I::LeftDown: return {M::AwaitingRelease, true, A::None};
        case I::OtherButtonDown: return {M::Off, true, A::None};  // another button cancels
        case I::LeftUp:
        case I::OtherMouse: return {M::Active, true, A::None};   // pointing shows nothing
        case I::Escape: return {M::Off, true, A::None};
        case I::OtherKey: return {M::Active, true, A::None};     // no key acts meanwhile
        case I::Command: return {M::Off, true, A::ShowPrompt};
        case I::Deactivate: return {M::Off, false, A::None};
      }
      break;
    case M::AwaitingRelease:
      switch (input) {
        // The click is whole: its window is the target.
        case I::LeftUp: return {M::Off, true, A::RequestHelp};
        case I::OtherMouse: return {M::AwaitingRelease, true, A::None};
        // A release that never came: the next press is the user's own.
        case I::LeftDown:
        case I::OtherButtonDown: return {M::Off, false, A::None};
        case I::Escape: return {M::Off, true, A::None};
        case I::OtherKey:
        case I::Command: return {M::AwaitingRelease, true, A::None};
        case I::Deactivate: return {M::Off, false, A::None};
      }
      break;
  }
  return {M::Off, false, A::None};
}

}  // namespace kel
