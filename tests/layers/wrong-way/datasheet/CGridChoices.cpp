// Its own layer is fine; reaching up to the views is not.
#include "document/CChoiceTable.h"
#include "views/View.h"
