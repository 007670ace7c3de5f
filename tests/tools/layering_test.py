#!/usr/bin/env python3
"""tools/layering.py on small trees of its own: what it must name, and what it must let through."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layering.py")


class LayeringTest(unittest.TestCase):
    def tree(self, files, order="low\nhigh\n"):
        root = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        if order is not None:
            os.makedirs(os.path.join(root, "game"))
            with open(os.path.join(root, "game", "LAYERS"), "w") as f:
                f.write("# lowest first\n" + order)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def run_check(self, root, *flags):
        done = subprocess.run([sys.executable, SCRIPT, "--root", root, *flags], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_what_it_names(self):
        cases = [
            ("an upward include", {"game/low/a/A.cpp": '#include "game/low/a/B.h"\n\n#include "game/high/x/X.h"\n',
                                   "game/high/x/X.h": ""},
             ['game/low/a/A.cpp:3: #include "game/high/x/X.h": low is below high']),
            ("spaced and angled", {"game/low/A.h": '#  include <game/high/X.h>\n', "game/high/X.h": ""},
             ["game/low/A.h:1: #  include <game/high/X.h>: low is below high"]),
            ("a folder not in the order", {"game/low/A.h": "", "game/high/X.h": "", "game/side/S.h": ""},
             ["game/LAYERS: folder game/side is missing from the order"]),
            ("an include of a folder not in the order", {"game/low/A.h": '#include "game/gone/G.h"\n',
                                                         "game/high/X.h": ""},
             ['game/low/A.h:1: #include "game/gone/G.h": folder game/gone is missing from the order']),
            ("a folder of the order that is gone", {"game/low/A.h": ""},
             ["game/LAYERS: high is in the order but game/ has no such folder"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                root = self.tree(files)
                code, out = self.run_check(root)
                self.assertEqual(code, 1)
                for fault in expected:
                    self.assertIn(fault, out.splitlines())
                code, out = self.run_check(root, "--report")
                self.assertEqual(code, 0, "the report names the faults and passes")
                for fault in expected:
                    self.assertIn(fault, out.splitlines())

    def test_what_it_lets_through(self):
        root = self.tree({
            "game/high/x/X.cpp": '#include "game/high/x/X.h"\n#include "game/low/a/A.h"\n#include "engine/E.h"\n',
            "game/high/x/X.h": "", "game/low/a/A.h": '// #include "game/high/x/X.h" in a comment\n',
            "game/low/a/notes.txt": '#include "game/high/x/X.h"\n',
            "game/GameTypes.cpp": '#include "game/high/x/X.h"\n#include "game/low/a/A.h"\n'})
        code, out = self.run_check(root)
        self.assertEqual(code, 0, out)
        self.assertIn("layering: 0 upward includes, 0 other faults", out)

    def test_without_an_order_it_fails(self):
        root = self.tree({"game/low/A.h": ""}, order=None)
        code, out = self.run_check(root)
        self.assertEqual(code, 1)
        self.assertIn("game/LAYERS: missing", out)


if __name__ == "__main__":
    unittest.main()
