#!/usr/bin/env python3
"""Serves the browser edition's site folder on this machine.

    python3 tools/site/serve.py [--bind 127.0.0.1] [--port 8080] FOLDER

Python's own server takes its content types partly from the system's
/etc/mime.types (an .opus is audio/opus without it); this one names the
site's kinds itself, so every machine serves them alike.
"""
import argparse
import functools
import http.server
import io
import os

SITE_TYPES = {
    ".wasm": "application/wasm",
    ".pack": "application/octet-stream",
    ".js": "text/javascript",
    ".css": "text/css",
    ".html": "text/html",
    ".opus": "audio/ogg",
    ".webm": "video/webm",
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
                self.end_headers()
                return io.BytesIO(body)
        return super().send_head()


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
