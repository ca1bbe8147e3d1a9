"""The HTML page of tolvane-report, opened in headless Chromium and used as a person would:
the treemap's rectangles for a known tree, zooming and going back, the table's sort and
filter, the budgets in red, the baseline's colours, and no request beyond the page itself.

Usage: page_browser_test.py PATH-TO-tolvane-report"""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_kit  # noqa: E402

PROGRAM = None
browser = None


def texture_kb(width, height):
    # The calculator's texture estimate: both parts are exact in doubles at these sizes.
    return (width * height * 2.875 + width * height * 0.046875) / 1024


def readable(kb):
    """As the page writes kilobytes between 1 KiB and 1 MiB."""
    return "%.1f KiB" % kb


def signed(kb):
    return ("+" if kb >= 0 else "-") + readable(abs(kb))


def colour(hex_colour):
    """'#4e79a7' as the browser computes it."""
    return "rgb(%d, %d, %d)" % tuple(int(hex_colour.strip()[i:i + 2], 16) for i in (1, 3, 5))


KNOWN = {
    "t/a.png": (256, 256),
    "t/b.png": (128, 128),
    "t/e.png": (64, 64),
    "t/x<b>&\"'.png": (100, 100),
    "t/sub/c.png": (512, 512),
    "t/sub/d.png": (200, 100),
}
RED = "rgba(197, 34, 31, 1)"


def setUpModule():
    global browser
    browser = page_kit.Browser()


def tearDownModule():
    browser.close()


class PageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tolvane-page-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def page(self, sizes, arguments, fragment="", name="report.html"):
        """Writes the tree, makes the page, opens it and checks that it asked for nothing."""
        page_kit.write_tree(self.folder, sizes)
        html = page_kit.run_report(PROGRAM, self.folder, arguments + ["-f", "html"])
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(html)
        browser.requests()
        browser.console()
        browser.open(path, fragment)
        own = "file://" + path
        requests = [url.split("#")[0] for url in browser.requests()]
        self.assertIn(own, requests, "the log sees the page's own request")
        self.assertEqual([url for url in requests if url != own], [])
        self.assertEqual(browser.console(), [], "no error, no blocked script or style")
        return html

    def rects(self, selector=".r"):
        return browser.js("""
            return Array.from(document.querySelectorAll('#map ' + arguments[0])).map(function (e) {
              var r = e.getBoundingClientRect();
              return {file: e.dataset.file === undefined ? null : +e.dataset.file,
                      folder: e.dataset.folder === undefined ? null : +e.dataset.folder,
                      cls: e.className, text: e.textContent, w: r.width, h: r.height,
                      title: e.title, count: e.dataset.count};
            });""", selector)

    def file_paths(self):
        return browser.js("var data = JSON.parse(document.getElementById('data').textContent);"
                          "var name = data.fields.indexOf('name');"
                          "return data.files.map(function (f) { return f[name]; })")

    def click_rect(self, selector):
        browser.driver.find_element("css selector", "#map " + selector).click()

    def click_folder(self, path):
        """Clicks a folder's name strip, where its own files do not cover it."""
        from selenium.webdriver.common.action_chains import ActionChains
        folder = browser.driver.find_element("css selector", "#map .folder[aria-label^='folder %s,']" % path)
        size = folder.size
        ActionChains(browser.driver).move_to_element_with_offset(
            folder, -size["width"] / 2 + 12, -size["height"] / 2 + 8).click().perform()

    def crumbs(self):
        return [b.text for b in browser.driver.find_elements("css selector", "#crumbs button")]

    def table_paths(self):
        return browser.js("return Array.from(document.querySelectorAll('#rows .row')).sort(function (a, b) {"
                          " return a.dataset.index - b.dataset.index; }).map(function (r) {"
                          " return r.firstChild.textContent; })")


