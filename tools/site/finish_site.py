#!/usr/bin/env python3
"""The last step of the browser edition's site (make_site.sh copy).

    finish_site.py SITE FILE...

Puts the page and the program (FILE...) into SITE, each but index.html and
sw.js under a name with a hash of its content, so that a server may let
browsers keep them for ever: the program's script names its WebAssembly by
that name, and index.html names the page's files, the kit's list (kit.js)
and the fonts' style sheet (fonts/fonts.css) by theirs, and its picture of
the splash (first-screen.png, first-screen@2x.png) too, checked against the
size the program paints it at (first-screen.json). Older versions go.
The page's scripts, one a room in its folder, reach the site as one host.js
in the order index.html's loader names them.

Draws the icons of the installed program from the page's icon.svg (with
Debian's rsvg-convert), writes manifest.webmanifest, and writes into the
service worker (sw.js) the list of the site's files and a version that
changes with any of them, so that a new build is a new service worker.

Beside every file that compresses well it puts a gzip copy (.gz) and, when
Debian's brotli is there, a brotli copy (.br), for servers that send a
compressed copy as it is (nginx's gzip_static) instead of compressing each
request.
"""
import gzip
import json
import re
import shutil
import subprocess
import sys
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_names import HASHED, content_hash, hashed_name, plain_name  # noqa: E402

# Names a browser asks for as they are: the page's address, what the
# browser itself looks for beside it, and what a school may put there.
UNHASHED = {"index.html", "sw.js", "manifest.webmanifest", "credits.html", "klaverdak.conf"}
PROGRAM = "klaverdak_web"
# The lessons' background runs from this sky blue at the top to this pale
# blue at the bottom.
SKY = "#8ab9f2"
PALE_SKY = "#e0f4fc"
MANIFEST = {
    "name": "Klaverdak",
    "short_name": "Klaverdak",
    "description": "Leer veilig surfen op het internet: zeven hoofdstukken voor kinderen van 9 tot 12 jaar, "
    "over het internet, links, pop-ups, spyware, cookies, chatten en downloaden.",
    "lang": "nl",
    "start_url": ".",
    "scope": ".",
    "display": "fullscreen",
    "orientation": "landscape",
    "theme_color": SKY,
    "background_color": PALE_SKY,
}
# Kinds that compress; pictures, sound, film and WOFF2 fonts are compressed
# already.
COMPRESSIBLE = {".wasm", ".js", ".css", ".html", ".json", ".webmanifest", ".svg", ".pack", ".txt"}
COPIES = (".gz", ".br")
# A copy that saves less than a tenth is not worth a second file.
WORTH = 0.9


def put(site, name, data):
    """Writes `data` as `name` in SITE, hashed unless it is one of UNHASHED; drops
    the other versions of it. Returns the name it has in SITE."""
    target = name if name in UNHASHED else hashed_name(name, data)
    for other in site.iterdir():
        if other.name != target and (other.name == name or (HASHED.search(other.name) and plain_name(other.name) == name)):
            other.unlink()
    file = site / target
    # A hashed name is its content: only an unhashed file may differ.
    if not file.is_file() or (target in UNHASHED and file.read_bytes() != data):
        file.write_bytes(data)
    return target


def find_hashed(site, reference):
    """The name under which SITE has the file a page names as `reference`."""
    if reference.endswith("/") or (site / reference).is_file():
        return reference
    folder, _, name = reference.rpartition("/")
    found = [p.name for p in (site / folder).glob("*") if HASHED.search(p.name) and plain_name(p.name) == name]
    if len(found) > 1:
        raise SystemExit(f"the page names {reference}: the site has {len(found)} versions of it")
    # One the site lacks stays as it is: the site test names it.
    return (folder + "/" if folder else "") + found[0] if found else reference


def render(svg, size):
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert (Debian package librsvg2-bin) draws the icons")
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size)], input=svg, check=True,
                          capture_output=True).stdout


def on_sky(svg):
    """The icon on the lessons' sky, filling the square, the drawing within the
    middle circle that any mask keeps (a maskable icon; Apple's touch icon)."""
    inner = re.sub(rb"^.*?<svg[^>]*>", b"", svg, count=1, flags=re.S)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">'
            f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY}"/>'
            f'<stop offset="1" stop-color="{PALE_SKY}"/></linearGradient></defs>'
            f'<rect width="32" height="32" fill="url(#sky)"/>'
            f'<svg x="4.8" y="4.8" width="22.4" height="22.4" viewBox="0 0 32 32">').encode() + inner + b"</svg>"


