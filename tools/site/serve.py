#!/usr/bin/env python3
"""Serves the browser edition's site folder on this machine.

    python3 tools/site/serve.py [--bind 127.0.0.1] [--port 8080] FOLDER

Python's own server takes its content types partly from the system's
/etc/mime.types (an .opus is audio/opus without it); this one names the
site's kinds itself, so every machine serves them alike. It answers a
request for a part of a file ("Range: bytes=0-99") with that part (206), as
Safari needs for sound and film, or with 416 when the file has no such part.
"""
import argparse
import functools
import http.server
import io
import os
import re

SITE_TYPES = {
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".js": "text/javascript",
    ".css": "text/css",
    ".html": "text/html",
    ".opus": "audio/ogg",
    ".webm": "video/webm",
    ".m4a": "audio/mp4",
    ".mp4": "video/mp4",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".txt": "text/plain; charset=utf-8",
    ".conf": "text/plain; charset=utf-8",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **SITE_TYPES}

    # The site keeps a compressed copy beside the files that gain from it
    # (name.br, name.gz): sent, as a school's server sends it, to a browser
    # that accepts it.
    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if coding in accepted and os.path.isfile(path + suffix) and "Range" not in self.headers:
                with open(path + suffix, "rb") as copy:
                    body = copy.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Vary", "Accept-Encoding")
                # Parts are of the file itself, not of its compressed copy.
                super().end_headers()
                return io.BytesIO(body)
        if "Range" in self.headers and os.path.isfile(path):
            return self.send_part(path)
        return super().send_head()

    def end_headers(self):
        self.send_header("Accept-Ranges", "bytes")
        super().end_headers()

    # One range of bytes, as browsers ask for media: "bytes=FIRST-[LAST]" or
    # "bytes=-LENGTH" (the end). Several ranges at once, or a range that is
    # no range, get the whole file, which HTTP allows; so does an If-Range
    # naming another version of the file.
    def send_part(self, path):
        size = os.path.getsize(path)
        asked = part_asked(self.headers["Range"], size)
        modified = self.date_time_string(int(os.path.getmtime(path)))
        if asked is None or self.headers.get("If-Range", modified) != modified:
            return super().send_head()
        if asked == UNSATISFIABLE:
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        first, last = asked
        body = open(path, "rb")
        body.seek(first)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.send_header("Content-Length", str(last - first + 1))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return Part(body, last - first + 1)


UNSATISFIABLE = "unsatisfiable"


def part_asked(header, size):
    """(first, last) of a single byte range in a file of `size` bytes,
    UNSATISFIABLE when it lies beyond the file, None when the header asks
    for no single range."""
    found = re.fullmatch(r"\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*", header or "")
    if not found or found[1] == found[2] == "":
        return None
    if found[1] == "":
        length = int(found[2])
        if length == 0 or size == 0:
            return UNSATISFIABLE
        return max(0, size - length), size - 1
    first = int(found[1])
    if found[2] != "" and int(found[2]) < first:
        return None
    if first >= size:
        return UNSATISFIABLE
    return first, size - 1 if found[2] == "" else min(int(found[2]), size - 1)


class Part(io.RawIOBase):
    """The first `length` bytes of an open file, read from where it stands."""

    def __init__(self, file, length):
        super().__init__()
        self.file, self.left = file, length

    def readable(self):
        return True

    def read(self, size=-1):
        size = self.left if size is None or size < 0 else min(size, self.left)
        data = self.file.read(size)
        self.left -= len(data)
        return data

    def close(self):
        self.file.close()
        super().close()


def make_server(folder, bind="127.0.0.1", port=8080):
    handler = functools.partial(SiteHandler, directory=folder)
    return http.server.ThreadingHTTPServer((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serve the browser edition's site folder.")
    parser.add_argument("folder")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    server = make_server(args.folder, args.bind, args.port)
    print(f"Klaverdak: http://{args.bind}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
