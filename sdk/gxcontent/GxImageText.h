// A readable listing of a compiled script image: labels, declarations,
// builtins and every script's lines with their tokens by type name.
#pragma once

#include <ostream>

class GxOvin;

void GxPrintImage(const GxOvin& ovin, std::ostream& out);
