#!/usr/bin/env python3
"""Packs the converted media kit for the browser edition by chapter.

    pack_kit.py CONVERTED_KIT LISTING SITE

CONVERTED_KIT is klaverdak_webmedia's output, LISTING what
klaverdak_screen_media writes: each screen's chapter and files, and the
converter's rules for the file the browser reads. Each screen belongs to a
group: the screen the program starts on to "start", a chapter's screens to
that chapter, the program's own other screens (menu, closing screen,
agreement, music host) to "main". A file goes into the
pack of the one group that reads it, into "common" when several groups read
it, and into "start" whenever the start reads it (the start pack is there
before anything else). Kit files that no screen names go into "common", so
that nothing goes missing.

Writes SITE/kit/<group>.<hash>.pack (the files' bytes one after the other),
the tunes and the film under SITE/kit/ and SITE/kit.<hash>.js, each named
with a hash of its content. kit.js tells the page (host-kit.js, "the kit, in
packs"):

    window.kdKit = {
      packs: {"<group>": {url, size, files: [[path, offset, size], ...]}, ...},
      start: ["start"],
      streams: {"kit/Geluid/x.mid.opus": [
                  {url: "kit/Geluid/x.mid.<hash>.opus", type: "audio/ogg; codecs=opus"},
                  {url: "kit/Geluid/x.mid.<hash>.m4a", type: "audio/mp4; codecs=\"mp4a.40.2\""}], ...}
    };

A streamed file is listed under the address the program asks for (the
converted file it reads), with its copies in the converter's order, each
with its type for the browser's canPlayType.

Paths in files are relative to the program's folder in the page's file
system (/klaverdak).
"""
import json
import shutil
import sys
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_names import hashed_name  # noqa: E402

START, MAIN, COMMON = "start", "main", "common"
# Not media: the kit's credits and the desktop's resource list.
NOT_MEDIA = (".md", ".qrc")


class Listing:
    """What klaverdak_screen_media lists, as the packer and the site test use it."""

    def __init__(self, path):
        self.data = json.loads(Path(path).read_text())
        self.screens = self.data["screens"]
        self.conversions = self.data["conversions"]
        # The converted files the page streams from their URLs: each kit
        # file's first copy, and the other.
        self.streaming = [c for c in self.conversions if c["streamed"]]
        self.streamed = tuple(c[key] for c in self.streaming for key in ("reads", "copy") if c[key])
        # Files the converter makes beside the one the browser reads (a
        # metafile's drawing at its natural size): the site leaves them out.
        self.unread = tuple(c["suffix"] + c["unread"] for c in self.conversions if c["unread"])

    def group_of(self, screen):
        """The pack a screen's own files go to."""
        if screen == self.data["start"]:
            return START
        return self.screens[screen]["chapter"] or MAIN

    def conversion_of(self, path):
        return next((c for c in self.conversions if path.lower().endswith(c["suffix"])), None)

    def copies_of(self, name):
        """[(file, type), ...] of a streamed kit file whose first copy is `name`, or None for another file."""
        for c in self.streaming:
            first = c["suffix"] + c["reads"]
            if name.lower().endswith(first):
                kit_file = name[: len(name) - len(c["reads"])]
                return [(name, c["type"])] + ([(kit_file + c["copy"], c["copyType"])] if c["copy"] else [])
        return None

    def browser_file(self, path):
        """The converted kit's file the browser reads for a screen's file, kit-relative."""
        if path.startswith(":/"):
            path = "embedded/" + path[2:]
        conversion = self.conversion_of(path)
        return path + conversion["reads"] if conversion else path


def kit_files(kit, listing):
    """The converted kit's files the browser reads, kit-relative, in a steady order."""
    files = []
    for path in sorted(p for p in kit.rglob("*") if p.is_file()):
        name = path.relative_to(kit).as_posix()
        if name.lower().endswith(NOT_MEDIA) or name.lower().endswith(listing.unread):
            continue
        files.append(name)
    return files


def plan(files, listing):
    """{group: [files]} for the packed files and the list of streamed ones."""
    readers = {}
    for screen, entry in listing.screens.items():
        for path in entry["files"]:
            readers.setdefault(listing.browser_file(path), set()).add(listing.group_of(screen))
    missing = sorted(set(readers) - set(files))
    if missing:
        raise SystemExit("the converted kit lacks files that screens read: " + ", ".join(missing))
    lacking = sorted(copy for name in files for copy, _ in listing.copies_of(name) or [] if copy not in files)
    if lacking:
        raise SystemExit("the converted kit lacks the other copies of: " + ", ".join(lacking))
    packs, streamed = {}, []
    for name in files:
        if name.lower().endswith(listing.streamed):
            streamed.append(name)
            continue
        groups = readers.get(name, set())
        group = START if START in groups else next(iter(groups)) if len(groups) == 1 else COMMON
        packs.setdefault(group, []).append(name)
    return packs, streamed


def url_of(site_path):
    return urllib.parse.quote(site_path)


def write_site(kit, packs, streamed, site, program):
    out = site / "kit"
    out.mkdir(parents=True, exist_ok=True)
    listing = {"packs": {}, "start": [START] if START in packs else [], "streams": {}}
    for group in sorted(packs):
        data = bytearray()
        files = []
        for name in packs[group]:
            content = (kit / name).read_bytes()
            files.append([name, len(data), len(content)])
            data += content
        pack_name = hashed_name(group + ".pack", data)
        (out / pack_name).write_bytes(data)
        listing["packs"][group] = {"url": url_of("kit/" + pack_name), "size": len(data), "files": files}
    urls = {}
    for name in streamed:
        content = (kit / name).read_bytes()
        target = out / Path(name).parent / hashed_name(Path(name).name, content)
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(kit / name, target)
        urls[name] = url_of(target.relative_to(site).as_posix())
    for name in streamed:
        copies = program.copies_of(name)
        if copies:
            listing["streams"]["kit/" + name] = [{"url": urls[copy], "type": kind} for copy, kind in copies]
    text = ("// The media kit in packs, by chapter (tools/site/pack_kit.py): see host-kit.js.\n"
            "window.kdKit = " + json.dumps(listing, separators=(",", ":")) + ";\n")
    loader = site / hashed_name("kit.js", text.encode())
    loader.write_text(text)
    return loader


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    kit, listing, site = Path(sys.argv[1]), Listing(sys.argv[2]), Path(sys.argv[3])
    packs, streamed = plan(kit_files(kit, listing), listing)
    loader = write_site(kit, packs, streamed, site, listing)
    for group in sorted(packs):
        size = sum((kit / name).stat().st_size for name in packs[group])
        print(f"{group}: {len(packs[group])} files, {(size + 1023) // 1024} KiB")
    print(f"{len(streamed)} streamed; {loader.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
