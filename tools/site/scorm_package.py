#!/usr/bin/env python3
"""Klaverdak as a SCORM 1.2 package, for a school's learning platform.

scorm_package.py SITE CHAPTERS ZIP

Packs the browser site SITE into ZIP with an imsmanifest.xml: one
organization "Klaverdak" with an item per chapter of CHAPTERS (what the
program lists of its chapters, as JSON: each with its "name" and Dutch
"title"), each a SCO that starts its chapter. A SCO's launch page (start/NAME.html) sends the
frame on to the site's page with the chapter's link (index.html#chapter=NAME):
a plain file name, which every platform launches as it is, where a link's
"#" is sometimes lost. The site's files are one shared asset resource that
every SCO depends on, each file listed. The compressed copies a school's
web server hands out (.br, .gz) stay out: a platform serves the files as
they are.
"""
import html
import json
import re
import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import quoteattr

COMPRESSED = (".br", ".gz")
LINK_NAME = re.compile(r"[a-z]+")


def site_files(site: Path) -> list[str]:
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    present = set(files)
    return [f for f in files if not (f.endswith(COMPRESSED) and f.rsplit(".", 1)[0] in present)]


def chapter_table(listing) -> list[dict]:
    """The chapters of the program's listing (a list of chapters, or the
    listing with its "chapters"), as {"name", "title"}."""
    rows = listing["chapters"] if isinstance(listing, dict) else listing
    return [{"name": r.get("name", ""), "title": r.get("title", "")} for r in rows]


def launch_page(chapter: dict) -> str:
    target = f"../index.html#chapter={chapter['name']}"
    return ("<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(chapter['title'])} - Klaverdak</title>\n"
            f"<meta http-equiv=\"refresh\" content=\"0; url={html.escape(target)}\">\n</head>\n<body>\n"
            f"<p><a href=\"{html.escape(target)}\">{html.escape(chapter['title'])}</a></p>\n</body>\n</html>\n")


def manifest(chapters: list[dict], files: list[str]) -> str:
    items, resources = [], []
    for c in chapters:
        name = c["name"]
        items.append(f'      <item identifier="item-{name}" identifierref="sco-{name}" isvisible="true">\n'
                     f'        <title>{html.escape(c["title"], quote=False)}</title>\n      </item>')
        resources.append(f'    <resource identifier="sco-{name}" type="webcontent" adlcp:scormtype="sco" '
                         f'href="start/{name}.html">\n      <file href="start/{name}.html"/>\n'
                         '      <dependency identifierref="site"/>\n    </resource>')
    listed = "\n".join(f"      <file href={quoteattr(f)}/>" for f in files)
    resources.append(f'    <resource identifier="site" type="webcontent" adlcp:scormtype="asset">\n{listed}\n'
                     '    </resource>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<manifest identifier="klaverdak" version="1.0"\n'
            '          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"\n'
            '          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">\n'
            '  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n  </metadata>\n'
            '  <organizations default="klaverdak">\n    <organization identifier="klaverdak">\n'
            '      <title>Klaverdak</title>\n' + "\n".join(items) + '\n    </organization>\n  </organizations>\n'
            '  <resources>\n' + "\n".join(resources) + '\n  </resources>\n</manifest>\n')


def main() -> None:
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    site, table, out = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    if not (site / "index.html").is_file():
        raise SystemExit(f"{site} holds no site (no index.html)")
    chapters = chapter_table(json.loads(table.read_text(encoding="utf-8")))
    for c in chapters:
        # The name becomes a file name and part of the page's link.
        if not LINK_NAME.fullmatch(c.get("name", "")) or not c.get("title"):
            raise SystemExit(f"a chapter without a plain name or a title: {c}")
    files = site_files(site)
    if any(f.startswith("start/") or f == "imsmanifest.xml" for f in files):
        raise SystemExit("the site has a file of its own where the package puts its launch pages")
    pages = {f"start/{c['name']}.html": launch_page(c) for c in chapters}
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_suffix(".partial")
    # Fixed dates and order: the same site makes the same package.
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        def put(name: str, data: bytes) -> None:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
        put("imsmanifest.xml", manifest(chapters, files).encode())
        for name, text in pages.items():
            put(name, text.encode())
        for name in files:
            put(name, (site / name).read_bytes())
    partial.replace(out)
    print(f"{out}: {len(chapters)} chapters, {len(files) + len(pages)} files, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