class Treemap(PageTest):
    def test_each_file_is_a_rectangle_whose_area_is_its_share_of_its_folder(self):
        self.page(KNOWN, ["t"])
        names = self.file_paths()
        files = [r for r in self.rects(".file")]
        self.assertEqual(sorted(names[r["file"]] for r in files), sorted(p.split("/")[-1] for p in KNOWN))
        self.assertEqual(self.rects(".more"), [])
        for r in files:
            self.assertIn(names[r["file"]], r["text"] or names[r["file"]])

        # Within a folder, every child's area is its kilobytes times one scale. Positions are
        # not rounded by the page; Chromium keeps them in 1/64 px, so each edge may move by
        # 1/64 px and an area w x h by at most (w + h) / 64 + 1/4096.
        def kb_below(prefix):
            return sum(texture_kb(*size) for path, size in KNOWN.items() if path.startswith(prefix))
        by_name = {names[r["file"]]: r for r in files}
        sub = [r for r in self.rects(".folder") if r["text"] == "sub"][0]
        groups = {
            "t": [(by_name[p.split("/")[-1]], texture_kb(*KNOWN[p])) for p in KNOWN if p.count("/") == 1]
            + [(sub, kb_below("t/sub/"))],
            "t/sub": [(by_name[p.split("/")[-1]], texture_kb(*KNOWN[p])) for p in KNOWN if p.startswith("t/sub/")],
        }
        for folder, members in groups.items():
            scale = sum(r["w"] * r["h"] for r, _ in members) / sum(kb for _, kb in members)
            slack = sum((r["w"] + r["h"]) / 64 + 1 / 4096 for r, _ in members)
            for r, kb in members:
                with self.subTest(folder=folder, name=r["text"]):
                    tolerance = (r["w"] + r["h"]) / 64 + 1 / 4096 + kb / sum(k for _, k in members) * slack
                    self.assertLessEqual(abs(r["w"] * r["h"] - kb * scale), tolerance)

    def test_paths_are_text_never_markup(self):
        html = self.page(KNOWN, ["t"])
        self.assertNotIn(b"x<b>", html)
        self.assertEqual(browser.js("return document.querySelectorAll('b').length"), 0)
        self.assertIn("t/x<b>&\"'.png", self.table_paths())
        browser.js("document.querySelector('#rows .row:nth-child(2)')")
        browser.driver.find_element("css selector", "#filter").send_keys("<b>")
        self.assertEqual(self.table_paths(), ["t/x<b>&\"'.png"])

    def test_files_too_small_to_see_are_one_block_per_folder(self):
        sizes = {"big/huge.png": (1024, 1024)}
        sizes.update({"big/tiny%04d.png" % i: (8, 8) for i in range(2000)})
        self.page(sizes, ["big"])
        more = self.rects(".more")
        self.assertEqual(len(more), 1)
        self.assertEqual(more[0]["count"], "2000")
        self.assertEqual(more[0]["text"], "2000 more files")
        self.assertLess(len(self.rects()), 10)
        # The table holds all of them but draws only the rows in sight.
        self.assertEqual(browser.driver.find_element("css selector", "#count").text, "2001 files")
        self.assertLess(len(browser.driver.find_elements("css selector", "#rows .row")), 40)
        browser.js("var r = document.getElementById('rows'); r.scrollTop = r.scrollHeight;"
                   "r.dispatchEvent(new Event('scroll'));")
        browser.js("return new Promise(function (done) { requestAnimationFrame(function () { done(); }); })")
        self.assertEqual(self.table_paths()[-1], "big/tiny1999.png")


