// Low layer reaching up: wrong.
#pragma once
#include "document/Doc.h"
