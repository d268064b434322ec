#pragma once

// Field positions of Toolbar.cds: one row per site of the site toolbar.
namespace quillon::toolbar {

enum Field { ID = 0, URLName = 1, URL = 2, DateCreated = 3 };

}  // namespace quillon::toolbar