class Layout(PageTest):
    def test_no_rectangle_is_drawn_larger_than_its_place(self):
        # Slivers of a few pixels: borders and padding must not widen them over their neighbours.
        sizes = {"s/big.png": (2048, 2048), "s/one.png": (16, 16)}
        sizes.update({"s/%d/f%03d.png" % (i % 9, i): (8 + 3 * i, 8 + 2 * i) for i in range(200)})
        self.page(sizes, ["s"])
        drawn = browser.js("""
            return Array.from(document.querySelectorAll('#map .r')).map(function (e) {
              return [e.offsetWidth - parseFloat(e.style.width), e.offsetHeight - parseFloat(e.style.height),
                      e.className];
            });""")
        self.assertGreater(len(drawn), 20)
        self.assertEqual([d for d in drawn if d[0] > 0.5 or d[1] > 0.5], [])

    def test_a_block_of_one_small_file_says_file(self):
        self.page({"big/huge.png": (1024, 1024), "big/tiny.png": (8, 8)}, ["big"])
        [more] = self.rects(".more")
        self.assertEqual((more["count"], more["title"].split(",")[0]), ("1", "1 more file"))
        browser.js("document.querySelector('#map .more').dispatchEvent(new MouseEvent('mouseover', {bubbles: true}))")
        self.assertEqual(browser.driver.find_element("css selector", "#details h2").text, "1 more file")

    def test_a_chain_of_single_folders_is_one_header(self):
        sizes = {"d/a/b/c/x.png": (256, 256), "d/a/b/c/y.png": (128, 128), "d/z.png": (256, 256)}
        self.page(sizes, ["d"])
        self.assertEqual(sorted(r["text"] for r in self.rects(".folder")), ["a/b/c", "d"])
        self.click_folder("d/a/b/c")
        self.assertEqual(self.crumbs(), ["All files", "d", "a", "b", "c"])
        self.assertEqual(browser.js("return location.hash"), "#d/a/b/c")

    def test_every_verdict_is_in_sight(self):
        sizes = dict(KNOWN)
        os.makedirs(os.path.join(self.folder, "t/bad"))
        for i in range(3):
            with open(os.path.join(self.folder, "t/bad/unreadable_file_with_a_long_name_%d.png" % i), "wb") as f:
                f.write(b"not an image at all")
        arguments = ["t", "--budget", "1KB", "--max-side", "100"]
        for folder in ("t", "t/sub", "t/bad"):
            arguments += ["--folder-budget", folder + "=1KB"]
        self.page(sizes, arguments)
        box = browser.js("var r = document.getElementById('verdicts').getBoundingClientRect();"
                         "return [r.top, r.bottom];")
        items = browser.js("return Array.from(document.querySelectorAll('#verdicts li')).map(function (e) {"
                           " var r = e.getBoundingClientRect(); return [r.top, r.bottom, e.textContent]; })")
        self.assertGreater(len({top for top, _, _ in items}), 2, "three rows or more")
        self.assertEqual([text for top, bottom, text in items if top < box[0] or bottom > box[1]], [])


class Navigation(PageTest):
    def test_click_zooms_and_the_breadcrumb_escape_and_backspace_go_back(self):
        self.page(KNOWN, ["t"])
        self.click_folder("t/sub")
        self.assertEqual(browser.js("return location.hash"), "#t/sub")
        self.assertEqual(self.crumbs(), ["All files", "t", "sub"])
        names = self.file_paths()
        self.assertEqual(sorted(names[r["file"]] for r in self.rects(".file")), ["c.png", "d.png"])
        browser.driver.find_elements("css selector", "#crumbs button")[1].click()
        self.assertEqual(self.crumbs(), ["All files", "t"])
        self.assertEqual(len(self.rects(".file")), 6)

        # From the keyboard: Tab reaches the folders, Enter opens one, Escape and Backspace go up.
        from selenium.webdriver.common.keys import Keys
        folder = browser.driver.find_element("css selector", "#map .folder[aria-label^='folder t/sub,']")
        folder.send_keys(Keys.ENTER)
        self.assertEqual(self.crumbs(), ["All files", "t", "sub"])
        browser.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertEqual(self.crumbs(), ["All files", "t"])
        self.assertEqual(browser.js("return location.hash"), "#t")
        browser.driver.switch_to.active_element.send_keys(Keys.BACKSPACE)
        self.assertEqual(self.crumbs(), ["All files"])

    def test_a_link_with_the_zoom_opens_the_same_view(self):
        self.page(KNOWN, ["t"], fragment="#t/sub")
        self.assertEqual(self.crumbs(), ["All files", "t", "sub"])
        self.assertEqual(len(self.rects(".file")), 2)


