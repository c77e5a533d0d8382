// The program's icon from its compiled-in SVG picture.
#include "shell/ProgramIcon.h"

extern const char* const kProgramIconSvg;

namespace kel {

wxBitmapBundle ProgramIconBundle() { return wxBitmapBundle::FromSVG(kProgramIconSvg, wxSize(32, 32)); }

wxIcon ProgramIcon(int size) { return ProgramIconBundle().GetIcon(wxSize(size, size)); }

}  // namespace kel
