#!/usr/bin/env python3
"""Checks the Quillon help pages in the folder of this script.

- every page the program opens (PAGES) exists, spelt exactly;
- no other page lies in the folder unlisted;
- every page is well-formed enough: a doctype, html/head/title/body/main,
  one h1, the shared style sheet, balanced tags, unique ids;
- every relative link points to an existing file (and to an existing id
  when it names one); nothing refers to a remote resource; no scripts.

Standard library only. Exit status 0 when all is well, 1 otherwise.
Usage: python3 check_pages.py [folder]
"""

import os
import re
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

# The page names the program asks for: the topic table of the help window
# and the Help buttons of all windows. "Index.htm" is the same page as
# "index.htm" (pages are found without regard to letter case).
PAGES = [
    "index.htm",
    "about_quillon.htm",
    "assigning_buttons_to_web_sites.htm",
    "web_browser_window.htm",
    "set_quillon_colors.htm",
    "creating_and_using_favorite_list.htm",
    "creating_and_using_favorites.htm",
    "creating_new_folders_for_favorit.htm",
    "deleting_and_renaming_favorites.htm",
    "displaying_web_page_history.htm",
    "set_quillon_option.htm",
    "e-mail address list.htm",
    "sending files over the internet.htm",
    "welcome_to_quillon.htm",
    "using_quillon.htm",
    "installing_and_removing_the_prog.htm",
    "running_a_web_site_list.htm",
    "creating_and_using_book_marks.htm",
    "creating_and_saving_passwords.htm",
    "email_configuration.htm",
    "email_address_list.htm",
    "receiving_pictures_by_email.htm",
    "viewing_web_page_source_code.htm",
]

STYLE_SHEET = "help.css"

VOID = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link",
    "meta", "source", "track", "wbr",
}
URL_ATTRS = {"href", "src", "action", "poster", "data", "srcset", "xlink:href"}
REMOTE = re.compile(r"^\s*([a-zA-Z][a-zA-Z0-9+.-]*:|//)")


class Page(HTMLParser):
    """Collects what the checks need from one page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.problems = []
        self.stack = []
        self.seen = set()
        self.ids = set()
        self.links = []  # (tag, attribute, value, line)
        self.stylesheets = []
        self.h1 = 0
        self.title = ""
        self.in_title = False
        self.doctype = False
        self.html_lang = False
        self.charset = False

    def error_at(self, text):
        self.problems.append(f"line {self.getpos()[0]}: {text}")

    def handle_decl(self, decl):
        if decl.strip().lower() == "doctype html":
            self.doctype = True

    def _attrs(self, tag, attrs):
        self.seen.add(tag)
        line = self.getpos()[0]
        for name, value in attrs:
            if name == "id":
                if value in self.ids:
                    self.error_at(f'duplicate id "{value}"')
                self.ids.add(value)
            if name.startswith("on"):
                self.error_at(f"event handler attribute {name} on <{tag}>")
            if name in URL_ATTRS and value is not None:
                self.links.append((tag, name, value, line))
        if tag == "script":
            self.error_at("script element")
        if tag == "html" and dict(attrs).get("lang"):
            self.html_lang = True
        if tag == "meta" and dict(attrs).get("charset", "").lower() == "utf-8":
            self.charset = True
        if tag == "link" and "stylesheet" in (dict(attrs).get("rel") or "").split():
            self.stylesheets.append(dict(attrs).get("href"))
        if tag == "h1":
            self.h1 += 1

    def handle_starttag(self, tag, attrs):
        self._attrs(tag, attrs)
        if tag == "title":
            self.in_title = True
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self._attrs(tag, attrs)

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False
        if tag in VOID:
            self.error_at(f"end tag for void element </{tag}>")
            return
        if not self.stack:
            self.error_at(f"</{tag}> without an open element")
            return
        open_tag, open_line = self.stack[-1]
        if open_tag != tag:
            self.error_at(f"</{tag}> closes <{open_tag}> opened on line {open_line}")
            # Recover: drop back to the matching element when there is one.
            names = [t for t, _ in self.stack]
            if tag in names:
                while self.stack and self.stack[-1][0] != tag:
                    self.stack.pop()
                self.stack.pop()
            return
        self.stack.pop()

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def check_css(folder):
    problems = []
    path = os.path.join(folder, STYLE_SHEET)
    if not os.path.isfile(path):
        return [f"{STYLE_SHEET}: missing"]
    with open(path, encoding="utf-8") as f:
        css = f.read()
    for match in re.finditer(r"url\(\s*['\"]?([^'\")]+)", css):
        if REMOTE.match(match.group(1)):
            problems.append(f"{STYLE_SHEET}: remote resource {match.group(1)}")
    if re.search(r"@import", css):
        problems.append(f"{STYLE_SHEET}: @import is not allowed")
    if css.count("{") != css.count("}"):
        problems.append(f"{STYLE_SHEET}: unbalanced braces")
    return problems


def check(folder):
    problems = []
    names = set(os.listdir(folder))
    pages = {}

    for name in PAGES:
        if name not in names:
            problems.append(f"{name}: missing")
    listed = set(PAGES)
    for name in sorted(names):
        if name.lower().endswith((".htm", ".html")) and name not in listed:
            problems.append(f"{name}: page not in the list of pages")

    for name in sorted(n for n in names if n.lower().endswith((".htm", ".html"))):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            page = Page()
            page.feed(f.read())
            page.close()
        pages[name] = page
        for text in page.problems:
            problems.append(f"{name}: {text}")
        for tag, line in page.stack:
            problems.append(f"{name}: <{tag}> opened on line {line} is never closed")
        if not page.doctype:
            problems.append(f"{name}: no <!DOCTYPE html>")
        if not page.html_lang:
            problems.append(f"{name}: <html> has no lang")
        if not page.charset:
            problems.append(f"{name}: no <meta charset=\"utf-8\">")
        for tag in ("html", "head", "title", "body", "main"):
            if tag not in page.seen:
                problems.append(f"{name}: no <{tag}>")
        if not page.title.strip():
            problems.append(f"{name}: empty title")
        if page.h1 != 1:
            problems.append(f"{name}: {page.h1} h1 headings, expected one")
        if STYLE_SHEET not in page.stylesheets:
            problems.append(f"{name}: does not link {STYLE_SHEET}")

    for name, page in pages.items():
        for tag, attr, value, line in page.links:
            where = f"{name}: line {line}: <{tag} {attr}=\"{value}\">"
            if REMOTE.match(value):
                problems.append(f"{where} refers to an outside address")
                continue
            parts = urlsplit(value)
            target = unquote(parts.path)
            if target == "":
                target_name = name
            else:
                if target.startswith("/"):
                    problems.append(f"{where} is not a relative link")
                    continue
                path = os.path.normpath(os.path.join(folder, target))
                if not os.path.isfile(path):
                    problems.append(f"{where} points to a missing file")
                    continue
                if os.path.dirname(path) != os.path.normpath(folder):
                    problems.append(f"{where} leaves the help folder")
                    continue
                target_name = os.path.basename(path)
                if target_name not in names:
                    problems.append(f"{where}: letter case differs from the file")
                    continue
            fragment = unquote(parts.fragment)
            if fragment and target_name in pages and fragment not in pages[target_name].ids:
                problems.append(f"{where}: no id \"{fragment}\" in {target_name}")

    problems.extend(check_css(folder))
    return problems, len(pages)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    problems, count = check(folder)
    for text in problems:
        print(text)
    if problems:
        print(f"FAILED: {len(problems)} problem(s) in {folder}")
        return 1
    print(f"OK: {count} pages in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
