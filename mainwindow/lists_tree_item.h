#pragma once

#include <Qt>

// What a lists tree item carries beside its label text and picture.
namespace quillon::liststree {

enum Role {
    TagStringRole = Qt::UserRole,  // list node: the list's name as stored; URL node: the address
    StyleNameRole,                 // URL node: the list name the address row carries
    TagRole,                       // the record ID
};

}  // namespace quillon::liststree