def publish_icons(site, svg):
    """The installed program's icons, drawn from the page's icon; their names."""
    icons = {
        "icon-192.png": render(svg, 192),
        "icon-512.png": render(svg, 512),
        "icon-maskable-512.png": render(on_sky(svg), 512),
        "icon-180.png": render(on_sky(svg), 180),
    }
    return {name: put(site, name, data) for name, data in icons.items()}


def publish_manifest(site, icons, svg_name):
    manifest = dict(MANIFEST, icons=[
        {"src": icons["icon-192.png"], "sizes": "192x192", "type": "image/png"},
        {"src": icons["icon-512.png"], "sizes": "512x512", "type": "image/png"},
        {"src": icons["icon-maskable-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        {"src": svg_name, "sizes": "any", "type": "image/svg+xml"},
    ])
    put(site, "manifest.webmanifest", (json.dumps(manifest, indent=2, ensure_ascii=False) + "\n").encode())


def publish_service_worker(site, source):
    """sw.js with the site's files (as their addresses, relative to it) and a version of them all."""
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.suffix not in COPIES and p.name not in ("sw.js", "klaverdak.conf"))
    # A hashed name stands for its content; the other files are read.
    version = content_hash("".join(
        f"{f} {'' if HASHED.search(f) else content_hash((site / f).read_bytes())}\n" for f in files).encode())
    text = source.decode()
    for line, filled in (("const VERSION = 'unbuilt';", f"const VERSION = '{version}';"),
                         ("const FILES = [];", "const FILES = " + json.dumps([urllib.parse.quote(f) for f in files],
                                                                               indent=2) + ";")):
        if text.count(line) != 1:
            raise SystemExit(f"sw.js has not the line {line!r} once")
        text = text.replace(line, filled)
    put(site, "sw.js", text.encode())


# The page's own scripts, one a room in its folder (host-kit.js, ...), and
# the rest, named by index.html's first script (load.js) one after the
# other in its data-scripts: the browser gets the rooms as one file,
# host.js, in their order, so that they cost one request before the name box.
SCRIPTS = re.compile(rb'(data-scripts=")([^"]*)(")')
# The program's WebAssembly, which the loader asks for beside the scripts.
PROGRAM_NAMED = re.compile(rb'(data-program=")([^"]*)(")')
ROOM = re.compile(r"host-[a-z]+\.js")
JOINED = "host.js"


def named_scripts(page):
    """The scripts index.html's loader names, in order."""
    lists = SCRIPTS.findall(page)
    if len(lists) != 1:
        raise SystemExit(f"index.html names the page's scripts in {len(lists)} lists, not one")
    return lists[0][1].decode().split()


def join_rooms(page, files, site):
    """index.html naming host.js instead of the rooms; host.js goes into `files`."""
    scripts = named_scripts(page)
    rooms = [name for name in scripts if ROOM.fullmatch(name)]
    first = scripts.index(rooms[0]) if rooms else 0
    if not rooms or scripts[first:first + len(rooms)] != rooms:
        raise SystemExit("index.html names the page's rooms (host-*.js) apart, not in one run")
    missing = [room for room in rooms if room not in files]
    if missing:
        raise SystemExit(f"index.html names {', '.join(missing)}, which the page lacks")
    files[JOINED] = b"".join(files.pop(room).rstrip(b"\n") + b"\n" for room in rooms)
    # The rooms on their own, from a site built before, are not the page's any more.
    for other in site.iterdir():
        if HASHED.search(other.name) and plain_name(other.name) in rooms:
            other.unlink()
    joined = scripts[:first] + [JOINED] + scripts[first + len(rooms):]
    return SCRIPTS.sub(lambda m: m[1] + " ".join(joined).encode() + m[3], page)


# The splash's picture in index.html, which the program's own drawing
# (klaverdak_first_screen) gives: the page must show it at the size the
# program paints the splash.
FIRST_SCREEN = "first-screen.json"
FIRST_PICTURE = re.compile(rb'<img src="first-screen\.png" srcset="[^"]*" width="(\d+)" height="(\d+)"')


def check_first_screen(page, facts):
    first = json.loads(facts)
    shown = FIRST_PICTURE.findall(page)
    if len(shown) != 1:
        raise SystemExit(f"index.html shows the splash's picture {len(shown)} times, not once")
    if (int(shown[0][0]), int(shown[0][1])) != (first["width"], first["height"]):
        raise SystemExit(f"index.html shows the splash's picture at {shown[0][0].decode()} x {shown[0][1].decode()}, "
                         f"the program paints it at {first['width']} x {first['height']}")


def publish(files, site):
    site.mkdir(parents=True, exist_ok=True)
    files = {Path(f).name: Path(f).read_bytes() for f in files}
    page = files.pop("index.html", None)
    if page is not None:
        page = join_rooms(page, files, site)
    first_screen = files.pop(FIRST_SCREEN, None)
    if page is not None and first_screen is not None:
        check_first_screen(page, first_screen)
    worker = files.pop("sw.js", None)
    wasm = files.pop(PROGRAM + ".wasm", None)
    if wasm is not None:
        wasm_name = put(site, PROGRAM + ".wasm", wasm)
        # The program's script loads its WebAssembly by name.
        script = files[PROGRAM + ".js"]
        asked = f'"{PROGRAM}.wasm"'.encode()
        if script.count(asked) != 1:
            raise SystemExit(f"{PROGRAM}.js names {PROGRAM}.wasm {script.count(asked)} times, not once")
        files[PROGRAM + ".js"] = script.replace(asked, f'"{wasm_name}"'.encode())
    names = {name: put(site, name, data) for name, data in files.items()}
    if "icon.svg" in files:
        publish_manifest(site, publish_icons(site, files["icon.svg"]), names["icon.svg"])
    if page is not None:
        local = re.compile(rb'((?:src|href)=")([^"#?:]+)(")')
        page = local.sub(lambda m: m[1] + find_hashed(site, m[2].decode()).encode() + m[3], page)
        # A picture's choice by pixel density: "name 1x, name@2x 2x".
        srcset = re.compile(rb'(srcset=")([^"]+)(")')
        page = srcset.sub(lambda m: m[1] + b", ".join(
            find_hashed(site, address.decode()).encode() + b" " + density
            for address, density in (choice.strip().split(b" ") for choice in m[2].split(b","))) + m[3], page)
        page = SCRIPTS.sub(lambda m: m[1] + b" ".join(
            find_hashed(site, name.decode()).encode() for name in m[2].split()) + m[3], page)
        page = PROGRAM_NAMED.sub(lambda m: m[1] + find_hashed(site, m[2].decode()).encode() + m[3], page)
        put(site, "index.html", page)
    # Last: it lists everything else.
    if worker is not None:
        publish_service_worker(site, worker)


def compressed(kind, file, data):
    if kind == ".gz":
        # No name or time in the header: the same file gives the same copy.
        return gzip.compress(data, compresslevel=9, mtime=0)
    return subprocess.run(["brotli", "--best", "--stdout", str(file)], check=True, capture_output=True).stdout


def compress_site(site):
    """Makes the copies that are missing or older than their file; drops those of files gone.

    Files whose copies were not worth it are noted beside the site, so that
    the next build does not try them again while they stay the same.
    """
    kinds = [".gz"] + ([".br"] if shutil.which("brotli") else [])
    if len(kinds) == 1:
        print("brotli not found (Debian package brotli): only gzip copies", file=sys.stderr)
    notes = site.parent / (site.name + ".uncompressed")
    tried = set(notes.read_text().splitlines()) if notes.is_file() else set()
    not_worth = set()
    for file in sorted(p for p in site.rglob("*") if p.is_file()):
        if file.suffix in COPIES:
            if not file.with_suffix("").is_file():
                file.unlink()
            continue
        if file.suffix not in COMPRESSIBLE:
            continue
        facts = f"{file.relative_to(site).as_posix()}\t{file.stat().st_size}\t{file.stat().st_mtime_ns}"
        if facts in tried:
            not_worth.add(facts)
            continue
        data = None
        for kind in kinds:
            copy = file.with_name(file.name + kind)
            if copy.is_file() and copy.stat().st_mtime >= file.stat().st_mtime:
                continue
            data = data if data is not None else file.read_bytes()
            smaller = compressed(kind, file, data)
            if len(smaller) <= WORTH * len(data):
                copy.write_bytes(smaller)
            else:
                copy.unlink(missing_ok=True)
                not_worth.add(facts)
    notes.write_text("".join(line + "\n" for line in sorted(not_worth)))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    site = Path(sys.argv[1])
    publish(sys.argv[2:], site)
    compress_site(site)
    return 0


if __name__ == "__main__":
    sys.exit(main())
