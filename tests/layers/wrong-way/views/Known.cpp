// A known wrong-way include is let through, and only that one.
#include "report/Service.h"