class NamesOfObjectMembers(PageTest):
    """Folder names and addresses that a plain JavaScript object would answer from its
    prototype."""
    SIZES = {"__proto__/a.png": (64, 64), "constructor/b.png": (32, 32), "x/toString/c.png": (16, 16),
             "x/hasOwnProperty.png": (8, 8), "toString.png": (8, 8)}
    ROOTS = ["__proto__", "constructor", "x", "toString.png"]

    def test_each_address_opens_its_folder_or_else_all_files(self):
        cases = [("#__proto__", ["All files", "__proto__"]), ("#constructor", ["All files", "constructor"]),
                 ("#x/toString", ["All files", "x", "toString"]), ("#toString", ["All files"]),
                 ("#hasOwnProperty", ["All files"]), ("#x/__proto__", ["All files"]),
                 ("#valueOf/constructor", ["All files"])]
        for i, (fragment, crumbs) in enumerate(cases):
            with self.subTest(fragment=fragment):
                # A page of its own for each, so that each address is opened, never only followed.
                self.page(self.SIZES, self.ROOTS, fragment=fragment, name="report%d.html" % i)
                self.assertEqual(self.crumbs(), crumbs)
                self.assertGreater(len(self.rects(".file")), 0)

    def test_folders_so_named_are_drawn_and_listed(self):
        self.page(self.SIZES, self.ROOTS)
        labels = [r["text"] for r in self.rects(".folder")]
        for name in ("__proto__", "constructor", "x"):
            self.assertIn(name, labels)
        self.assertEqual(sorted(self.table_paths()), sorted(self.SIZES))
        self.click_folder("__proto__")
        self.assertEqual(self.crumbs(), ["All files", "__proto__"])
        self.assertEqual(browser.js("return location.hash"), "#__proto__")

    def test_removed_files_count_in_the_change_of_their_folders(self):
        gone = {"constructor/__proto__.png": (64, 64), "__proto__/constructor/old.png": (32, 32),
                "x/toString/valueOf.png": (32, 32)}
        page_kit.write_tree(self.folder, dict(self.SIZES, **gone))
        with open(os.path.join(self.folder, "before.json"), "wb") as f:
            f.write(page_kit.run_report(PROGRAM, self.folder, self.ROOTS + ["-f", "json"]))
        for path in gone:
            os.remove(os.path.join(self.folder, path))
        self.page(self.SIZES, self.ROOTS + ["--baseline", "before.json"])
        labels = [r["text"] for r in self.rects(".folder")]
        for folder, kb in (("__proto__", texture_kb(32, 32)), ("constructor", texture_kb(64, 64)),
                           ("x", texture_kb(32, 32))):
            self.assertIn(folder + " " + signed(-kb), labels)
        entries = [e.text.split("\n")[0] for e in browser.driver.find_elements("css selector", "#removed li")]
        self.assertEqual(sorted(entries), sorted(gone))


class Table(PageTest):
    def test_sort_by_each_column_and_filter_by_path(self):
        self.page(KNOWN, ["t"])
        by_kb = sorted(KNOWN, key=lambda p: -texture_kb(*KNOWN[p]))
        self.assertEqual(self.table_paths(), by_kb, "largest first")
        header = {b.text.strip(" \u25b2\u25bc"): b for b in browser.driver.find_elements("css selector", "#head button")}
        header["Path"].click()
        self.assertEqual(self.table_paths(), sorted(KNOWN))
        header["Path"].click()
        self.assertEqual(self.table_paths(), sorted(KNOWN, reverse=True))
        header["Size"].click()
        pixels = [KNOWN[p][0] * KNOWN[p][1] for p in self.table_paths()]
        self.assertEqual(pixels, sorted(pixels, reverse=True))
        browser.driver.find_element("css selector", "#filter").send_keys("SUB/")
        self.assertEqual(sorted(self.table_paths()), ["t/sub/c.png", "t/sub/d.png"])
        self.assertEqual(browser.driver.find_element("css selector", "#count").text, "2 of 6 files")

    def test_a_row_shows_its_rectangle_and_a_rectangle_its_row(self):
        self.page(KNOWN, ["t"], fragment="#t/sub")
        rows = browser.driver.find_elements("css selector", "#rows .row")
        [row] = [r for r in rows if r.text.startswith("t/a.png")]
        row.click()
        self.assertEqual(browser.js("return location.hash"), "#t", "zoomed out to show it")
        selected = self.rects(".selected")
        self.assertEqual([self.file_paths()[r["file"]] for r in selected], ["a.png"])
        self.assertEqual(browser.driver.find_element("css selector", "#details h2").text, "a.png")
        self.click_rect(".file:not(.selected)")
        [chosen] = self.rects(".selected")
        self.assertEqual(browser.driver.find_element("css selector", "#rows .row.selected").text.split("\n")[0],
                         "t/sub/" + self.file_paths()[chosen["file"]])


