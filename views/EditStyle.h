// Edit styles of the program's in-place editors (fields and datasheet cells).
#pragma once

enum : long { KES_READONLY = 0x1, KES_UPPERCASE = 0x2, KES_MULTILINE = 0x4, KES_RIGHT = 0x8 };
