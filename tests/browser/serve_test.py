#!/usr/bin/env python3
"""tools/site/serve.py answers requests for a part of a file as Safari needs
for sound and film: 206 with the part, 416 for a part beyond the file, the
whole file where a request names no single part. Served on 127.0.0.1 from a
small folder made here.

    python3 tests/browser/serve_test.py
"""
import http.client
import sys
import tempfile
import threading
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "site"))
import serve  # noqa: E402

serve.SiteHandler.log_message = lambda *args: None

# 1000 bytes that differ from place to place, so a wrong part shows.
TUNE = bytes((i * 7 + i // 256) % 251 for i in range(1000))


class Ranges(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        site = Path(cls.folder.name)
        (site / "kit").mkdir()
        (site / "kit" / "tune.m4a").write_bytes(TUNE)
        (site / "kit" / "empty.mp4").write_bytes(b"")
        # A compressed copy beside a file: never sent for a part of the file.
        (site / "kit.js").write_bytes(b"window.kdKit = {};\n" * 40)
        (site / "kit.js.gz").write_bytes(b"\x1f\x8b not the script")
        cls.server = serve.make_server(str(site), "127.0.0.1", 0)
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def ask(self, path, headers, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        try:
            connection.request(method, path, headers=headers)
            reply = connection.getresponse()
            return reply.status, {k.lower(): v for k, v in reply.getheaders()}, reply.read()
        finally:
            connection.close()

    def test_parts_of_a_tune(self):
        whole = (200, None, TUNE)
        cases = [
            # Range header, status, Content-Range, body
            ("bytes=0-99", 206, "bytes 0-99/1000", TUNE[:100]),
            ("bytes=0-1", 206, "bytes 0-1/1000", TUNE[:2]),
            ("bytes=0-", 206, "bytes 0-999/1000", TUNE),
            ("bytes=500-", 206, "bytes 500-999/1000", TUNE[500:]),
            ("bytes=990-2000", 206, "bytes 990-999/1000", TUNE[990:]),
            ("bytes=999-999", 206, "bytes 999-999/1000", TUNE[999:]),
            ("bytes=-10", 206, "bytes 990-999/1000", TUNE[-10:]),
            ("bytes=-5000", 206, "bytes 0-999/1000", TUNE),
            ("bytes=1000-", 416, "bytes */1000", b""),
            ("bytes=4000-4100", 416, "bytes */1000", b""),
            ("bytes=-0", 416, "bytes */1000", b""),
            # No single range: the whole file.
            ("bytes=0-9,20-29", *whole),
            ("bytes=50-10", *whole),
            ("bytes=-", *whole),
            ("lines=1-2", *whole),
        ]
        for header, status, content_range, body in cases:
            with self.subTest(range=header):
                got_status, headers, got_body = self.ask("/kit/tune.m4a", {"Range": header})
                self.assertEqual(got_status, status)
                self.assertEqual(headers.get("content-range"), content_range)
                self.assertEqual(got_body, body)
                self.assertEqual(int(headers["content-length"]), len(body))
                self.assertEqual(headers.get("accept-ranges"), "bytes")
                if status != 416:
                    self.assertEqual(headers["content-type"], "audio/mp4")

    def test_a_whole_request_says_parts_may_be_asked(self):
        status, headers, body = self.ask("/kit/tune.m4a", {})
        self.assertEqual((status, headers.get("accept-ranges"), body), (200, "bytes", TUNE))

    def test_head_of_a_part_sends_no_body(self):
        status, headers, body = self.ask("/kit/tune.m4a", {"Range": "bytes=10-19"}, method="HEAD")
        self.assertEqual((status, headers["content-range"], headers["content-length"], body),
                         (206, "bytes 10-19/1000", "10", b""))

    def test_an_empty_file_has_no_part(self):
        status, headers, _ = self.ask("/kit/empty.mp4", {"Range": "bytes=0-"})
        self.assertEqual((status, headers["content-range"]), (416, "bytes */0"))

    def test_if_range_of_another_version_gets_the_whole_file(self):
        _, first, _ = self.ask("/kit/tune.m4a", {})
        cases = [
            (first["last-modified"], 206, TUNE[:10]),
            ("Thu, 01 Jan 1970 00:00:00 GMT", 200, TUNE),
            ('"an-etag"', 200, TUNE),
        ]
        for if_range, status, body in cases:
            with self.subTest(if_range=if_range):
                got_status, _, got_body = self.ask("/kit/tune.m4a", {"Range": "bytes=0-9", "If-Range": if_range})
                self.assertEqual((got_status, got_body), (status, body))

    def test_a_part_comes_from_the_file_not_its_compressed_copy(self):
        script = b"window.kdKit = {};\n" * 40
        status, headers, body = self.ask("/kit.js", {"Range": "bytes=0-18", "Accept-Encoding": "gzip"})
        self.assertEqual((status, headers.get("content-encoding"), body), (206, None, script[:19]))
        status, headers, _ = self.ask("/kit.js", {"Accept-Encoding": "gzip"})
        self.assertEqual((status, headers.get("content-encoding"), headers.get("accept-ranges")), (200, "gzip", None))


if __name__ == "__main__":
    unittest.main(verbosity=2)
