// The floor of the start-up benchmark: a wxWidgets program that shows one
// empty frame of the main frame's default size and nothing else.
#include <wx/wx.h>

namespace {

class CBareFrameApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame", wxDefaultPosition, wxSize(900, 650));
    frame->Show();  // the frame owns itself; wx deletes it when closed
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(CBareFrameApp);
