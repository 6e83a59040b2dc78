#!/usr/bin/env python3
"""Names with the content in them, so that a server may tell browsers to keep
a file for ever: a new content is a new name.

    content_names.py FILE...

renames each FILE to its name with a content hash ("kit.js" becomes
"kit.0123abcd45.js") and prints the new paths, one a line. The site's steps
(make_site.sh, pack_kit.py, finish_site.py) all name files this way.
"""
import hashlib
import re
import sys
from pathlib import Path

# Ten hex digits of SHA-256: a chance of one in 10^12 that two versions of
# a file share a name.
DIGITS = 10
# A name that carries its content's hash just before its last suffix.
HASHED = re.compile(r"\.([0-9a-f]{%d})(\.[A-Za-z0-9]+)$" % DIGITS)


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:DIGITS]


def hashed_name(name, data):
    """"ballet.mid.opus" -> "ballet.mid.<hash>.opus": the hash goes before the last suffix."""
    stem, dot, suffix = name.rpartition(".")
    if not dot or not stem:
        return f"{name}.{content_hash(data)}"
    return f"{stem}.{content_hash(data)}.{suffix}"


def plain_name(name):
    """The name without its hash: what a hashed name was made from."""
    return HASHED.sub(r"\2", name)


def rename_hashed(path):
    path = Path(path)
    target = path.with_name(hashed_name(path.name, path.read_bytes()))
    path.replace(target)
    return target


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for name in sys.argv[1:]:
        print(rename_hashed(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
