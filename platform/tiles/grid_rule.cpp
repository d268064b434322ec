#include "platform/tiles/grid_rule.h"

namespace quillon {

int tilesAlong(double length, int current) {
    struct Step {
        double below;
        int tiles;
    };
    // Tested from the widest; a later step that holds overrides an earlier one.
    static constexpr Step steps[] = {{1000, 7}, {700, 6}, {600, 5}, {500, 4}, {400, 3}, {300, 2}};
    int tiles = current;
    for (const Step& step : steps) {
        if (length < step.below) tiles = step.tiles;
    }
    return tiles;
}

}  // namespace quillon
