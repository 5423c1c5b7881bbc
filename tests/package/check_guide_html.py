#!/usr/bin/env python3
"""Checks the guide's HTML page as a package holds it, against the Markdown it was made from:
  - the bytes are UTF-8 and the page says so (<meta charset="utf-8">), in Japanese;
  - its headings are the Markdown's, in order, with no Markdown markup left in the text;
  - every tag opened is closed; every in-page link leads to an id of the page;
  - every picture is a relative path to a PNG file beside it.
Prints one line per check; exits 1 at the first failure.
Usage: check_guide_html.py PAGE.html SOURCE.md"""
import html.parser
import os
import re
import sys

VOID = {"meta", "img", "br", "hr", "link", "input"}


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.errors = []
        self.headings = []
        self.ids = set()
        self.hrefs = []
        self.images = []
        self.charset = None
        self.language = None
        self.prose = []     # text outside code, where no Markdown may be left
        self.heading = None
        self.code_depth = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            if a["id"] in self.ids:
                self.errors.append(f"the id {a['id']} is given twice")
            self.ids.add(a["id"])
        if tag == "html":
            self.language = a.get("lang")
        if tag == "meta" and "charset" in a:
            self.charset = a["charset"]
        if tag == "a" and "href" in a:
            self.hrefs.append(a["href"])
        if tag == "img":
            self.images.append(a.get("src", ""))
        if tag in ("code", "pre"):
            self.code_depth += 1
        if re.fullmatch(r"h[1-6]", tag):
            self.heading = ""
        if tag not in VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.open or self.open[-1] != tag:
            self.errors.append(f"</{tag}> closes <{self.open[-1] if self.open else 'nothing'}>")
            return
        self.open.pop()
        if tag in ("code", "pre"):
            self.code_depth -= 1
        if re.fullmatch(r"h[1-6]", tag):
            self.headings.append((int(tag[1]), self.heading.strip()))
            self.heading = None

    def handle_data(self, data):
        if self.heading is not None:
            self.heading += data
        if self.code_depth == 0 and self.open and self.open[-1] not in ("style", "title"):
            self.prose.append(data)


def markdown_headings(markdown):
    """The ATX headings of the Markdown, outside code, their text without its markup."""
    headings = []
    fenced = False
    for line in markdown.splitlines():
        if re.match(r"^ {0,3}(```|~~~)", line):
            fenced = not fenced
            continue
        m = re.match(r"^(#{1,6}) +(.*?)(?: +#+)? *$", line)
        if m and not fenced:
            text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", m.group(2))
            text = text.replace("`", "").replace("**", "")
            headings.append((len(m.group(1)), text))
    return headings


def main(page_path, source_path):
    checks = 0

    def ok(message):
        nonlocal checks
        checks += 1
        print(f"ok: {message}")

    def fail(message):
        print(f"FAIL: {message}")
        sys.exit(1)

    data = open(page_path, "rb").read()
    try:
        text = data.decode("utf-8", errors="strict")
    except UnicodeDecodeError as error:
        fail(f"{page_path} is not UTF-8: {error}")
    reader = Reader()
    reader.feed(text)
    reader.close()
    if not text.startswith("<!DOCTYPE html>"):
        fail("the page does not begin with <!DOCTYPE html>")
    if (reader.charset or "").lower() != "utf-8":
        fail(f"the page's charset is {reader.charset!r}, not utf-8")
    if reader.language != "ja":
        fail(f"the page's language is {reader.language!r}, not ja")
    ok(f"{os.path.basename(page_path)}: {len(data)} bytes of UTF-8, <meta charset=\"utf-8\">, lang ja")

    if reader.errors or reader.open:
        fail("tags out of order: " + "; ".join(reader.errors + [f"<{t}> never closed" for t in reader.open]))
    ok("every tag opened is closed in order")

    expected = markdown_headings(open(source_path, encoding="utf-8").read())
    if reader.headings != expected:
        missing = [h for h in expected if h not in reader.headings]
        extra = [h for h in reader.headings if h not in expected]
        fail(f"the headings differ from the Markdown's: missing {missing}, extra {extra}")
    ok(f"the {len(expected)} headings of the Markdown, in order")

    prose = "".join(reader.prose)
    for left in ("](", "**", "\n#", "\n|", "\n- "):
        if left in prose:
            at = prose.index(left)
            fail(f"Markdown {left!r} left in the text: …{prose[max(0, at - 40):at + 40]}…")
    ok("no Markdown markup left in the text")

    anchors = [h[1:] for h in reader.hrefs if h.startswith("#")]
    if not anchors:
        fail("the page has no in-page link (the guide's contents are links)")
    broken = [a for a in anchors if a not in reader.ids]
    if broken:
        fail(f"in-page links to no id: {broken}")
    ok(f"all {len(anchors)} in-page links lead to a heading's id")

    folder = os.path.dirname(os.path.abspath(page_path))
    if not reader.images:
        fail("the page shows no picture")
    for src in reader.images:
        if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:|^/", src):
            fail(f"the picture {src} is not a relative path")
        path = os.path.join(folder, *src.split("/"))
        if not os.path.isfile(path):
            fail(f"the picture {src} is not beside the page")
        if open(path, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            fail(f"the picture {src} is no PNG file")
    ok(f"all {len(reader.images)} pictures are PNG files beside the page")
    print(f"{checks} checks of the guide's HTML passed")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
