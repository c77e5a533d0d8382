// The GUI toolkit below the GUI layer: wrong; the document is fine.
#pragma once
#include <wx/string.h>
#include "document/Doc.h"
