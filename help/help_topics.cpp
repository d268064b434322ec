/*
 * Holds the help window's fixed topic table and the type-ahead search over its titles. topics()
 * builds the table once and hands back the same list every call. topicTitles() copies the titles
 * out in table order. typeAheadRow() scans such a list for the first title that starts with the
 * typed text; only the ASCII capitals are folded, so every other character must match exactly.
 */
#include "help/help_topics.h"

namespace quillon::help {

const QList<Topic>& topics() {
    // A function-local static: built on the first call (thread-safe under C++11) and kept for the
    // program's life, so the returned reference stays valid.
    static const QList<Topic> table = {
        {"About Quillon", "about_quillon.htm"},
        {"Assigning Web Sites to Toolbar Buttons and Function Keys",
         "assigning_buttons_to_web_sites.htm"},
        {"Browsing the Web", "web_browser_window.htm"},
        {"Color Settings", "set_quillon_colors.htm"},
        {"Contents", "index.htm"},
        {"Creating and Using Favorite Lists", "creating_and_using_favorite_list.htm"},
        {"Creating and Using Favorites", "creating_and_using_favorites.htm"},
        {"Creating New Folders for Favorites", "creating_new_folders_for_favorit.htm"},
        {"Deleting and Renaming Favorites", "deleting_and_renaming_favorites.htm"},
        {"Displaying Web Page History", "displaying_web_page_history.htm"},
        {"Displaying Web Sites automatically", "set_quillon_option.htm"},
        {"E-Mail Address Book", "e-mail address list.htm"},
        {"E-Mail Address List", "e-mail address list.htm"},
        {"E-Mail Files over the Internet", "sending files over the internet.htm"},
        {"Favorite Lists of Web Sites", "creating_and_using_favorite_list.htm"},
        {"Favorite Web Sites", "creating_and_using_favorites.htm"},
        {"Favorites Folder Creation", "creating_new_folders_for_favorit.htm"},
        {"File Properties", "web_browser_window.htm"},
        {"General Overview of Quillon", "welcome_to_quillon.htm"},
        {"Getting Started", "using_quillon.htm"},
        {"Installing and Removing the Program", "installing_and_removing_the_prog.htm"},
        {"Introduction", "welcome_to_quillon.htm"},
        {"Quillon", "using_quillon.htm"},
        {"Quillon Options", "set_quillon_option.htm"},
        {"New Folders for Favorites", "creating_new_folders_for_favorit.htm"},
        {"Program Options", "set_quillon_option.htm"},
        {"Renaming Favorites", "deleting_and_renaming_favorites.htm"},
        {"Running a Web Site List", "running_a_web_site_list.htm"},
        {"Set Quillon Colors", "set_quillon_colors.htm"},
        {"Set Quillon Options", "set_quillon_option.htm"},
        {"Set Program Colors", "set_quillon_colors.htm"},
        {"Set Window Colors", "set_quillon_colors.htm"},
        {"Setting Program Options", "set_quillon_option.htm"},
        {"Table of Contents", "Index.htm"},
        {"The Web Browser Window", "web_browser_window.htm"},
        {"Toolbar Buttons and Function Keys", "assigning_buttons_to_web_sites.htm"},
        {"UnInstall Program", "installing_and_removing_the_prog.htm"},
        {"Using Favorite Lists", "creating_and_using_favorite_list.htm"},
        {"Using Quillon", "using_quillon.htm"},
        {"Quillon Window", "web_browser_window.htm"},
    };
    return table;
}

// A new list on each call, in the order of topics(), so its rows match the table's rows.
QStringList topicTitles() {
    QStringList titles;
    for (const Topic& topic : topics()) titles << topic.title;
    return titles;
}

namespace {

// Lowers only 'A' to 'Z', by adding the ASCII distance between the cases; letters outside ASCII
// stay as they are, so 'É' and 'é' differ.
QChar foldAsciiLetter(QChar c) {
    return (c >= QChar('A') && c <= QChar('Z')) ? QChar(c.unicode() + ('a' - 'A')) : c;
}

// Returns false when text is longer than title, which also keeps title[i] in range; an empty text
// is a prefix of every title. Example: title "Quillon Window" and text "quI" both fold to "qui"
// over three characters and match.
bool beginsWithFolded(const QString& title, const QString& text) {
    if (title.size() < text.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (foldAsciiLetter(title[i]) != foldAsciiLetter(text[i])) return false;
    }
    return true;
}

}  // namespace

// Linear scan in list order, so the first match wins: with "Quillon" before "Quillon Options" in
// the table, the text "quillon" gives the row of "Quillon".
int typeAheadRow(const QStringList& titles, const QString& text) {
    for (int row = 0; row < titles.size(); ++row) {
        if (beginsWithFolded(titles[row], text)) return row;
    }
    return -1;
}

}  // namespace quillon::help
