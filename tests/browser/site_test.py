#!/usr/bin/env python3
"""Checks the browser edition's site folder (build-web/site) after the build.

    site_test.py --site SITE --assets ASSETS --shell SHELL --listing FILE
                 [--program=0|1]

Every file the page names is there; every file of the media kit and every
file each screen reads (as the LISTING the native klaverdak_screen_media
wrote gives them, with each screen's chapter, the converter's rules and the
faces) reaches the browser, either in a pack of the kit (as kit.js lists it,
with its very bytes) or streamed from kit/; a chapter's pack holds only its
own files; names carry their content's hash; compressed copies hold their
file's bytes; every web font fonts.css names is there; the site is served
with the content types browsers need.
"""
import argparse
import gzip
import hashlib
import html.parser
import json
import re
import shutil
import subprocess
import sys
import threading
import unittest
import urllib.parse
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "site"))
import serve  # noqa: E402

ARGS = None
# The test server says nothing of each request.
serve.SiteHandler.log_message = lambda *args: None
LISTING = None
NOT_MEDIA = {".md", ".qrc"}
MAGIC = {".png": b"\x89PNG", ".opus": b"OggS", ".webm": b"\x1a\x45\xdf\xa3", ".woff2": b"wOF2", ".wasm": b"\0asm"}
# An MP4 (.m4a, .mp4) opens with the length of its first box, then "ftyp".
BOX_MAGIC = {".m4a": b"ftyp", ".mp4": b"ftyp"}


def starts_with_magic(path):
    if path.suffix in BOX_MAGIC:
        return path.read_bytes()[4:8] == BOX_MAGIC[path.suffix]
    magic = MAGIC.get(path.suffix)
    return magic is None or path.read_bytes()[: len(magic)] == magic


# Names a browser asks for as they are; every other file's name carries a
# hash of its content, so that a server may let browsers keep it for ever.
UNHASHED = {"index.html", "sw.js", "manifest.webmanifest", "credits.html", "klaverdak.conf"}
HASHED = re.compile(r"^(.*)\.([0-9a-f]{8,10})(\.[A-Za-z0-9]+)$")


def plain(name):
    """"host.0123abcd45.js" -> "host.js"."""
    found = HASHED.match(name)
    return found[1] + found[3] if found else name


def the_one(folder, name):
    """The one file in `folder` whose name with its hash is `name`."""
    found = [p for p in folder.iterdir() if p.is_file() and HASHED.match(p.name) and plain(p.name) == name]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} versions of {name} in {folder}")
    return found[0]


def kit_listing(site):
    """What kit.js tells the page: {"packs": ..., "start": ..., "streams": ...}."""
    loader = the_one(site, "kit.js").read_text()
    found = re.fullmatch(r"(?s)(?://[^\n]*\n)*window\.kdKit = (\{.*\});\n", loader)
    if not found:
        raise AssertionError("kit.js sets no window.kdKit")
    return json.loads(found.group(1))


def site_file(site, url):
    return site / urllib.parse.unquote(url)


def hash_in_name(url):
    """The content hash a hashed name carries: "kit/links.0123abcd45.pack" -> "0123abcd45"."""
    found = HASHED.match(url)
    return found[2] if found else None


def packed_files(listing, site):
    """Every packed file as the browser gets it: path -> (pack, bytes)."""
    files = {}
    for name, pack in listing["packs"].items():
        data = site_file(site, pack["url"]).read_bytes()
        for path, offset, size in pack["files"]:
            files[path] = (name, data[offset : offset + size])
    return files


def group_of(screen):
    """The pack a screen's own files go to: the start's, its chapter's, or the program's own screens'."""
    if screen == LISTING["start"]:
        return "start"
    return LISTING["screens"][screen]["chapter"] or "main"


def screen_files():
    """{screen: [its files as the program names them]}."""
    return {screen: entry["files"] for screen, entry in LISTING["screens"].items()}


def conversion_of(name):
    """What the converter makes of a kit file, or None for one the browser reads as it is."""
    return next((c for c in LISTING["conversions"] if name.lower().endswith(c["suffix"])), None)


