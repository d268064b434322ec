#pragma once

#include <QString>

namespace quillon {

// One entry of a tile list. Views decide from these four texts alone what a tile stands for.
struct Tile {
    QString caption;
    QString detailCaption;
    QString notes;
    QString badge;

    bool operator==(const Tile&) const = default;
};

}  // namespace quillon
