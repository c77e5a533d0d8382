// The floor of the start-up benchmark: a wxWidgets program that shows one
// empty frame of the main frame's default size and nothing else.  With
// "--text" the frame also has a menu bar of seven titles and one label: the
// least a window with text costs (the font configuration and the measuring
// of text the empty frame never needs).
#include <wx/wx.h>

namespace {

class CBareFrameApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame", wxDefaultPosition, wxSize(900, 650));
    if (argc > 1 && argv[1] == "--text") {
      auto* bar = new wxMenuBar;
      for (const char* title : {"&File", "&Edit", "&View", "&Report", "&Tools", "&Window", "&Help"})
        bar->Append(new wxMenu, title);
      frame->SetMenuBar(bar);
      new wxStaticText(frame, wxID_ANY, "For Help, press F1");
    }
    frame->Show();  // the frame owns itself; wx deletes it when closed
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(CBareFrameApp);
