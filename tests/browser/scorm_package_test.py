#!/usr/bin/env python3
"""Checks the SCORM 1.2 package a learning platform imports.

scorm_package_test.py ZIP CHAPTERS

Unpacks ZIP and reads its imsmanifest.xml: well-formed, the ADL SCORM 1.2
schema version, one organization "Klaverdak" with an item per chapter of
CHAPTERS (the program's chapter table as JSON) under its Dutch title, every
item a SCO whose launch address is a page of the package that opens that
chapter, every file listed present and every file present listed.
"""
import json
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
ZIP, CHAPTERS = None, None


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = Path(cls.folder.name)
        with zipfile.ZipFile(ZIP) as z:
            for name in z.namelist():
                # Nothing may land outside the folder a platform unpacks into.
                assert not name.startswith("/") and ".." not in Path(name).parts, name
            z.extractall(cls.root)
            cls.entries = {n for n in z.namelist() if not n.endswith("/")}
        cls.manifest = ET.parse(cls.root / "imsmanifest.xml").getroot()
        listing = json.loads(Path(CHAPTERS).read_text(encoding="utf-8"))
        cls.chapters = listing["chapters"] if isinstance(listing, dict) else listing
        cls.resources = {r.get("identifier"): r for r in cls.manifest.iter(f"{CP}resource")}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_scorm_1_2_metadata(self):
        self.assertEqual(self.manifest.tag, f"{CP}manifest")
        metadata = self.manifest.find(f"{CP}metadata")
        self.assertEqual(metadata.findtext(f"{CP}schema"), "ADL SCORM")
        self.assertEqual(metadata.findtext(f"{CP}schemaversion"), "1.2")

    def test_one_organization_with_an_item_per_chapter(self):
        organizations = self.manifest.find(f"{CP}organizations")
        found = organizations.findall(f"{CP}organization")
        self.assertEqual(len(found), 1)
        self.assertEqual(organizations.get("default"), found[0].get("identifier"))
        self.assertEqual(found[0].findtext(f"{CP}title"), "Klaverdak")
        items = found[0].findall(f"{CP}item")
        self.assertEqual([i.findtext(f"{CP}title") for i in items], [c["title"] for c in self.chapters])
        for item, chapter in zip(items, self.chapters):
            with self.subTest(chapter=chapter["name"]):
                resource = self.resources[item.get("identifierref")]
                self.assertEqual(resource.get(f"{ADLCP}scormtype"), "sco")
                launch = resource.get("href")
                page = self.root / launch
                self.assertTrue(launch.endswith(".html") and page.is_file(), launch)
                # The launch page sends the frame on to the site's page, opened on this chapter.
                target = re.search(r'http-equiv="refresh" content="0; url=([^"]+)"', page.read_text()).group(1)
                self.assertEqual(target.split("#")[1], f"chapter={chapter['name']}")
                self.assertTrue((page.parent / target.split("#")[0]).resolve().is_file(), target)
                for dependency in resource.findall(f"{CP}dependency"):
                    self.assertIn(dependency.get("identifierref"), self.resources)

    def test_every_file_listed_and_every_listed_file_present(self):
        listed = [f.get("href") for r in self.resources.values() for f in r.findall(f"{CP}file")]
        self.assertEqual(len(listed), len(set(listed)), "a file listed twice")
        self.assertEqual(set(listed), self.entries - {"imsmanifest.xml"})
        # The site's page and program are among them.
        for name in ["index.html", "sw.js"]:
            self.assertIn(name, listed)
        self.assertTrue(any(n.endswith(".wasm") for n in listed))
        self.assertFalse([n for n in listed if n.endswith((".br", ".gz"))])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    ZIP, CHAPTERS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
