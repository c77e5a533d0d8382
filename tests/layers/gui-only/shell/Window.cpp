// Its own header carries the GUI code: fine.
#include "shell/Window.h"
