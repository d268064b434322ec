#pragma once

#include <Qt>

// What a history tree item carries beside its label text and picture.
namespace quillon::history {

enum Role {
    TagStringRole = Qt::UserRole,  // date node: the day (8 characters); page node: the address
    StyleNameRole,                 // page node: the page name
    TagRole,                       // page node: the record ID
};

}  // namespace quillon::history
