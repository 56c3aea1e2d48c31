#!/usr/bin/env python3
"""The league pages in a real browser: a simulated season is published with `zorvale --publish`
and every page is opened from file:// in headless Chromium at 1280 and at 375 pixels wide.

Checks: no page logs a console error; the season standings read from the DOM are the rows of
FRANSTAN.PRN; every link of every page resolves to a file of the site; the graph's SVG has one bar
per franchise and no two value-axis labels overlap; nothing is wider than the phone's screen; and
`tidy -errors` finds nothing in any page.

Usage: league_pages_browser_test.py BUILD_DIR WORK_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path
from urllib.parse import unquote, urlparse

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

BUILD = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path("build").resolve()
WORK = Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else BUILD / "test-artifacts" / "league-pages"
LEAGUE = WORK / "league"
SITE = WORK / "site"
WIDTHS = (1280, 375)


def run(args, cwd=None):
    done = subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({done.returncode}): {done.stderr or done.stdout}")
    return done.stdout


def browser(width):
    """Headless Chromium; root (as in CI) needs --no-sandbox."""
    options = Options()
    for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic", "--hide-scrollbars",
                 f"--window-size={width},900", f"--user-data-dir={WORK / ('profile-' + str(width))}"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = os.environ.get("ZORVALE_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver_path), options=options)


def franstan_rows():
    """The franchise lines of the season standings report: name, wins, losses, ties, pct, for, against."""
    rows = []
    text = (LEAGUE / "FRANSTAN.PRN").read_bytes().decode("cp437")
    for line in text.splitlines():
        m = re.match(r"^(\S.{0,22}?)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(-?\d+)\s+(-?\d+)\s*$", line)
        if m and not line.startswith("Franchise  "):
            rows.append([m.group(1).strip()] + [m.group(i) for i in range(2, 8)])
    return rows


class LeaguePages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        WORK.mkdir(parents=True)
        run([str(BUILD / "zorvale-season"), str(LEAGUE), "--seed", "3", "--plays", "200"])
        run([str(BUILD / "zorvale"), "--publish", str(SITE)], cwd=LEAGUE)
        cls.pages = sorted(p.name for p in SITE.glob("*.html"))
        cls.drivers = {w: browser(w) for w in WIDTHS}

    @classmethod
    def tearDownClass(cls):
        for d in cls.drivers.values():
            d.quit()

    def open(self, width, page):
        d = self.drivers[width]
        d.get((SITE / page).as_uri())
        return d

    def test_every_page_loads_without_console_errors(self):
        self.assertIn("index.html", self.pages)
        for width in WIDTHS:
            for page in self.pages + ["standings.svg"]:
                with self.subTest(page=page, width=width):
                    d = self.open(width, page)
                    errors = [e for e in d.get_log("browser") if e["level"] == "SEVERE"]
                    self.assertEqual(errors, [])

    def test_standings_table_is_the_printed_report(self):
        expected = franstan_rows()
        self.assertEqual(len(expected), 16)
        for width in WIDTHS:
            with self.subTest(width=width):
                d = self.open(width, "index.html")
                table = d.find_element(By.XPATH, "//table[caption[starts-with(., 'Season standings')]]")
                rows = [[c.text.strip() for c in r.find_elements(By.XPATH, "./th|./td")]
                        for r in table.find_elements(By.CSS_SELECTOR, "tbody tr")]
                self.assertEqual(rows, expected)

    def test_league_json_holds_the_same_standings(self):
        data = json.loads((SITE / "league.json").read_text(encoding="utf-8"))
        self.assertEqual((data["schema"], data["version"]), ("zorvale-league", 1))
        names = {f["number"]: f["name"] for f in data["franchises"]}
        rows = [[names[r["franchise"]]] + [str(r[k]) for k in ("wins", "losses", "ties", "pct", "pointsFor", "pointsAgainst")]
                for r in data["standings"]]
        self.assertEqual(rows, franstan_rows())

    def test_every_link_resolves(self):
        d = self.drivers[WIDTHS[0]]
        for page in self.pages:
            with self.subTest(page=page):
                d.get((SITE / page).as_uri())
                hrefs = [a.get_attribute("href") for a in d.find_elements(By.TAG_NAME, "a")]
                self.assertTrue(hrefs)
                for href in hrefs:
                    url = urlparse(href)
                    self.assertEqual(url.scheme, "file", href)
                    self.assertTrue(Path(unquote(url.path)).is_file(), href)

    def test_graph_has_a_bar_per_franchise_and_labels_apart(self):
        for width in WIDTHS:
            with self.subTest(width=width):
                d = self.open(width, "graph.html")
                self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, "svg rect.bar")), 16)
                for chart in d.find_elements(By.CSS_SELECTOR, "svg > g"):
                    boxes = [t.rect for t in chart.find_elements(By.CSS_SELECTOR, "text.value")]
                    self.assertGreaterEqual(len(boxes), 3)
                    for i, a in enumerate(boxes):
                        for b in boxes[i + 1:]:
                            apart = (a["y"] + a["height"] <= b["y"] or b["y"] + b["height"] <= a["y"] or
                                     a["x"] + a["width"] <= b["x"] or b["x"] + b["width"] <= a["x"])
                            self.assertTrue(apart, f"{a} and {b} overlap")

    def test_pages_fit_a_phone(self):
        d = self.drivers[375]
        for page in self.pages:
            with self.subTest(page=page):
                d.get((SITE / page).as_uri())
                overflow = d.execute_script(
                    "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
                self.assertLessEqual(overflow, 0)
                # Every table shows whole: none needs its own sideways scrolling.
                hidden = d.execute_script(
                    "return [...document.querySelectorAll('div.table')].filter(e => e.scrollWidth > e.clientWidth + 1).length;")
                self.assertEqual(hidden, 0)

    def test_pages_are_valid_html(self):
        for page in self.pages:
            with self.subTest(page=page):
                done = subprocess.run(["tidy", "-errors", "-quiet", str(SITE / page)], capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
