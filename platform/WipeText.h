// Overwriting secrets (the document password) before their memory is given
// back, so that a freed buffer or a later dump does not show them.
#pragma once
#include <string>
#include <vector>

#include "platform/KelTypes.h"

namespace kel {

// Overwrites every byte of the string's buffer (its whole capacity) with
// zero in a way the optimiser keeps, then empties it.
void WipeText(std::string& text);
// The same for a byte buffer: its whole capacity, then it is emptied.
void WipeBytes(std::vector<BYTE>& bytes);
void WipeMemory(void* data, std::size_t size);

}  // namespace kel
