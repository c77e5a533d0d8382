// A known wrong-way include is let through, and only that one.
#include "shell/core/CChoiceTable.h"
#include "shell/core/View.h"