class References(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        self.found += [value for name, value in attrs if name in ("src", "href") and value]
        # A choice by pixel density names a file in each of its parts.
        self.found += [choice.strip().split(" ")[0] for name, value in attrs if name == "srcset" and value
                       for choice in value.split(",")]


def local_references(page):
    parser = References()
    parser.feed(page.read_text())
    return [r.split("#")[0].split("?")[0] for r in parser.found if not re.match(r"^([a-z]+:|//|#)", r)]


def font_faces(css):
    faces = []
    for block in re.findall(r"@font-face\s*\{([^}]*)\}", css):
        faces.append(dict((k.strip(), v.strip()) for k, v in re.findall(r"([a-z-]+)\s*:\s*([^;]+);", block)))
    return faces


def stand_in_families():
    return {face["family"] for face in LISTING["faces"]}


class SiteFolder(unittest.TestCase):
    def setUp(self):
        self.site = Path(ARGS.site)
        self.shell = Path(ARGS.shell)
        # The page and its scripts, once the browser platform has them.
        self.has_shell = (self.shell / "index.html").is_file()

    def test_the_page_is_copied(self):
        if not self.has_shell:
            self.skipTest("no page yet")
        source_page = (self.shell / "index.html").read_text()
        # The page's scripts, one a room, come as one host.js in the page's order.
        scripts = re.search(r'data-scripts="([^"]*)"', source_page)[1].split()
        rooms = [name for name in scripts if re.fullmatch(r"host-[a-z]+\.js", name)]
        self.assertIn("host-start.js", rooms)
        self.assertEqual(rooms[-1], "host-start.js", "the start comes after the rooms")
        joined = "".join((self.shell / room).read_text().rstrip("\n") + "\n" for room in rooms)
        self.assertEqual(the_one(self.site, "host.js").read_text(), joined)
        for room in rooms:
            self.assertFalse([p for p in self.site.iterdir() if plain(p.name) == room], f"{room} on its own")
        for source in self.shell.iterdir():
            if source.name in rooms:
                continue
            with self.subTest(source.name):
                if source.name == "index.html":
                    # The same but for the hashed names of the files it names and the one script.
                    page = (self.site / "index.html").read_text()
                    unhashed = re.sub(r'((?:src|href)=")([^"]+)(")', lambda m: m[1] + "/".join(map(plain, m[2].split("/"))) + m[3], page)
                    unhashed = re.sub(r'(srcset=")([^"]+)(")', lambda m: m[1] + ", ".join(
                        " ".join([plain(address), density]) for address, density in
                        (choice.strip().split(" ") for choice in m[2].split(","))) + m[3], unhashed)
                    # The loader's scripts by their names, the rooms as host.js where they stood.
                    named = re.search(r'data-scripts="([^"]*)"', unhashed)[1].split()
                    expected = [("host.js" if n == rooms[0] else n) for n in scripts if n not in rooms[1:]]
                    self.assertEqual([plain(name) for name in named], expected)
                    for name in named:
                        self.assertTrue(the_one(self.site, plain(name)).name == name, name)
                    unhashed = re.sub(r'data-scripts="[^"]*"', 'data-scripts=""', unhashed)
                    program = re.search(r'data-program="([^"]*)"', unhashed)[1]
                    self.assertEqual(the_one(self.site, "klaverdak_web.wasm").name, program)
                    unhashed = unhashed.replace(program, "klaverdak_web.wasm")
                    self.assertEqual(unhashed, re.sub(r'data-scripts="[^"]*"', 'data-scripts=""', source_page))
                elif source.name == "sw.js":
                    # The same but for the site's version and files the build wrote in.
                    worker = (self.site / "sw.js").read_text()
                    worker = re.sub(r"const VERSION = '[0-9a-f]{10}';", "const VERSION = 'unbuilt';", worker)
                    worker = re.sub(r"(?s)const FILES = \[\n.*?\n\];", "const FILES = [];", worker)
                    self.assertEqual(worker, source.read_text())
                else:
                    self.assertEqual(the_one(self.site, source.name).read_bytes(), source.read_bytes())

    def test_the_program_is_copied(self):
        if not ARGS.program:
            self.skipTest("no program yet")
        script = the_one(self.site, "klaverdak_web.js")
        wasm = the_one(self.site, "klaverdak_web.wasm")
        self.assertTrue(starts_with_magic(wasm))
        # The script loads the WebAssembly by its hashed name.
        self.assertIn(f'"{wasm.name}"', script.read_text())
        self.assertNotIn('"klaverdak_web.wasm"', script.read_text())

    def test_the_service_worker_keeps_every_file(self):
        if not (self.shell / "sw.js").is_file():
            self.skipTest("no service worker")
        worker = (self.site / "sw.js").read_text()
        files = json.loads(re.search(r"(?s)const FILES = (\[.*?\]);", worker)[1])
        expected = {p.relative_to(self.site).as_posix() for p in self.site.rglob("*")
                    if p.is_file() and p.suffix not in (".gz", ".br") and p.name not in ("sw.js", "klaverdak.conf")}
        self.assertEqual({urllib.parse.unquote(f) for f in files}, expected)
        self.assertIn("index.html", expected)
        self.assertRegex(worker, r"const VERSION = '[0-9a-f]{10}';")

    def test_the_manifest_makes_klaverdak_installable(self):
        if not (self.shell / "icon.svg").is_file():
            self.skipTest("no icon")
        manifest = json.loads((self.site / "manifest.webmanifest").read_text())
        for key, value in {"name": "Klaverdak", "display": "fullscreen", "orientation": "landscape",
                           "start_url": ".", "scope": "."}.items():
            self.assertEqual(manifest[key], value, key)
        self.assertTrue(manifest["description"])
        for key in ("theme_color", "background_color"):
            self.assertRegex(manifest[key], r"^#[0-9a-f]{6}$")
        pngs = {}
        for icon in manifest["icons"]:
            with self.subTest(icon["src"]):
                file = self.site / icon["src"]
                if icon["type"] == "image/png":
                    header = file.read_bytes()[:24]
                    self.assertEqual(header[:4], MAGIC[".png"])
                    size = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
                    self.assertEqual(icon["sizes"], f"{size[0]}x{size[1]}")
                    pngs.setdefault(icon.get("purpose", "any"), set()).add(size[0])
                else:
                    self.assertTrue(file.is_file())
        self.assertLessEqual({192, 512}, pngs["any"])
        self.assertIn("maskable", pngs)

    def test_names_carry_their_contents_hash(self):
        for file in sorted(p for p in self.site.rglob("*") if p.is_file() and p.suffix not in (".gz", ".br")):
            name = file.relative_to(self.site).as_posix()
            with self.subTest(name):
                if name in UNHASHED:
                    continue
                self.assertRegex(file.name, HASHED)
                self.assertTrue(hashlib.sha256(file.read_bytes()).hexdigest().startswith(hash_in_name(file.name)))
                # One version of each: older ones are gone.
                self.assertEqual(the_one(file.parent, plain(file.name)), file)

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

    def test_kit_lists_its_packs_exactly(self):
        listing = kit_listing(self.site)
        self.assertEqual(listing["start"], ["start"])
        seen = set()
        for name, pack in listing["packs"].items():
            with self.subTest(pack=name):
                file = site_file(self.site, pack["url"])
                self.assertRegex(pack["url"], r"^kit/%s\.[0-9a-f]{8,10}\.pack$" % name)
                data = file.read_bytes()
                self.assertTrue(hashlib.sha256(data).hexdigest().startswith(hash_in_name(pack["url"])))
                self.assertEqual(pack["size"], len(data))
                # The files one after the other, nothing between or after them.
                position = 0
                for path, offset, size in pack["files"]:
                    self.assertEqual(offset, position, path)
                    self.assertGreater(size, 0, path)
                    self.assertNotIn(path, seen, "a file in two packs")
                    self.assertFalse(path.startswith("/"), path)
                    seen.add(path)
                    position += size
                self.assertEqual(position, len(data))
        for address, copies in listing["streams"].items():
            with self.subTest(stream=address):
                self.assertTrue(address.startswith("kit/"))
                conversion = conversion_of(address[len("kit/"):][: -len(Path(address).suffix)])
                self.assertTrue(conversion and conversion["streamed"], address)
                # The copy the program names first, then the other, each with its type.
                kit_file = address[: -len(conversion["reads"])]
                expected = [(address, conversion["type"]), (kit_file + conversion["copy"], conversion["copyType"])]
                self.assertEqual(len(copies), len(expected))
                for copy, (name, kind) in zip(copies, expected):
                    url = copy["url"]
                    self.assertEqual(re.sub(r"\.[0-9a-f]{8,10}(\.[a-z0-9]+)$", r"\1", urllib.parse.unquote(url)), name)
                    self.assertEqual(copy["type"], kind)
                    self.assertRegex(kind, r"^(audio|video)/[a-z0-9]+; codecs=")
                    data = site_file(self.site, url).read_bytes()
                    self.assertTrue(hashlib.sha256(data).hexdigest().startswith(hash_in_name(url)))
                    self.assertTrue(starts_with_magic(site_file(self.site, url)), url)
        # Nothing under kit/ that kit.js does not name.
        named = {site_file(self.site, p["url"]) for p in listing["packs"].values()}
        named |= {site_file(self.site, c["url"]) for copies in listing["streams"].values() for c in copies}
        on_disk = {p for p in (self.site / "kit").rglob("*") if p.is_file() and p.suffix not in (".gz", ".br")}
        self.assertEqual(on_disk, named)

    def test_every_kit_file_reaches_the_browser(self):
        listing = kit_listing(self.site)
        packed = packed_files(listing, self.site)
        assets = Path(ARGS.assets)
        expected_streamed = set()
        for source in sorted(p for p in assets.rglob("*") if p.is_file()):
            name = source.relative_to(assets).as_posix()
            kind = source.suffix.lower()
            conversion = conversion_of(name)
            with self.subTest(name):
                if kind in NOT_MEDIA:
                    self.assertNotIn(name, packed)
                elif conversion and not conversion["streamed"]:
                    # Only the drawing the browser reads (at twice the size), no other.
                    read = name + conversion["reads"]
                    self.assertEqual(packed[read][1][:4], MAGIC[Path(read).suffix])
                    if conversion["unread"]:
                        self.assertNotIn(name + conversion["unread"], packed)
                    self.assertNotIn(name, packed)
                elif conversion:
                    streamed = "kit/" + name + conversion["reads"]
                    expected_streamed.add(streamed)
                    for copy, suffix in zip(listing["streams"][streamed], (conversion["reads"], conversion["copy"])):
                        self.assertIn(suffix, {**MAGIC, **BOX_MAGIC})
                        self.assertTrue(starts_with_magic(site_file(self.site, copy["url"])))
                    self.assertNotIn(name, packed)
                else:
                    self.assertEqual(packed[name][1], source.read_bytes())
        self.assertEqual(set(listing["streams"]), expected_streamed)

    def test_every_screen_reads_its_files_from_its_packs(self):
        listing = kit_listing(self.site)
        packed = packed_files(listing, self.site)
        readers = {}  # pack -> the groups whose screens read its files
        for screen, files in screen_files().items():
            for name in files:
                with self.subTest(screen=screen, file=name):
                    path = "embedded/" + name[2:] if name.startswith(":/") else name
                    conversion = conversion_of(path)
                    if conversion and conversion["streamed"]:
                        self.assertIn("kit/" + path + conversion["reads"], listing["streams"])
                        continue
                    if conversion:
                        path += conversion["reads"]
                    self.assertIn(path, packed)
                    pack = packed[path][0]
                    self.assertIn(pack, (group_of(screen), "common", "start"))
                    readers.setdefault(pack, set()).add(group_of(screen))
        # A chapter's pack holds only what its own screens read: the start
        # pack what the start reads, before anything else.
        for pack, groups in readers.items():
            if pack not in ("common", "start"):
                with self.subTest(pack=pack):
                    self.assertEqual(groups, {pack})
        self.assertIn("start", readers["start"])
        # Each chapter of the program's table has a pack of its own, under its name.
        for chapter in LISTING["chapters"]:
            with self.subTest(chapter=chapter["name"]):
                self.assertIn(chapter["name"], listing["packs"])

    def test_compressed_copies_hold_their_files_bytes(self):
        copies = sorted(p for p in self.site.rglob("*") if p.suffix in (".gz", ".br"))
        self.assertTrue(any(p.name.endswith(".wasm.gz") for p in copies) or not ARGS.program)
        for copy in copies:
            with self.subTest(copy.relative_to(self.site).as_posix()):
                original = copy.with_suffix("")
                self.assertTrue(original.is_file())
                # Pictures, sound, film and WOFF2 are compressed already.
                self.assertNotIn(original.suffix, (".woff2", ".opus", ".webm", ".m4a", ".mp4", ".gif", ".jpg", ".png"))
                if copy.suffix == ".gz":
                    unpacked = gzip.decompress(copy.read_bytes())
                elif shutil.which("brotli"):
                    unpacked = subprocess.run(["brotli", "-d", "-c", str(copy)], check=True, capture_output=True).stdout
                else:
                    continue
                self.assertEqual(unpacked, original.read_bytes())
                self.assertLess(copy.stat().st_size, original.stat().st_size)

    def test_every_stand_in_has_its_web_fonts(self):
        fonts = self.site / "fonts"
        faces = font_faces(the_one(fonts, "fonts.css").read_text())
        families = stand_in_families()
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
        ".pack": "application/octet-stream",
        ".opus": "audio/ogg",
        ".webm": "video/webm",
        ".m4a": "audio/mp4",
        ".mp4": "video/mp4",
        ".woff2": "font/woff2",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
        ".svg": "image/svg+xml",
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
    global ARGS, LISTING
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--shell", required=True)
    parser.add_argument("--listing", required=True, help="what the native klaverdak_screen_media listed")
    parser.add_argument("--program", type=int, choices=(0, 1), default=0, help="1 when the build has the program")
    ARGS, rest = parser.parse_known_args()
    LISTING = json.loads(Path(ARGS.listing).read_text())
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
