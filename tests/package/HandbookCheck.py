#!/usr/bin/env python3
"""Checks a built or installed handbook:

    HandbookCheck.py FOLDER [--mirolta MIROLTA]

Every link and picture of its pages resolves inside the folder (a link to a
part of a page finds that part; nothing points outside, so the handbook
reads without a network), every picture is a PNG that is used, the pages'
elements are closed in order (a description with a stray "<" would open a
bogus one), and with MIROLTA the macro list names every macro that
"mirolta macros" lists.
"""

import argparse
import html.parser
import os
import subprocess
import sys
import urllib.parse

# Elements that have no end tag, and those whose end tag HTML lets one leave
# out; the pages close every other element.
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
OPTIONAL_END = {"li", "dt", "dd", "p", "tr", "td", "th", "thead", "tbody", "option"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []  # (attribute, value, line)
        self.ids = set()
        self.problems = []
        self.open = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src") and value is not None:
                self.links.append((name, value, self.getpos()[0]))
            if name == "id" and value:
                self.ids.add(value)
        if tag not in VOID:
            self.open.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        while self.open and self.open[-1][0] != tag and self.open[-1][0] in OPTIONAL_END:
            self.open.pop()
        if not self.open or self.open[-1][0] != tag:
            self.problems.append(f"line {self.getpos()[0]}: </{tag}> closes nothing open")
            return
        self.open.pop()

    def handle_data(self, data):
        self.text.append(data)

    def close(self):
        super().close()
        for tag, line in self.open:
            if tag not in OPTIONAL_END:
                self.problems.append(f"line {line}: <{tag}> is never closed")


def main():
    options = argparse.ArgumentParser()
    options.add_argument("folder")
    options.add_argument("--mirolta")
    args = options.parse_args()
    folder = os.path.realpath(args.folder)
    failures = []

    def fail(message):
        failures.append(message)
        print("FAIL: " + message)

    pages = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".html"):
            page = Page()
            with open(os.path.join(folder, name), encoding="utf-8") as text:
                page.feed(text.read())
            page.close()
            pages[name] = page
            for problem in page.problems:
                fail(f"{name}: {problem}")
    if "index.html" not in pages:
        fail("there is no index.html")

    used_pictures = set()
    for name, page in pages.items():
        for attribute, value, line in page.links:
            where = f"{name} line {line}: {attribute}=\"{value}\""
            parts = urllib.parse.urlsplit(value)
            if parts.scheme or parts.netloc or value.startswith("/"):
                fail(f"{where} points outside the handbook")
                continue
            target_name = urllib.parse.unquote(parts.path) or name
            target = os.path.realpath(os.path.join(folder, os.path.dirname(name), target_name))
            if os.path.commonpath([folder, target]) != folder:
                fail(f"{where} leaves the handbook's folder")
            elif not os.path.isfile(target):
                fail(f"{where}: no such file")
            elif parts.fragment:
                relative = os.path.relpath(target, folder)
                if relative not in pages:
                    fail(f"{where}: a part of a file that is no page")
                elif parts.fragment not in pages[relative].ids:
                    fail(f"{where}: {relative} has no part \"{parts.fragment}\"")
            if attribute == "src":
                used_pictures.add(target)
                if os.path.isfile(target):
                    with open(target, "rb") as picture:
                        head = picture.read(24)
                    if head[:8] != b"\x89PNG\r\n\x1a\n":
                        fail(f"{where} is no PNG")
                    elif int.from_bytes(head[16:20], "big") < 100 or int.from_bytes(head[20:24], "big") < 100:
                        fail(f"{where} is too small to show anything")

    pictures = os.path.join(folder, "pictures")
    for name in sorted(os.listdir(pictures)) if os.path.isdir(pictures) else []:
        if os.path.realpath(os.path.join(pictures, name)) not in used_pictures:
            fail(f"pictures/{name} is on no page")

    if args.mirolta:
        listing = subprocess.run([args.mirolta, "macros"], check=True, capture_output=True,
                                 text=True).stdout.splitlines()
        macros = "".join(pages["templates.html"].text) if "templates.html" in pages else ""
        # The listing's columns start where its first line names them; a
        # macro may lack either name (the percent sign has neither).
        header = listing[0]
        long_at, group_at = header.index("Long"), header.index("Group")
        for row in listing[1:]:
            for name in (row[:long_at].strip(), row[long_at:group_at].strip()):
                if name and f"%{name}%" not in macros:
                    fail(f"templates.html does not list the macro {name}")

    if failures:
        print(f"{len(failures)} fault(s) in the handbook in {folder}")
        return 1
    print(f"the handbook in {folder}: {len(pages)} pages, every link and picture resolves")
    return 0


if __name__ == "__main__":
    sys.exit(main())
