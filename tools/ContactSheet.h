// One picture of all pages of a text: a grid of reduced pages, each numbered below.
#pragma once

#include <vector>

#include "tools/ImageWriter.h"

namespace qeltool {

// The pages (all the same size) in a grid of at most `columns` columns, each reduced to at
// most maxCellWidth pixels wide, numbered from 1.
RgbImage makeContactSheet(const std::vector<RgbImage>& pages, int columns = 4,
                          int maxCellWidth = 200);

}  // namespace qeltool
