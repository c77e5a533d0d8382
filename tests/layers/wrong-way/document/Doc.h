// Down to the platform and to its own layer: fine.
#pragma once
#include <string>
#include "platform/Low.h"
#include "calc/Ops.h"
#include "Sibling.h"
