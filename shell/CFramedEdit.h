// The cell editor of form fields: a CGridCell created with its frame style.
#pragma once
#include "shell/widgets/CGridCell.h"

class CFramedEdit : public CGridCell {
 public:
  bool Create(long editStyle, const wxRect& rect, wxWindow* parentView, wxWindowID id, int frameStyle);
};
