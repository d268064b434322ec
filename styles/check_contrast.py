#!/usr/bin/env python3
"""Check the window styles in this folder.

For every style of the style list, the grid text is drawn in a fixed colour
chosen by the style's position in that list. This script reads each style
sheet, takes every background the sheet gives the data grids (QTableView,
QTableWidget and their ::item states: background, alternate rows, hover and
selection) and computes the WCAG contrast ratio against that text colour.

Beyond the grids, every rule of a sheet that sets both a text colour and a
background (or a selection colour and a selection background) is checked the
same way: a gradient counts at its lightest stop, a gradient text colour at
each of its stops. Rules of disabled controls are left out: their dimmed text
is meant to recede.

It fails (exit status 1) when a style file is missing, when a grid background
is not a plain colour, when a ratio is below 4.5, when a sheet sets the grid
text colour itself, or when a later general rule could paint over the grids.

Usage: python3 check_contrast.py [STYLE_FOLDER]   (default: this folder)
"""

import os
import re
import sys

MIN_RATIO = 4.5

# (file name, grid text colour as ARGB) in the order of the style list.
STYLES = [
    ("Air.Style", "FFFFFFFF"),
    ("Amakrits.Style", "FFFFFFFF"),
    ("AquaGraphite.style", "FFFFFFFF"),
    ("Blend.Style", "FFFFFFFF"),
    ("Dark.style", "FFFFFFFF"),
    ("FMX.Platform.iOS.style", "FF0000FF"),
    ("FMX.Platform.Mac.style", "FF0000FF"),
    ("FMX.Platform.Win.style", "FF0000FF"),
    ("GoldenGraphite.style", "FFFFA500"),
    ("iOS.Style", "FF000000"),
    ("iOSNative.Style", "FF000000"),
    ("Light.Style", "FF000000"),
    ("Mac.Style", "FF000080"),
    ("MacBlue.Style", "FF000080"),
    ("MacGraphite.Style", "FF000080"),
    ("RubyGraphite.style", "FFF0FBFF"),
    ("Windows7.Style", "FF8A2BE2"),
]

GRID_SELECTOR = re.compile(r"^(QTableView|QTableWidget)(::item)?(:!?[\w-]+)*$")
# General selectors that also match a grid and would override it if they came later.
GENERAL_SELECTOR = re.compile(
    r"^(\*|QWidget|QFrame|QAbstractScrollArea|QAbstractItemView)(:!?[\w-]+)*$")
BACKGROUND_PROPS = ("background", "background-color",
                    "alternate-background-color", "selection-background-color")
HEX_COLOUR = re.compile(r"^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$")


def parse_colour(text):
    """'#rgb' or '#rrggbb' to (r, g, b) in 0..255; None when not a plain colour."""
    text = text.strip()
    if not HEX_COLOUR.match(text):
        return None
    digits = text[1:]
    if len(digits) == 3:
        digits = "".join(c * 2 for c in digits)
    return tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))


def argb_to_rgb(argb):
    value = int(argb, 16)
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


ANY_HEX_COLOUR = re.compile(r"#(?:[0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b")


def colours_in(value):
    """Every #rgb / #rrggbb colour a value names (a gradient names several), in order."""
    return [parse_colour(c) for c in ANY_HEX_COLOUR.findall(value)]


def check_text_on_background(rules):
    """Problems of the rules that set a text colour and the background it is drawn on."""
    problems = []
    pairs = (("color", ("background", "background-color")),
             ("selection-color", ("selection-background-color",)))
    for sels, props in rules:
        if all(":disabled" in s for s in sels):
            continue
        for text_prop, background_props in pairs:
            texts = colours_in(props.get(text_prop, ""))
            if not texts:
                continue
            for background_prop in background_props:
                backgrounds = colours_in(props.get(background_prop, ""))
                if not backgrounds:
                    continue
                lightest = max(backgrounds, key=luminance)
                ratio = min(contrast(text, lightest) for text in texts)
                if ratio < MIN_RATIO:
                    problems.append(f"{', '.join(sels)}: {text_prop} {props[text_prop]} on "
                                    f"{background_prop} {props[background_prop]} gives contrast "
                                    f"{ratio:.2f} (below {MIN_RATIO})")
    return problems


def parse_rules(sheet):
    """List of (selectors, {property: value}) in file order."""
    sheet = re.sub(r"/\*.*?\*/", "", sheet, flags=re.S)
    rules = []
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}", sheet):
        props = {}
        for decl in body.split(";"):
            if ":" in decl:
                name, value = decl.split(":", 1)
                props[name.strip().lower()] = value.strip()
        rules.append(([s.strip() for s in selectors.split(",")], props))
    return rules


def check_style(path, text_argb):
    """Return (problems, lowest ratio) for one style sheet."""
    problems = []
    text_rgb = argb_to_rgb(text_argb)
    with open(path, encoding="utf-8") as f:
        rules = parse_rules(f.read())

    grid_rules = [i for i, (sels, _) in enumerate(rules)
                  if any(GRID_SELECTOR.match(s) for s in sels)]
    if not grid_rules:
        return ["no rule for QTableView / QTableWidget"], None

    lowest = None
    plain = {"QTableView": set(), "QTableWidget": set()}
    for i in grid_rules:
        sels, props = rules[i]
        for s in sels:
            if s in plain:
                plain[s].update(props)
        if "color" in props:
            problems.append(f"{', '.join(sels)}: sets 'color' (the program sets the grid text colour)")
        for prop in BACKGROUND_PROPS:
            if prop not in props:
                continue
            rgb = parse_colour(props[prop])
            if rgb is None:
                problems.append(f"{', '.join(sels)}: {prop} '{props[prop]}' is not a plain #rrggbb colour")
                continue
            ratio = contrast(rgb, text_rgb)
            lowest = ratio if lowest is None else min(lowest, ratio)
            if ratio < MIN_RATIO:
                problems.append(f"{', '.join(sels)}: {prop} {props[prop]} gives contrast "
                                f"{ratio:.2f} against #{text_argb[2:]} (below {MIN_RATIO})")
            if prop == "selection-background-color" or ":selected" in " ".join(sels):
                sel_text = props.get("selection-color")
                if sel_text is None:
                    continue
                sel_rgb = parse_colour(sel_text)
                if sel_rgb is None or contrast(rgb, sel_rgb) < MIN_RATIO:
                    problems.append(f"{', '.join(sels)}: selection-color {sel_text} is not legible on {props[prop]}")

    for name, props in plain.items():
        for prop in ("background-color", "alternate-background-color", "selection-background-color"):
            if prop not in props:
                problems.append(f"{name}: {prop} is missing")

    problems += check_text_on_background(rules)

    first_grid = grid_rules[0]
    for sels, props in rules[first_grid + 1:]:
        if any(GENERAL_SELECTOR.match(s) for s in sels) and \
                any(p in props for p in ("background", "background-color")):
            problems.append(f"{', '.join(sels)}: comes after the grid rules and repaints the grids")
    return problems, lowest


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    failed = False
    for position, (name, text_argb) in enumerate(STYLES):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            print(f"FAIL {position:2} {name}: file is missing")
            failed = True
            continue
        problems, lowest = check_style(path, text_argb)
        if problems:
            failed = True
            print(f"FAIL {position:2} {name}")
            for p in problems:
                print(f"       {p}")
        else:
            print(f"ok   {position:2} {name:24} text #{text_argb[2:]}  lowest contrast {lowest:.2f}")
    if failed:
        print("style check failed")
        return 1
    print(f"all {len(STYLES)} styles pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
