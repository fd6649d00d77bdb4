#!/usr/bin/env python3
"""tools/check-coroutines over one-file trees."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-coroutines")


def run_check(source):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "game"))
        with open(os.path.join(root, "game", "a.cpp"), "w", encoding="utf-8") as out:
            out.write(source)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


class CheckCoroutinesTest(unittest.TestCase):
    def test_table(self):
        cases = [
            # (source, fails)
            ("co_await WaitUntil([s = text] { return s.empty(); });", True),
            ("co_await WaitUntil([this, token] { return Done(token); }, token);", True),
            ("co_await WaitWhile(\n    [=] { return busy; });", True),
            ("co_await WaitUntil([this] { return done_; });", False),
            ("co_await WaitUntil([&] { return done; });", False),
            ("std::function<bool()> ready = [s = text] { return s.empty(); };\nco_await WaitUntil(ready);", False),
            ("// co_await WaitUntil([s = text] { ... }) is the fault\nint x = 0;", False),
            ("co_await task;\nauto f = [x] { return x; };", False),
        ]
        for source, fails in cases:
            with self.subTest(source=source):
                code, lines = run_check(source)
                self.assertEqual(code, 1 if fails else 0, lines)
                if fails:
                    self.assertIn("game/a.cpp:1:", lines[0])


if __name__ == "__main__":
    unittest.main()