class Budgets(PageTest):
    def test_exceeded_budgets_are_red_first_and_marked_on_the_picture(self):
        self.page(KNOWN, ["t", "--budget", "100MB", "--folder-budget", "t/sub=100KB", "--max-side", "300"])
        verdicts = browser.driver.find_elements("css selector", "#verdicts li")
        texts = [v.text for v in verdicts]
        self.assertTrue(texts[0].startswith("OVER folder t/sub "), texts)
        self.assertTrue(texts[1].startswith("OVER max-side 512 px > 300 px"), texts)
        self.assertTrue(texts[2].startswith("ok total "), texts)
        self.assertEqual([v.value_of_css_property("color") for v in verdicts[:2]], [RED, RED])
        self.assertNotEqual(verdicts[2].value_of_css_property("color"), RED)

        sub = browser.driver.find_element("css selector", "#map .folder[aria-label^='folder t/sub,']")
        self.assertEqual(sub.value_of_css_property("border-top-color"), RED)
        names = self.file_paths()
        over = [names[r["file"]] for r in self.rects(".file.over")]
        self.assertEqual(over, ["c.png"], "over the max-side")
        self.assertEqual(browser.driver.find_element("css selector", "#map .file.over")
                         .value_of_css_property("border-top-color"), RED)
        rows = {r.text.split("\n")[0]: r for r in browser.driver.find_elements("css selector", "#rows .row")}
        notes = {path: row.find_elements("css selector", ".cell")[-1] for path, row in rows.items()}
        self.assertTrue(notes["t/sub/c.png"].text.startswith("max-side 512 px > 300 px"))
        self.assertEqual(notes["t/sub/d.png"].text, "folder t/sub over budget; non-power-of-two")
        for path in ("t/sub/c.png", "t/sub/d.png"):
            self.assertEqual(notes[path].value_of_css_property("color"), RED)
        self.assertEqual(notes["t/a.png"].text, "")


    def test_a_file_is_marked_only_for_the_max_side_budgets_that_found_it_over(self):
        with open(os.path.join(self.folder, "tolvane.toml"), "w") as f:
            f.write('[[budget]]\npath = "a/**"\nmax-side = 64\n\n'
                    '[[budget]]\npath = "b/**"\nmax-side = 1024\n')
        sizes = {"a/small.png": (128, 128), "a/tiny.png": (32, 32), "b/mid.png": (512, 512)}
        self.page(sizes, [])
        names = self.file_paths()
        self.assertEqual([names[r["file"]] for r in self.rects(".file.over")], ["small.png"])
        rows = {r.text.split("\n")[0]: r for r in browser.driver.find_elements("css selector", "#rows .row")}
        notes = {path: row.find_elements("css selector", ".cell")[-1].text for path, row in rows.items()}
        self.assertEqual(notes, {"./a/small.png": "a/** max-side 128 px > 64 px", "./a/tiny.png": "",
                                 "./b/mid.png": ""})


    def test_a_budget_on_a_folder_frames_it_however_it_is_stated(self):
        cases = [
            ("", ["--folder-budget", "t/sub=1"], True),
            ('[[budget]]\npath = "t/sub/**"\ntotal = "1 KB"\n', [], True),
            ('[[budget]]\npath = "t/sub/"\ntotal = "1 KB"\n', [], True),
            # Not a folder: it counts some files of t/sub, so the folder is not framed.
            ('[[budget]]\npath = "t/sub/*.png"\ntotal = "1 KB"\n', [], False),
        ]
        for i, (toml, arguments, framed) in enumerate(cases):
            with self.subTest(toml=toml, arguments=arguments):
                with open(os.path.join(self.folder, "tolvane.toml"), "w") as f:
                    f.write(toml)
                self.page(KNOWN, ["t"] + arguments, name="report%d.html" % i)
                sub = browser.driver.find_element("css selector", "#map .folder[aria-label^='folder t/sub,']")
                self.assertEqual(sub.value_of_css_property("border-top-color") == RED, framed)
                self.assertEqual("over" in sub.get_attribute("class").split(), framed)


