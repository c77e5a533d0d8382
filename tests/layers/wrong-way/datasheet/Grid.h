// A spaced directive reaching up to the views: wrong.
#pragma once
  #  include "views/View.h"
