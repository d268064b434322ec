#pragma once

// Positions of the fields of Passwords.cds.
namespace quillon::passwordfields {

enum : int { ID = 0, URLName = 1, URL = 2, UserID = 3, Password = 4, DateCreated = 5 };

}  // namespace quillon::passwordfields
