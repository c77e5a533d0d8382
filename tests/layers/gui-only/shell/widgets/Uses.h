// Another GUI-only header: fine.
#pragma once
#include "shell/Window.h"
