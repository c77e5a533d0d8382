// The GUI reaches everything: fine.
#pragma once
#include <wx/frame.h>
#include "datasheet/Grid.h"
#include "views/View.h"
