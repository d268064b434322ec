#pragma once

#include <QString>
#include <optional>

#include "tables/table.h"

// The mail accounts table EMailCfg.cds: opening it, the steps every append and post on it
// take, reading a row and the checks a value passes before it is stored.
//
// What a caller may rely on:
// - Every table object on EMailCfg.cds is opened with openAccountTable(); it is left in browse
//   state on its first row (key order "AccountName") or empty, whether the file existed or not.
// - A table object that appends or posts accounts has attachAccountSteps() applied once: every
//   appended row then starts with ports 110 and 25 and "Simple Login", and every post stamps
//   LastUpdated. Posting never touches the password fields: they hold what the writer put
//   there, always scrambled (scramblePassword, passwords/scrambling.h).
// - Ports are whole numbers from 1 to 65535; texts are stored whole, never cut.
// - All functions run on the UI thread and throw TableError as the table layer does.
namespace quillon::mail {

inline constexpr int kPlainPopPort = 110;
inline constexpr int kPlainSmtpPort = 25;
inline constexpr int kSecurePopPort = 995;   // implicit TLS
inline constexpr int kSecureSmtpPort = 465;  // implicit TLS
// The longest password an account stores: the width of its field.
inline constexpr int kMaxPasswordLength = 20;

// The login kinds of SMTPType, in the order of the setup dialog's list (index 0 and 1).
QString noLoginText();      // "None"
QString simpleLoginText();  // "Simple Login"

// (Re)opens the table on the file at `path`: closes it first when open (writing it by the
// close rule), creates it empty when the file is missing, else loads it; then sets the key
// order "AccountName" and moves to the first row. A file that cannot be read is reported once
// (reportTableError) and the table stays closed; returns false then.
bool openAccountTable(Table& table, const QString& path);

// Sets the table's new-row and before-post steps described above.
void attachAccountSteps(Table& table);
void setNewAccountDefaults(Table& table);
void stampLastUpdated(Table& table);

// One account as its row holds it (fields 0 to 10). A field without a value reads as empty
// text or as no port; passwords stay scrambled.
struct AccountRow {
    QString accountName;
    QString popServer;
    std::optional<int> popPort;
    QString popAccount;
    QString popPassword;
    QString emailAddress;
    QString smtpServer;
    std::optional<int> smtpPort;
    QString smtpType;
    QString smtpAccount;
    QString smtpPassword;
};
// The current row (or the pending one); all empty when the table has no row.
AccountRow readAccountRow(const Table& table);

// A port as typed: a whole number from 1 to 65535, blanks around it allowed.
std::optional<int> portFromText(const QString& text);

// Why a plain password cannot be stored whole: longer than kMaxPasswordLength, or holding a
// character outside printable ASCII, which the scrambling cannot carry.
enum class PasswordProblem { None, TooLong, Untranslatable };
PasswordProblem passwordProblem(const QString& plain);

}  // namespace quillon::mail
