// The toolkit itself: fine.
#pragma once
#include <wx/window.h>