class Baseline(PageTest):
    # KNOWN, and then: b.png removed, new.png added, c.png grown, d.png shrunk.
    LATER = dict(KNOWN, **{"t/new.png": (300, 300), "t/sub/c.png": (1024, 512), "t/sub/d.png": (100, 100)})
    del LATER["t/b.png"]

    def compared(self):
        page_kit.write_tree(self.folder, KNOWN)
        before = page_kit.run_report(PROGRAM, self.folder, ["t", "-f", "json"])
        with open(os.path.join(self.folder, "before.json"), "wb") as f:
            f.write(before)
        os.remove(os.path.join(self.folder, "t/b.png"))
        self.page(self.LATER, ["t", "--baseline", "before.json"])

    def test_the_switch_colours_by_growth_and_the_table_lists_added_and_removed(self):
        self.compared()
        names = self.file_paths()
        browser.driver.find_element("css selector", "#mode-growth").click()
        status = {names[r["file"]]: r["cls"].split("g-")[1].split()[0] for r in self.rects(".file")}
        self.assertEqual(status, {"a.png": "same", "e.png": "same", "x<b>&\"'.png": "same",
                                  "new.png": "added", "c.png": "grown", "d.png": "shrunk"})
        added = browser.driver.find_element("css selector", "#map .g-added")
        self.assertNotEqual(added.value_of_css_property("background-color"),
                            browser.driver.find_element("css selector", "#map .g-same")
                            .value_of_css_property("background-color"))
        legend = browser.driver.find_element("css selector", "#legend").text
        self.assertIn("added: 1 file", legend)
        self.assertIn("removed: 1 file", legend)

        header = [b.text for b in browser.driver.find_elements("css selector", "#head button")]
        self.assertEqual(header[-4:], ["Since", "Before", "After", "Change"])
        rows = {r.text.split("\n")[0]: r.text.split("\n") for r in browser.driver.find_elements("css selector", "#rows .row")}
        self.assertIn("removed", rows["t/b.png"])
        self.assertIn("added", rows["t/new.png"])
        self.assertEqual(rows["t/sub/c.png"][-4:], ["grown", "748.0 KiB", "1.5 MiB", "+748.0 KiB"])
        browser.driver.find_element("css selector", "#mode-kind").click()
        self.assertEqual(self.rects(".g-added"), [])
        self.assertFalse(browser.driver.find_element("css selector", "#removed").is_displayed())

    def test_a_comparison_opens_on_the_change(self):
        self.compared()
        self.assertEqual(browser.driver.find_element("css selector", "#mode-growth").get_attribute("aria-pressed"),
                         "true")
        self.assertEqual(len(self.rects(".file")), len(self.rects(".file[class*='g-']")))
        self.assertIn("; since the baseline: ", browser.driver.find_element("css selector", "#summary").text)

        # Each folder's change, removed files included, in its label.
        kb = {path: texture_kb(*size) for path, size in KNOWN.items()}
        later = {path: texture_kb(*size) for path, size in self.LATER.items()}
        change = {path: later.get(path, 0) - kb.get(path, 0) for path in set(kb) | set(later)}
        labels = sorted(r["text"] for r in self.rects(".folder"))
        self.assertEqual(labels, ["sub " + signed(change["t/sub/c.png"] + change["t/sub/d.png"]),
                                  "t " + signed(sum(change.values()))])

        # The removed files, with their sizes; choosing one shows its row.
        entries = [e.text.split("\n") for e in browser.driver.find_elements("css selector", "#removed li")]
        self.assertEqual(entries, [["t/b.png", readable(kb["t/b.png"])]])
        self.assertIn("1 file", browser.driver.find_element("css selector", "#removed h2").text)
        browser.driver.find_element("css selector", "#removed button").click()
        self.assertEqual(browser.driver.find_element("css selector", "#details h2").text, "b.png")
        self.assertTrue(browser.driver.find_element("css selector", "#rows .row.selected").text.startswith("t/b.png"))

        # Largest change first, whichever way it went.
        moved = sorted((p for p in change if abs(change[p]) > 0), key=lambda p: -abs(change[p]))
        self.assertEqual(self.table_paths()[:len(moved)], moved)
        self.assertEqual(moved[:2], ["t/sub/c.png", "t/new.png"])
        self.assertEqual(browser.driver.find_element("css selector", "#head button[aria-sort]").text, "Change")

    def test_the_summary_names_the_commit_compared_with(self):
        self.compared()
        with open(os.path.join(self.folder, "report.html"), "rb") as f:
            html = f.read()
        cases = [(True, "; since the merge-base of <b>main (0123456): "), (False, "; since <b>main (0123456): ")]
        for i, (merge_base, since) in enumerate(cases):
            with self.subTest(merge_base=merge_base):
                base = {"ref": "<b>main", "commit": "0123456789abcdef0123456789abcdef01234567", "mergeBase": merge_base}
                path = os.path.join(self.folder, "base%d.html" % i)
                with open(path, "wb") as f:
                    f.write(html.replace(b'"baseline":{', b'"baseline":{"base":%s,' % json.dumps(base).encode()
                                         .replace(b"<", b"\\u003c"), 1))
                browser.open(path)
                self.assertIn(since, browser.driver.find_element("css selector", "#summary").text)
                self.assertEqual(browser.driver.find_element("css selector", "#mode-growth").text,
                                 "Change since <b>main")
                self.assertEqual(browser.js("return document.querySelectorAll('b').length"), 0)

    def test_the_summary_names_the_profile(self):
        self.compared()
        with open(os.path.join(self.folder, "report.html"), "rb") as f:
            html = f.read()
        path = os.path.join(self.folder, "profile.html")
        with open(path, "wb") as f:
            f.write(html.replace(b'"baseline":{', b'"profile":"\\u003cb>mobile","baseline":{', 1))
        browser.open(path)
        self.assertIn("; as profile <b>mobile holds them; since ",
                      browser.driver.find_element("css selector", "#summary").text)
        self.assertEqual(browser.js("return document.querySelectorAll('b').length"), 0)


