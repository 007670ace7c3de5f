#!/usr/bin/env python3
"""The shared writer of the content scripts on a small list file: a script's lines are written anew where
they stand, every other line stays as it is, and a second run changes nothing."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))
import contentkit  # noqa: E402

BEFORE = """{
  "pictures": [
    {"name": "a", "bundle": "one"},
    {"name": "b", "bundle": "two"},
    {"name": "c", "bundle": "one"}
  ],
  "sounds": [
  ]
}"""


class SpliceTest(unittest.TestCase):
    def splice(self, marks, entries, text=BEFORE):
        fd, path = tempfile.mkstemp()
        os.close(fd)
        self.addCleanup(os.remove, path)
        with open(path, "w") as f:
            f.write(text)
        contentkit.splice(path, marks, entries, "],")
        with open(path) as f:
            once = f.read()
        contentkit.splice(path, marks, entries, "],")
        with open(path) as f:
            self.assertEqual(f.read(), once, "a second run changes nothing")
        lines = once.split("\n")
        return lines[2:lines.index("  ],")]

    def test_cases(self):
        cases = [
            ("ours change where they stand", ['"bundle": "two"'], [{"name": "b2", "bundle": "two"}],
             ['{"name": "a", "bundle": "one"},', '{"name": "b2", "bundle": "two"},',
              '{"name": "c", "bundle": "one"}']),
            ("the last ones, more of them", ['"bundle": "one"'],
             [{"name": "x", "bundle": "one"}, {"name": "y", "bundle": "one"}, {"name": "z", "bundle": "one"}],
             ['{"name": "x", "bundle": "one"},', '{"name": "y", "bundle": "one"},', '{"name": "z", "bundle": "one"},',
              '{"name": "b", "bundle": "two"}']),
            ("new ones go last", ['"bundle": "three"'], [{"name": "d", "bundle": "three"}],
             ['{"name": "a", "bundle": "one"},', '{"name": "b", "bundle": "two"},', '{"name": "c", "bundle": "one"},',
              '{"name": "d", "bundle": "three"}']),
            ("none left of ours", ['"bundle": "one"'], [], ['{"name": "b", "bundle": "two"}']),
            ("a test of a line", lambda line: '"name": "c"' in line, [{"name": "c", "bundle": "four"}],
             ['{"name": "a", "bundle": "one"},', '{"name": "b", "bundle": "two"},',
              '{"name": "c", "bundle": "four"}']),
        ]
        for what, marks, entries, expected in cases:
            with self.subTest(what):
                self.assertEqual([line.strip() for line in self.splice(marks, entries)], expected)


if __name__ == "__main__":
    unittest.main()
