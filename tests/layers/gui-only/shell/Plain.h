// No GUI code in a GUI-only folder: wrong.
#pragma once
#include <string>