class Blocks(PageTest):
    """Files too small to draw, one block per folder: the block shows what they hold."""

    KINDS = ("kind0", "kind1", "kind2", "kind3")
    CHANGES = ("added", "grown", "shrunk", "same")

    def block_colours(self, names):
        """Which of the page's colours (names of its CSS variables) the one "more" block's
        bands have, and the colours of its bands that are none of them."""
        image = browser.driver.find_element("css selector", "#map .more").value_of_css_property("background-image")
        bands = set(re.findall(r"rgb\(\d+, \d+, \d+\)", image))
        style = "var s = getComputedStyle(document.documentElement); return s.getPropertyValue(arguments[0]);"
        named = {name: colour(browser.js(style, "--" + name))
                 for name in names}
        return {name for name, rgb in named.items() if rgb in bands}, bands - set(named.values())

    def test_a_block_has_a_band_for_each_kind_and_each_change_it_holds(self):
        sizes = {"big/huge.png": (1024, 1024)}
        sizes.update({"big/t%03d.png" % i: (8, 8) for i in range(150)})
        sizes.update({"big/s%03d.png" % i: (8, 8) for i in range(150)})
        page_kit.write_tree(self.folder, sizes)
        with open(os.path.join(self.folder, "kinds.rules"), "w") as f:
            f.write("big/s*.png = sprite\n")
        arguments = ["big", "--rules", "kinds.rules"]
        self.page(sizes, arguments)
        self.assertEqual(self.block_colours(self.KINDS), ({"kind0", "kind1"}, set()), "texture and sprite")

        with open(os.path.join(self.folder, "before.json"), "wb") as f:
            f.write(page_kit.run_report(PROGRAM, self.folder, arguments + ["-f", "json"]))
        later = dict(sizes, **{"big/t%03d.png" % i: (12, 12) for i in range(20)})
        later.update({"big/n%03d.png" % i: (8, 8) for i in range(20)})
        self.page(later, arguments + ["--baseline", "before.json"])
        self.assertEqual(self.block_colours(self.CHANGES), ({"grown", "added", "same"}, set()))
        browser.driver.find_element("css selector", "#mode-kind").click()
        self.assertEqual(self.block_colours(self.KINDS), ({"kind0", "kind1"}, set()))


class Resize(PageTest):
    def map_and_its_top_rectangles(self):
        return browser.js("""
            var map = document.getElementById('map'), box = map.getBoundingClientRect();
            var inner = [box.left + map.clientLeft, box.top + map.clientTop, map.clientWidth, map.clientHeight];
            var top = Array.from(map.querySelectorAll('.folder')).filter(function (f) {
              return /^folder [tu],/.test(f.getAttribute('aria-label')); }).map(function (f) {
              var r = f.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });
            return {inner: inner, top: top, window: [innerWidth, document.documentElement.scrollWidth]};""")

    def assert_fills(self, size):
        def filled(_):
            m = self.map_and_its_top_rectangles()
            left, top, width, height = m["inner"]
            edges = [min(r[0] for r in m["top"]), min(r[1] for r in m["top"]),
                     max(r[2] for r in m["top"]), max(r[3] for r in m["top"])]
            area = sum((r[2] - r[0]) * (r[3] - r[1]) for r in m["top"])
            return (len(m["top"]) == 2 and abs(area - width * height) < 0.01 * width * height and
                    max(abs(a - b) for a, b in zip(edges, [left, top, left + width, top + height])) < 1)
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(browser.driver, 30).until(filled, "the treemap fills its box at %s" % (size,))
        m = self.map_and_its_top_rectangles()
        self.assertEqual(m["window"][0], m["window"][1], "the page is no wider than the window")
        self.assertLessEqual(m["inner"][0] + m["inner"][2], size[0])

    def test_the_treemap_fills_its_box_at_every_window_size(self):
        sizes = dict(KNOWN, **{"u/z.png": (512, 256)})
        try:
            browser.resize_viewport(700, 900)
            self.page(sizes, ["t", "u"])
            self.assert_fills((700, 900))
            browser.resize_viewport(1800, 1000)
            self.assert_fills((1800, 1000))
        finally:
            browser.resize_viewport(1280, 800)


