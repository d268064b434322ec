/*
 * Runs scriptScheme over a table of stored addresses, each paired with the scheme it must report.
 * Results are compared as std::string so that a failure prints readable text, followed by the
 * stored address.
 */
#include <gtest/gtest.h>

#include "platform/web/address_rules.h"

namespace address = quillon::address;

namespace {

struct Case {
    QString stored;
    QString scheme;  // empty: the address may open
};

TEST(StoredAddressRule, ScriptSchemesAreFoundAsABrowserReadsThem) {
    // Some inputs must still report the scheme: changes of case, leading spaces or control
    // characters, a no-break space, a byte order mark with a zero-width space, and tabs or line
    // breaks inside the name. The same words report nothing when they follow another scheme, sit
    // in a host name, or carry extra letters.
    const Case cases[] = {
        {"javascript:alert(1)", "javascript"},
        {"JavaScript:alert(1)", "javascript"},
        {"JAVASCRIPT:", "javascript"},
        {" javascript:alert(1)", "javascript"},
        {QString("\t\n\x01\x1f javascript:alert(1)"), "javascript"},
        {"java\tscr\nip\rt:alert(1)", "javascript"},
        {QString(QChar(0x00a0)) + "javascript:alert(1)", "javascript"},
        {QString(QChar(0xfeff)) + QChar(0x200b) + "javascript:alert(1)", "javascript"},
        {"data:text/html,<script>alert(1)</script>", "data"},
        {"DaTa:,x", "data"},
        {" data:text/html;base64,PHNjcmlwdD4=", "data"},
        {"http://example.org/javascript:alert(1)", ""},
        {"https://example.org/?data:x", ""},
        {"ftp://127.0.0.1/file", ""},
        {"example.org", ""},
        {"127.0.0.1:8080/a", ""},
        {"javascript", ""},
        {"javascript.org/page", ""},
        {"data.example.org:81", ""},
        {"xjavascript:alert(1)", ""},
        {"javascripts:alert(1)", ""},
        {"File:/tmp/a.htm", ""},
        {"file:///tmp/a.htm", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(address::scriptScheme(c.stored).toStdString(), c.scheme.toStdString())
            << c.stored.toStdString();
    }
}

}  // namespace
