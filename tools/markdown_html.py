#!/usr/bin/env python3
"""Writes a Markdown document as one HTML page, with the pictures it shows copied beside it.

    markdown_html.py SOURCE.md OUT.html

The Markdown read is what the guide uses, as GitHub shows it: ATX headings (with GitHub's
anchors, so that links such as (#3-ウィンドウの各部) lead to them), paragraphs, bulleted and
numbered lists with nested lists, paragraphs and code inside their items, indented and
fenced code, tables (with \\| inside a cell), code spans, links, images, **strong** and
*emphasis*, backslash escapes. Anything else is shown as text, never as HTML of its own.
Every picture is a relative path beside the source; it is copied to the same relative path
beside the page, and a missing one is an error. Files are written whole (a temporary name
renamed into place), so a failure leaves no half page. Only the standard library is used.
"""
import html
import os
import re
import shutil
import sys
import tempfile
import unicodedata

ESCAPABLE = "\\`*_{}[]()#+-.!|<>~\"'"
BULLET = re.compile(r"^([-*+]) +(.*)$")
NUMBERED = re.compile(r"^(\d{1,9})\. +(.*)$")
HEADING = re.compile(r"^(#{1,6})(?: +(.*?))?(?: +#+)? *$")
FENCE = re.compile(r"^(```+|~~~+)(.*)$")
TABLE_RULE = re.compile(r"^\|? *:?-+:? *(\| *:?-+:? *)*\|? *$")


class MarkdownError(Exception):
    pass


def indentation(line):
    return len(line) - len(line.lstrip(" "))


def is_wide(ch):
    return unicodedata.east_asian_width(ch) in ("W", "F")


class Page:
    """The page being made: its anchors and the pictures it shows."""

    def __init__(self):
        self.anchors = {}
        self.images = []

    def anchor(self, text):
        # GitHub's rule: lower case, only letters, digits, marks, '_', '-' and spaces, the
        # spaces made '-'; a repeated anchor gets -1, -2, ...
        kept = "".join(c for c in text.lower()
                       if c in " -_" or unicodedata.category(c)[0] in "LNM")
        base = kept.replace(" ", "-")
        count = self.anchors.get(base, 0)
        self.anchors[base] = count + 1
        return base if count == 0 else f"{base}-{count}"


# ---- inline text -------------------------------------------------------------------------

