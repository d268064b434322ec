#pragma once

namespace quillon {

// How many tiles fit along a side of the given length: 2 below 300, one more per hundred
// up to 6 below 700, 7 below 1000. From 1000 on the current number stays.
int tilesAlong(double length, int current);

}  // namespace quillon
