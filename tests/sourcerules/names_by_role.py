#!/usr/bin/env python3
"""Checks that the code names things by their role.

A designer's numbered name (Edit1, Label9, ClientDataSet6, TabItem3) says which control it was
dropped as, not what it does, and upper-case fields (STRTURL1, EMAIL_MODE) hide what they hold.
Such names may live on only as object names, inside string literals, where tools and tests look
controls up.

Standard library only. Exit status 0 when no source outside string literals uses such a name,
1 otherwise.
Usage: python3 names_by_role.py SOURCE-FOLDER
"""

import os
import re
import sys

CONTROLS = (
    "Edit|Label|ListBox|Memo|Panel|Timer|Image|TabItem|TabControl|Grid|StringGrid|Button|"
    "SpeedButton|ToolBar|TreeView|ListView|StatusBar|Splitter|WebBrowser|ClientDataSet|"
    "PopupMenu|MenuItem|ComboBox|CheckBox|GroupBox|RadioButton|Layout|Rectangle|TileList|"
    "TethMangr|TetheringAppProfile|Quillon|EMail|EMailSet|EMailAddr|AddFav|AddFolder|AddList|"
    "BookMarks|RunList|HTMLView|HelpWin|DelRenFav|SetOptn|Passwords|AniIndicator|StrtURL|ToEMail|"
    "PasswordBtn|OpenDataFile|MakeHTML|QuillonApp"
)
NUMBERED = re.compile(r"\b\w*(?:" + CONTROLS + r")[0-9]+\w*")
# Upper-case words of five letters or more, or with an underscore, as fields and flags were named.
UPPER = re.compile(r"\b[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+\b|\b[A-Z][A-Z0-9]{4,}\b")
# Macros and names of the libraries the program uses.
LIBRARY = re.compile(
    r"^(Q_\w+|QT_\w+|SQLITE_\w+|CURL\w*|GMIME_\w+|G_\w+|ZIP_\w+|O_\w+|S_I\w+|SA_\w+|SIG\w+|"
    r"EXIT_\w+|SEEK_\w+|PATH_MAX|AF_\w+|SOCK_\w+|SOL_\w+|SO_\w+|IPPROTO_\w+|MSG_\w+|E[A-Z]+|"
    r"POLL\w+|RTLD_\w+|MAP_\w+|PROT_\w+|F_\w+|FD_\w+|LC_\w+|SSL_\w+|EVP_\w+|X509_\w+|NID_\w+|"
    r"TLS\w*|TEST_\w*|ASSERT_\w+|EXPECT_\w+|GTEST_\w+|MOCK_\w+|BENCHMARK\w*|QUILLON_\w+|"
    r"UINT\w+|INT\w+|SIZE_MAX|CLOCK_\w+|MAX_\w+|STD\w+_FILENO|DBUS_\w+|XDG_\w+|SHA256\w*|"
    r"PRAGMA\w*|SCOPED_TRACE|ADD_FAILURE|INSTANTIATE_\w+|RUN_ALL_TESTS|RLIMIT_\w+|WM_\w+|"
    r"SYNC_\w+|OPENSSL_\w+|MBSTRING_\w+|BIO_\w+|CONNECT_TO|POP3|IMAP4|UTF\d+|SHA\d+|MD5|ASCII|SHIFT|FIRST|"
    r"TRUE|FALSE|PLAIN|LOGIN|STARTTLS|WIF\w+|__\w+)$"
)
STRING = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
COMMENT = re.compile(r"//[^\n]*|/\*(?:.|\n)*?\*/")
FOLDERS = ["app", "mainwindow", "tables", "settings", "collections", "passwords", "mail", "options",
           "help", "backup", "platform", "tests", "bench"]


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def code_without_strings(text):
    # Comments are matched too, so that a quote inside a comment opens no string; they are kept,
    # since a comment should name things as the code does, but for the object names they quote.
    def blank_strings(match):
        found = match.group(0)
        if found.startswith(("//", "/*")):
            return re.sub(r'"[^"\n]*"', blank, found)
        return blank(match)

    return re.compile(COMMENT.pattern + "|" + STRING.pattern).sub(blank_strings, text)


def bad_names(root):
    for folder in FOLDERS:
        for path, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                source = os.path.join(path, name)
                with open(source, encoding="utf-8", errors="replace") as text:
                    code = code_without_strings(text.read())
                for number, line in enumerate(code.split("\n"), 1):
                    for found in NUMBERED.finditer(line):
                        yield os.path.relpath(source, root), number, found.group(0)
                    for found in UPPER.finditer(line):
                        if not LIBRARY.match(found.group(0)):
                            yield os.path.relpath(source, root), number, found.group(0)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    if not os.path.isdir(os.path.join(root, "mainwindow")):
        print(f"{root} is not the program's source folder", file=sys.stderr)
        return 1
    found = list(bad_names(root))
    for source, number, name in found:
        print(f"{source}:{number}: {name} is not named by its role")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