def plain_text(source):
    """A heading's text without its markup, for its anchor."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", source)
    text = re.sub(r"\\(.)", lambda m: m.group(1) if m.group(1) in ESCAPABLE else m.group(0), text)
    return text.replace("`", "").replace("**", "").replace("*", "")


def inline(source, page):
    """One block's text as HTML. Code spans and escaped characters are held aside first, as
    private-use marks with their HTML and their text, so that nothing after reads them; then
    images, links and emphasis, which may hold code spans."""
    held = []

    def hold(markup, raw):
        held.append((markup, raw))
        return chr(0xE000 + len(held) - 1)

    def code(m):
        text = m.group(2)
        if text.startswith(" ") and text.endswith(" ") and text.strip():
            text = text[1:-1]
        return hold("<code>" + html.escape(text, quote=False) + "</code>", text)

    def escaped(m):
        return hold(html.escape(m.group(1), quote=False), m.group(1))

    def release(text, part):
        return re.sub("[\ue000-\uf8ff]",
                      lambda c: held[ord(c.group(0)) - 0xE000][part], text)

    def attribute(text):
        return html.escape(release(html.unescape(text), 1), quote=True)

    def image(m):
        page.images.append(release(html.unescape(m.group(2)), 1))
        return f'<img src="{attribute(m.group(2))}" alt="{attribute(m.group(1))}">'

    def link(m):
        return f'<a href="{attribute(m.group(2))}">{m.group(1)}</a>'

    text = re.sub(r"(`+)(.+?)(?<!`)\1(?!`)", code, source, flags=re.S)
    text = re.sub(r"\\([" + re.escape(ESCAPABLE) + r"])", escaped, text)
    text = html.escape(text, quote=False)
    text = re.sub(r"!\[([^\]]*)\]\(([^)\s]+)\)", image, text)
    text = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)", link, text)
    text = re.sub(r"\*\*(?=\S)(.+?)(?<=\S)\*\*", r"<strong>\1</strong>", text, flags=re.S)
    text = re.sub(r"(?<![\w*])\*(?=[^\s*])(.+?)(?<=[^\s*])\*(?![\w*])", r"<em>\1</em>", text,
                  flags=re.S)
    text = re.sub(r" {2,}\n", "<br>\n", text)
    return release(text, 0)


def joined(lines):
    """A paragraph's lines as one text: a line break between two Japanese characters is
    dropped (a space there would show), elsewhere it stays a break that reads as a space."""
    text = ""
    for line in lines:
        line = line.strip() if not line.endswith("  ") else line.lstrip()
        if text and not text.endswith("  ") and is_wide(text[-1]) and is_wide(line[0]):
            text += line
        elif text:
            text += "\n" + line
        else:
            text = line
    return text


# ---- blocks ------------------------------------------------------------------------------

def starts_block(lines, i):
    """Whether line i begins a block that ends a paragraph before it."""
    line = lines[i]
    stripped = line.lstrip(" ")
    if indentation(line) >= 4:
        return False
    return bool(HEADING.match(stripped) or FENCE.match(stripped) or BULLET.match(stripped)
                or NUMBERED.match(stripped) or is_table(lines, i))


def is_table(lines, i):
    return (lines[i].lstrip().startswith("|") and i + 1 < len(lines)
            and TABLE_RULE.match(lines[i + 1].strip()) is not None)


def table_cells(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    # A \| is a | of the cell's text, inside a code span as well.
    return [cell.strip().replace("\\|", "|") for cell in re.split(r"(?<!\\)\|", line)]


def blocks(lines, page, tight=False):
    """The HTML of a run of lines (a document, or a list item's lines made flush left)."""
    out = []
    i = 0
    n = len(lines)
    while i < n:
        line = lines[i]
        stripped = line.strip()
        if not stripped:
            i += 1
            continue
        if indentation(line) >= 4:
            code = []
            while i < n and (not lines[i].strip() or indentation(lines[i]) >= 4):
                code.append(lines[i][4:])
                i += 1
            while code and not code[-1].strip():
                code.pop()
            out.append("<pre><code>" + html.escape("\n".join(code) + "\n", quote=False)
                       + "</code></pre>")
            continue
        fence = FENCE.match(stripped)
        if fence:
            marker = fence.group(1)
            language = fence.group(2).strip()
            code = []
            i += 1
            while i < n and not lines[i].strip().startswith(marker):
                code.append(lines[i])
                i += 1
            i += 1
            kind = f' class="language-{html.escape(language)}"' if language else ""
            out.append(f"<pre><code{kind}>" + html.escape("\n".join(code) + "\n", quote=False)
                       + "</code></pre>")
            continue
        heading = HEADING.match(stripped)
        if heading:
            level = len(heading.group(1))
            text = heading.group(2) or ""
            out.append(f'<h{level} id="{html.escape(page.anchor(plain_text(text)))}">'
                       f"{inline(text, page)}</h{level}>")
            i += 1
            continue
        if is_table(lines, i):
            i = table(lines, i, page, out)
            continue
        if BULLET.match(stripped) or NUMBERED.match(stripped):
            i = listing(lines, i, page, out)
            continue
        paragraph = [line]
        i += 1
        while i < n and lines[i].strip() and not starts_block(lines, i):
            paragraph.append(lines[i])
            i += 1
        text = inline(joined(paragraph), page)
        out.append(text if tight else f"<p>{text}</p>")
    return "\n".join(out)


def table(lines, i, page, out):
    head = table_cells(lines[i])
    rules = table_cells(lines[i + 1])
    aligns = []
    for rule in rules:
        if rule.startswith(":") and rule.endswith(":"):
            aligns.append(' style="text-align: center"')
        elif rule.endswith(":"):
            aligns.append(' style="text-align: right"')
        else:
            aligns.append("")
    aligns += [""] * (len(head) - len(aligns))

    def row(cells, tag):
        cells = (cells + [""] * len(head))[:len(head)]
        return ("<tr>" + "".join(f"<{tag}{aligns[k]}>{inline(cell, page)}</{tag}>"
                                 for k, cell in enumerate(cells)) + "</tr>")

    body = []
    i += 2
    while i < len(lines) and lines[i].strip().startswith("|"):
        body.append(row(table_cells(lines[i]), "td"))
        i += 1
    out.append("<table>\n<thead>\n" + row(head, "th") + "\n</thead>\n<tbody>\n"
               + "\n".join(body) + "\n</tbody>\n</table>")
    return i


def listing(lines, i, page, out):
    """A list from line i: its items, each item's lines made flush left and read as blocks."""
    first = lines[i]
    base = indentation(first)
    numbered = NUMBERED.match(first.strip())
    pattern = NUMBERED if numbered else BULLET
    items = []
    loose = False
    n = len(lines)
    while i < n:
        line = lines[i]
        m = pattern.match(line.strip())
        if not line.strip() or indentation(line) != base or not m:
            break
        marker_width = base + len(line.strip()) - len(m.group(2))
        item = [m.group(2)]
        i += 1
        while i < n:
            line = lines[i]
            if not line.strip():
                item.append("")
                i += 1
                continue
            if indentation(line) >= marker_width:
                item.append(line[marker_width:])
                i += 1
                continue
            # A lazy line carries the item's last paragraph on.
            if item[-1].strip() and not starts_block(lines, i) and indentation(line) > base:
                item.append(line.strip())
                i += 1
                continue
            break
        while item and not item[-1].strip():
            item.pop()
        # Loose (each paragraph its own <p>) where a blank line parts the items or the
        # blocks of one item.
        if any(not part.strip() for part in item):
            loose = True
        items.append(item)
        j = i
        while j < n and not lines[j].strip():
            j += 1
        if j > i and j < n and indentation(lines[j]) == base and pattern.match(lines[j].strip()):
            loose = True
            i = j
    start = ""
    if numbered and numbered.group(1) != "1":
        start = f' start="{int(numbered.group(1))}"'
    tag = "ol" if numbered else "ul"
    out.append(f"<{tag}{start}>\n" + "\n".join(
        "<li>" + blocks(item, page, tight=not loose) + "</li>" for item in items)
        + f"\n</{tag}>")
    return i


# ---- the page ----------------------------------------------------------------------------

STYLE = """\
body { max-width: 50em; margin: 0 auto; padding: 1em 1.5em; line-height: 1.7;
  font-family: "Yu Gothic UI", "Meiryo", "IPAPGothic", "Noto Sans CJK JP", sans-serif; }
code, pre { font-family: "BIZ UDGothic", "MS Gothic", "IPAGothic", monospace; }
pre { background: #f4f4f4; padding: 0.6em 0.8em; overflow-x: auto; line-height: 1.4; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; vertical-align: top; }
th { background: #eee; }
img { max-width: 100%; }
"""


def page_html(markdown):
    if re.search("[\ue000-\uf8ff]", markdown):
        raise MarkdownError("private-use characters are not read (they mark held text)")
    page = Page()
    lines = markdown.replace("\r\n", "\n").replace("\t", "    ").split("\n")
    body = blocks(lines, page)
    title_match = re.search(r"<h1[^>]*>(.*?)</h1>", body, re.S)
    title = re.sub(r"<[^>]+>", "", title_match.group(1)) if title_match else ""
    return page, ("<!DOCTYPE html>\n"
                  '<html lang="ja">\n<head>\n<meta charset="utf-8">\n'
                  '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
                  f"<title>{title}</title>\n<style>\n{STYLE}</style>\n</head>\n<body>\n"
                  f"{body}\n</body>\n</html>\n")


def write_whole(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv):
    if len(argv) != 3:
        print("usage: markdown_html.py SOURCE.md OUT.html", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as f:
            page, text = page_html(f.read())
        source_folder = os.path.dirname(os.path.abspath(source))
        target_folder = os.path.dirname(os.path.abspath(target))
        os.makedirs(target_folder, exist_ok=True)
        for image in page.images:
            if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:|^/", image) or ".." in image.split("/"):
                raise MarkdownError(f"{image}: a picture must be a relative path beside {source}")
            origin = os.path.join(source_folder, image)
            if not os.path.isfile(origin):
                raise MarkdownError(f"{origin}: no such picture")
            copy = os.path.join(target_folder, image)
            if os.path.abspath(copy) != os.path.abspath(origin):
                os.makedirs(os.path.dirname(copy), exist_ok=True)
                with open(origin, "rb") as f:
                    write_whole(copy, f.read())
                shutil.copystat(origin, copy)
        write_whole(target, text.encode("utf-8"))
    except (OSError, UnicodeDecodeError, MarkdownError) as error:
        print(f"markdown_html.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
