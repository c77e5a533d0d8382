// The program's icon at any size, drawn from its compiled-in picture.
#pragma once
#include <wx/bmpbndl.h>
#include <wx/icon.h>

namespace kel {
wxBitmapBundle ProgramIconBundle();
wxIcon ProgramIcon(int size);
}  // namespace kel
