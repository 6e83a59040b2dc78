#!/usr/bin/env python3
"""Checks the browser edition's site folder (build-web/site) after the build.

    site_test.py --site SITE --assets ASSETS --shell SHELL --font-table FILE [--program=0|1]

Every file the page names is there; every file of the media kit reaches the
browser, either packed in kit.data (as kit.js lists it) or streamed from
kit/; every web font fonts.css names is there; the site is served with the
content types browsers need.
"""
import argparse
import html.parser
import json
import re
import sys
import threading
import unittest
import urllib.parse
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools" / "web"))
import serve  # noqa: E402

ARGS = None
# The test server says nothing of each request.
serve.SiteHandler.log_message = lambda *args: None
STREAMED = {".mid": ".opus", ".midi": ".opus", ".wmv": ".webm"}
NOT_MEDIA = {".md", ".qrc"}
MAGIC = {".png": b"\x89PNG", ".opus": b"OggS", ".webm": b"\x1a\x45\xdf\xa3", ".woff2": b"wOF2", ".wasm": b"\0asm"}


def starts_with_magic(path):
    magic = MAGIC.get(path.suffix)
    return magic is None or path.read_bytes()[: len(magic)] == magic


def kit_listing(site):
    """The files kit.js puts in the in-memory file system: name -> (start, end), and the size it expects."""
    loader = (site / "kit.js").read_text()
    found = re.search(r"loadPackage\((\{.*\})\);", loader)
    if not found:
        raise AssertionError("kit.js lists no package")
    metadata = json.loads(found.group(1))
    return {f["filename"]: (f["start"], f["end"]) for f in metadata["files"]}, metadata["remote_package_size"]


class References(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        self.found += [value for name, value in attrs if name in ("src", "href") and value]


def local_references(page):
    parser = References()
    parser.feed(page.read_text())
    return [r.split("#")[0].split("?")[0] for r in parser.found if not re.match(r"^([a-z]+:|//|#)", r)]


def font_faces(css):
    faces = []
    for block in re.findall(r"@font-face\s*\{([^}]*)\}", css):
        faces.append(dict((k.strip(), v.strip()) for k, v in re.findall(r"([a-z-]+)\s*:\s*([^;]+);", block)))
    return faces


def stand_in_families(table):
    return set(re.findall(r'^\s*\{"[^"]*", "([^"]*)"', table.read_text(), re.M))


class SiteFolder(unittest.TestCase):
    def setUp(self):
        self.site = Path(ARGS.site)
        self.shell = Path(ARGS.shell)
        # The page and its scripts, once the browser platform has them.
        self.has_shell = (self.shell / "index.html").is_file()

    def test_the_page_is_copied(self):
        if not self.has_shell:
            self.skipTest("no page yet")
        for source in self.shell.iterdir():
            with self.subTest(source.name):
                self.assertEqual((self.site / source.name).read_bytes(), source.read_bytes())

    def test_the_program_is_copied(self):
        if not ARGS.program:
            self.skipTest("no program yet")
        for name in ("klaverdak_web.js", "klaverdak_web.wasm"):
            with self.subTest(name):
                self.assertTrue((self.site / name).is_file())
                self.assertTrue(starts_with_magic(self.site / name))

    def test_every_file_a_page_names_is_there(self):
        pages = ["credits.html"] + (["index.html"] if self.has_shell else [])
        for page in pages:
            for reference in local_references(self.site / page):
                if reference == "index.html" and not self.has_shell:
                    continue
                with self.subTest(page=page, reference=reference):
                    # A folder's address names its index.html.
                    target = self.site / reference / ("index.html" if reference.endswith("/") else "")
                    self.assertTrue(target.is_file())

    def test_kit_loader_and_data_agree(self):
        listing, size = kit_listing(self.site)
        self.assertEqual(size, (self.site / "kit.data").stat().st_size)
        position = 0
        for name, (start, end) in sorted(listing.items(), key=lambda item: item[1]):
            with self.subTest(name):
                self.assertTrue(name.startswith("/klaverdak/"))
                self.assertEqual(start, position)
                self.assertGreater(end, start)
                position = end
        self.assertEqual(position, size)

    def test_every_kit_file_reaches_the_browser(self):
        listing, _ = kit_listing(self.site)
        data = (self.site / "kit.data").read_bytes()
        assets = Path(ARGS.assets)
        expected_streamed = set()
        for source in sorted(p for p in assets.rglob("*") if p.is_file()):
            name = source.relative_to(assets).as_posix()
            kind = source.suffix.lower()
            with self.subTest(name):
                if kind in NOT_MEDIA:
                    self.assertNotIn("/klaverdak/" + name, listing)
                elif kind == ".wmf":
                    for png in (name + ".png", name + "@2x.png"):
                        start, end = listing["/klaverdak/" + png]
                        self.assertEqual(data[start : start + 4], MAGIC[".png"])
                elif kind in STREAMED:
                    streamed = Path(name + STREAMED[kind])
                    expected_streamed.add(streamed.as_posix())
                    self.assertTrue(starts_with_magic(self.site / "kit" / streamed))
                    self.assertNotIn("/klaverdak/" + streamed.as_posix(), listing)
                    self.assertNotIn("/klaverdak/" + name, listing)
                else:
                    start, end = listing["/klaverdak/" + name]
                    self.assertEqual(data[start:end], source.read_bytes())
        streamed_in_site = {p.relative_to(self.site / "kit").as_posix() for p in (self.site / "kit").rglob("*") if p.is_file()}
        self.assertEqual(streamed_in_site, expected_streamed)

    def test_every_stand_in_has_its_web_fonts(self):
        fonts = self.site / "fonts"
        faces = font_faces((fonts / "fonts.css").read_text())
        families = stand_in_families(Path(ARGS.font_table))
        self.assertEqual({face["font-family"].strip('"') for face in faces}, families)
        for face in faces:
            with self.subTest(face["src"]):
                file = fonts / re.search(r'url\("([^"]+)"\)', face["src"]).group(1)
                self.assertTrue(file.is_file())
                self.assertTrue(starts_with_magic(file))
                self.assertRegex(face["font-weight"], r"^[1-9]\d{2}$")
                self.assertIn(face["font-style"], ("normal", "italic", "oblique"))
                self.assertEqual(face["font-display"], "block")
        credits = (self.site / "credits.html").read_text()
        for family in families:
            self.assertIn(f"<h2>{family}</h2>", credits)


class Serving(unittest.TestCase):
    """Each kind of file in the site is served with the type a browser needs."""

    TYPES = {
        ".html": "text/html",
        ".js": "text/javascript",
        ".css": "text/css",
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".opus": "audio/ogg",
        ".webm": "video/webm",
        ".woff2": "font/woff2",
    }

    def test_content_types(self):
        site = Path(ARGS.site)
        server = serve.make_server(str(site), "127.0.0.1", 0)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            port = server.server_address[1]
            for kind, content_type in self.TYPES.items():
                sample = next((p for p in sorted(site.rglob("*" + kind)) if p.is_file()), None)
                if sample is None:
                    continue
                path = sample.relative_to(site).as_posix()
                with self.subTest(path):
                    with urllib.request.urlopen(f"http://127.0.0.1:{port}/{urllib.parse.quote(path)}") as reply:
                        self.assertEqual(reply.headers.get_content_type(), content_type)
                        self.assertEqual(len(reply.read()), sample.stat().st_size)
        finally:
            server.shutdown()
            server.server_close()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--shell", required=True)
    parser.add_argument("--font-table", required=True)
    parser.add_argument("--program", type=int, choices=(0, 1), default=0, help="1 when the build has the program")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
