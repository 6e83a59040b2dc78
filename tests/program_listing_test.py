#!/usr/bin/env python3
"""Checks what klaverdak_screen_media lists of the program for the site's
tools, its tests and the walks:

    program_listing_test.py TOOL

The listing is JSON; each chapter has a plain link name, a title and its
first screen among its own screens, and all but the first have a button on
the main menu, none over another; each screen belongs to the chapter that
lists it, or to none (the splash, the menu); the converter's rules name a
lower-case suffix and the file the browser reads; every face's stand-in
comes from an installed Debian package that holds a font of that family.
"""
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = None


def listing():
    with tempfile.TemporaryDirectory() as work:
        out = Path(work) / "listing.json"
        subprocess.run([TOOL, str(out)], check=True)
        return json.loads(out.read_text(encoding="utf-8"))


class ProgramListing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.listing = listing()

    def test_stdout_and_the_file_say_the_same(self):
        printed = subprocess.run([TOOL], check=True, capture_output=True, text=True).stdout
        self.assertEqual(json.loads(printed), self.listing)

    def test_each_chapter_holds_its_first_screen_and_the_first_alone_has_no_button(self):
        chapters = self.listing["chapters"]
        screens = self.listing["screens"]
        self.assertEqual(len({c["name"] for c in chapters}), len(chapters))
        for index, chapter in enumerate(chapters):
            with self.subTest(chapter["name"]):
                self.assertRegex(chapter["name"], r"^[a-z]+$")
                self.assertTrue(chapter["title"].strip())
                self.assertIn(chapter["first"], chapter["screens"])
                self.assertEqual(screens[chapter["first"]]["chapter"], chapter["name"])
                self.assertEqual(chapter["button"] is None, index == 0)

    def test_the_menus_buttons_lie_apart(self):
        boxes = [c["button"]["twips"] for c in self.listing["chapters"] if c["button"]]
        for i, (left, top, width, height) in enumerate(boxes):
            self.assertGreater(width, 0)
            self.assertGreater(height, 0)
            for other_left, other_top, other_width, other_height in boxes[i + 1:]:
                apart = (left + width <= other_left or other_left + other_width <= left or
                         top + height <= other_top or other_top + other_height <= top)
                self.assertTrue(apart, (left, top, other_left, other_top))

    def test_each_screen_belongs_to_the_chapter_that_lists_it(self):
        owner = {}
        for chapter in self.listing["chapters"]:
            for screen in chapter["screens"]:
                self.assertNotIn(screen, owner, "a screen in two chapters")
                owner[screen] = chapter["name"]
        for screen, entry in self.listing["screens"].items():
            with self.subTest(screen):
                self.assertEqual(entry["chapter"], owner.get(screen))
        for own in (self.listing["start"], self.listing["menu"]):
            self.assertIsNone(self.listing["screens"][own]["chapter"], own)

    def test_the_converters_rules(self):
        suffixes = [c["suffix"] for c in self.listing["conversions"]]
        self.assertEqual(len(set(suffixes)), len(suffixes))
        for conversion in self.listing["conversions"]:
            with self.subTest(conversion["suffix"]):
                self.assertRegex(conversion["suffix"], r"^\.[a-z0-9]+$")
                self.assertRegex(conversion["reads"], r"^[@a-z0-9.]*\.[a-z0-9]+$")
                self.assertGreaterEqual(conversion["scale"], 1)

    def test_every_stand_in_comes_from_an_installed_package_with_that_family(self):
        for face in self.listing["faces"]:
            with self.subTest(face["face"]):
                files = subprocess.run(["dpkg", "-L", face["package"]], capture_output=True, text=True)
                self.assertEqual(files.returncode, 0, f"{face['package']} is not installed")
                fonts = [f for f in files.stdout.splitlines() if re.search(r"\.(ttf|otf|t1|pfb)$", f)]
                self.assertTrue(fonts, f"{face['package']} holds no font files")
                if shutil.which("fc-scan"):
                    families = set()
                    for font in fonts:
                        scan = subprocess.run(["fc-scan", "--format", "%{family}\n", font],
                                              capture_output=True, text=True).stdout
                        families |= {name for line in scan.splitlines() for name in line.split(",")}
                    self.assertIn(face["family"], families)


def main():
    global TOOL
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    TOOL = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)


if __name__ == "__main__":
    sys.exit(main())
