#pragma once

// Positions of the fields of EMailCfg.cds, one row per mail account.
namespace quillon::accountfields {

enum : int {
    AccountName = 0,
    POPServer = 1,
    POPPort = 2,
    POPAccount = 3,
    POPPassword = 4,  // scrambled
    EMailAddress = 5,
    SMTPServer = 6,
    SMTPPort = 7,
    SMTPType = 8,  // "None" or "Simple Login"
    SMTPAccount = 9,
    SMTPPassword = 10,  // scrambled
    LastUpdated = 11,
};

}  // namespace quillon::accountfields
