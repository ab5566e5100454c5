// A readable listing of a loaded image set for authors: its atlases, its
// origin images and every pattern with where it was packed.
#pragma once

#include <string>

class GxNcCrammedImageSet;

// UTF-8 text, one line per atlas, origin image and pattern.
std::string GxNcListImageSet(const GxNcCrammedImageSet& set);
