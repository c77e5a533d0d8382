// Views reaching up to the GUI and into a folder without a layer: wrong twice.
#pragma once
#include "shell/Frame.h"
#include "extra/Thing.h"
