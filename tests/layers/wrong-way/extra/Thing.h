// A folder the layers do not name: wrong.
#pragma once