class WhatIfAndDuplicates(PageTest):
    # Capped at 64 px, <b> saves most, then mid; the root folder saves nothing. The two
    # 100 x 100 files have the same bytes.
    SIZES = {"w/<b>/big.png": (512, 512), "w/<b>/copy.png": (100, 100), "w/mid/m.png": (256, 256),
             "w/mid/copy.png": (100, 100), "w/small.png": (32, 32)}
    ARGUMENTS = ["w", "--what-if", "max-side=64", "--duplicates"]

    def section(self, name):
        return browser.js("""
            var s = document.getElementById(arguments[0]);
            return {hidden: s.hidden, title: document.getElementById(arguments[0] + '-title').textContent,
                    rows: Array.from(s.querySelectorAll('tbody tr')).map(function (r) {
                      return Array.from(r.cells).map(function (c) { return c.textContent; }); }),
                    foot: Array.from(s.querySelectorAll('tfoot td')).map(function (c) { return c.textContent; })};""",
                          name)

    def test_the_sections_list_what_the_report_found_in_its_order_and_names_as_text(self):
        self.page(self.SIZES, self.ARGUMENTS)
        found = json.loads(page_kit.run_report(PROGRAM, self.folder, self.ARGUMENTS + ["-f", "json"]))
        table = page_kit.run_report(PROGRAM, self.folder, self.ARGUMENTS).decode()
        whatIf = self.section("what-if")
        self.assertFalse(whatIf["hidden"])
        self.assertEqual([r[0] for r in whatIf["rows"]], [f["path"] for f in found["what_if"]["folders"]])
        self.assertEqual([r[0] for r in whatIf["rows"]], ["w/<b>", "w/mid", "w"])
        # The same texts as the table writes, row by row.
        for row in whatIf["rows"] + [whatIf["foot"]]:
            with self.subTest(folder=row[0]):
                self.assertRegex(table, r"\n  %s +%s +%s +%s\n" % tuple(re.escape(c) for c in row))
        self.assertTrue(whatIf["title"].startswith("What if no side were longer than 64 px: "))
        self.assertEqual(browser.js("return document.querySelectorAll('b').length"), 0)

        duplicates = self.section("duplicates")
        self.assertFalse(duplicates["hidden"])
        [group] = duplicates["rows"]
        self.assertEqual(group[0], "2")
        self.assertEqual(group[3], "".join(found["duplicates"][0]["paths"]))
        self.assertEqual(sorted(found["duplicates"][0]["paths"]), ["w/<b>/copy.png", "w/mid/copy.png"])

        # A folder in the list opens in the treemap.
        browser.driver.find_element("css selector", "#what-if tbody button").click()
        self.assertEqual(self.crumbs(), ["All files", "w", "<b>"])

    def test_without_the_options_the_page_has_neither(self):
        self.page(self.SIZES, ["w"])
        for name in ("what-if", "duplicates"):
            with self.subTest(section=name):
                section = self.section(name)
                self.assertTrue(section["hidden"])
                self.assertEqual((section["title"], section["rows"]), ("", []))


class Bytes(unittest.TestCase):
    def test_the_page_is_the_same_whatever_the_thread_count(self):
        folder = tempfile.mkdtemp(prefix="tolvane-page-")
        try:
            sizes = {"art/%02d/%03d.png" % (i % 7, i): (i + 1, 2 * i + 1) for i in range(300)}
            page_kit.write_tree(folder, sizes)
            pages = {page_kit.run_report(PROGRAM, folder, ["art", "-f", "html", "-j", j]) for j in ("1", "3", "8")}
            self.assertEqual(len(pages), 1)
            page = pages.pop()
            start = page.index(b'id="data">')
            self.assertLessEqual(page.index(b"</script>", start) - start, 80 * 300, "at most 80 bytes per file")
        finally:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
