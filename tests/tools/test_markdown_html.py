#!/usr/bin/env python3
"""The Markdown converter that makes the guide's HTML page: each construct the guide uses,
the cases where a careless converter goes wrong, and the page's pictures and refusals.
Usage: test_markdown_html.py TOOLS_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "tools"))
import markdown_html  # noqa: E402


def read(path):
    with open(path, "rb") as f:
        return f.read()


def body(markdown):
    _, page = markdown_html.page_html(markdown)
    return page[page.index("<body>\n") + 7:page.index("\n</body>")]


class Blocks(unittest.TestCase):
    CASES = [
        ("heading with GitHub's anchor: punctuation gone, spaces '-', case folded",
         "## 12. 集計: PSE・JND・錯視量（mullerlyer-analyze）",
         '<h2 id="12-集計-psejnd錯視量mullerlyer-analyze">12. 集計: PSE・JND・錯視量（mullerlyer-analyze）</h2>'),
        ("a repeated heading's anchor gets -1",
         "### 例\n\n### 例",
         '<h3 id="例">例</h3>\n<h3 id="例-1">例</h3>'),
        ("a heading's anchor without its code marks; a backslash not before punctuation stays",
         "### ファイル `c:\\stimulus.bmp` を作成できません.",
         '<h3 id="ファイル-cstimulusbmp-を作成できません">ファイル <code>c:\\stimulus.bmp</code> を作成できません.</h3>'),
        ("a paragraph's lines: joined between Japanese characters, a break elsewhere",
         "長さは\n11 段階で、\n初期値は 100 です。",
         "<p>長さは\n11 段階で、初期値は 100 です。</p>"),
        ("indented code keeps its lines, escaped, the indent beyond four spaces kept",
         "    cd C:\\Users\\実験\n      <b> & x\n\nafter",
         "<pre><code>cd C:\\Users\\実験\n  &lt;b&gt; &amp; x\n</code></pre>\n<p>after</p>"),
        ("a fenced block with its language",
         "```sh\nls *.csv\n```",
         '<pre><code class="language-sh">ls *.csv\n</code></pre>'),
        ("a tight list with a nested list; a lazy line continues the item",
         "- one\n  more\n- two\n  - inner\n    lazy\n- three",
         "<ul>\n<li>one\nmore</li>\n<li>two\n<ul>\n<li>inner\nlazy</li>\n</ul></li>\n<li>three</li>\n</ul>"),
        ("a loose item: its paragraphs and the code inside it",
         "- **R:**\n\n      d <- read.csv(f)\n\n  after\n- next",
         "<ul>\n<li><p><strong>R:</strong></p>\n<pre><code>d &lt;- read.csv(f)\n</code></pre>\n"
         "<p>after</p></li>\n<li><p>next</p></li>\n</ul>"),
        ("a numbered list keeps its first number; a paragraph line after it ends it",
         "3. three\n4. four\n\ntext",
         '<ol start="3">\n<li>three</li>\n<li>four</li>\n</ol>\n<p>text</p>'),
        ("a list right after a paragraph line",
         "注意:\n- a",
         "<p>注意:</p>\n<ul>\n<li>a</li>\n</ul>"),
        ("a table: header, alignment, \\| inside a code span, a short row filled",
         "| 欄 | 値 |\n|---|--:|\n| `a\\|b` | 1 |\n| only |",
         '<table>\n<thead>\n<tr><th>欄</th><th style="text-align: right">値</th></tr>\n</thead>\n'
         '<tbody>\n<tr><td><code>a|b</code></td><td style="text-align: right">1</td></tr>\n'
         '<tr><td>only</td><td style="text-align: right"></td></tr>\n</tbody>\n</table>'),
    ]

    def test_blocks(self):
        for name, markdown, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(body(markdown), expected)


class Inline(unittest.TestCase):
    CASES = [
        ("strong around a code span, as in the guide's list of packages",
         "**zip（`a-<v>.zip`）:** text",
         "<strong>zip（<code>a-&lt;v&gt;.zip</code>）:</strong> text"),
        ("markup inside a code span is text",
         "`**not** [a](b) *c*`",
         "<code>**not** [a](b) *c*</code>"),
        ("a link to a heading; its text may hold markup",
         "[**8.** 結果](#8-結果のコピー表計算ソフトへ)",
         '<a href="#8-結果のコピー表計算ソフトへ"><strong>8.</strong> 結果</a>'),
        ("an image, its alt text and path escaped as attributes",
         '![A "B" & C](kind-0.png)',
         '<img src="kind-0.png" alt="A &quot;B&quot; &amp; C">'),
        ("escaped punctuation is text; HTML in the text is shown, never obeyed",
         "\\*not em\\* <script>&amp;",
         "*not em* &lt;script&gt;&amp;amp;"),
        ("emphasis with one star, not inside words or around spaces",
         "*強調* a*b*c 2 * 3 * 4",
         "<em>強調</em> a*b*c 2 * 3 * 4"),
        ("two trailing spaces break the line",
         "one  \ntwo",
         "one<br>\ntwo"),
    ]

    def test_inline(self):
        page = markdown_html.Page()
        for name, markdown, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(markdown_html.inline(markdown, page), expected)


class Page(unittest.TestCase):
    def run_tool(self, folder, markdown, out="out/guide.html"):
        source = os.path.join(folder, "guide.md")
        with open(source, "w", encoding="utf-8") as f:
            f.write(markdown)
        return subprocess.run([sys.executable, markdown_html.__file__, source,
                               os.path.join(folder, out)], capture_output=True, text=True)

    def test_page_is_utf8_with_its_title_and_pictures_copied_beside_it(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "pics"))
            for name in ("a.png", os.path.join("pics", "b.png")):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"\x89PNG\r\n\x1a\n" + name.encode())
            result = self.run_tool(folder, "# 利用の手引き\n\n![a](a.png) ![b](pics/b.png)\n")
            self.assertEqual(result.returncode, 0, result.stderr)
            page = read(os.path.join(folder, "out", "guide.html")).decode("utf-8")
            self.assertIn('<meta charset="utf-8">', page)
            self.assertIn("<title>利用の手引き</title>", page)
            for name in ("a.png", os.path.join("pics", "b.png")):
                self.assertEqual(read(os.path.join(folder, "out", name)),
                                 read(os.path.join(folder, name)))
            self.assertEqual(sorted(os.listdir(os.path.join(folder, "out"))),
                             ["a.png", "guide.html", "pics"], "no temporary file is left")

    def test_refusals_leave_no_page(self):
        cases = [
            ("a missing picture", "![x](missing.png)", "no such picture"),
            ("a picture outside the folder", "![x](../x.png)", "must be a relative path"),
            ("an absolute picture", "![x](/etc/x.png)", "must be a relative path"),
            ("a picture on the web", "![x](https://example.org/x.png)", "must be a relative path"),
        ]
        for name, markdown, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                result = self.run_tool(folder, markdown)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(folder, "out", "guide.html")))

    def test_source_that_is_not_utf8_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "guide.md")
            with open(source, "wb") as f:
                f.write("# 手引き\n".encode("shift_jis"))
            result = subprocess.run([sys.executable, markdown_html.__file__, source,
                                     os.path.join(folder, "guide.html")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertFalse(os.path.exists(os.path.join(folder, "guide.html")))


if __name__ == "__main__":
    unittest.main()
