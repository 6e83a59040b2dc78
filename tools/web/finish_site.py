#!/usr/bin/env python3
"""The last step of the browser edition's site (make_site.sh copy).

    finish_site.py SITE FILE...

Copies the page and the program (FILE...) into SITE where they changed, and
beside every file that compresses well a gzip copy (.gz) and, when Debian's
brotli is there, a brotli copy (.br), for servers that send a compressed
copy as it is (nginx's gzip_static, Apache's MultiViews) instead of
compressing each request.
"""
import gzip
import shutil
import subprocess
import sys
from pathlib import Path

# Kinds that compress; pictures, sound, film and WOFF2 fonts are compressed
# already.
COMPRESSIBLE = {".wasm", ".js", ".css", ".html", ".json", ".webmanifest", ".svg", ".pack", ".txt"}
COPIES = (".gz", ".br")
# A copy that saves less than a tenth is not worth a second file.
WORTH = 0.9


def copy_changed(files, site):
    site.mkdir(parents=True, exist_ok=True)
    for file in map(Path, files):
        target = site / file.name
        if not target.is_file() or target.read_bytes() != file.read_bytes():
            shutil.copyfile(file, target)


def compressed(kind, data, work):
    if kind == ".gz":
        # No name or time in the header: the same file gives the same copy.
        return gzip.compress(data, compresslevel=9, mtime=0)
    work.write_bytes(data)
    return subprocess.run(["brotli", "--best", "--stdout", str(work)], check=True, capture_output=True).stdout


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
    work = site.parent / (site.name + ".compressing")
    try:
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
                smaller = compressed(kind, data, work)
                if len(smaller) <= WORTH * len(data):
                    copy.write_bytes(smaller)
                else:
                    copy.unlink(missing_ok=True)
                    not_worth.add(facts)
    finally:
        work.unlink(missing_ok=True)
    notes.write_text("".join(line + "\n" for line in sorted(not_worth)))


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    site = Path(sys.argv[1])
    copy_changed(sys.argv[2:], site)
    compress_site(site)
    return 0


if __name__ == "__main__":
    sys.exit(main())
