#!/usr/bin/env python3
"""tools/check-includes over small fixture trees, each with one fault."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-includes")

# A tree that passes: two engine modules and a game library on top.
TABLE = """# fixture
engine/core:
engine/scene:   engine/core
game/base:      engine/scene  # a comment
"""
FILES = {
    "engine/core/log.h": "#pragma once\n#include <string>\n",
    "engine/scene/world.h": '#pragma once\n#include "engine/core/log.h"\n',
    "engine/scene/world.cpp": '#include "engine/scene/world.h"\n',
    "game/base/keys.h": "#pragma once\n",
    "game/base/keys.cpp": '#include "game/base/keys.h"\n\n#include <vector>\n\n#include "engine/scene/world.h"\n',
}


def run_check(table=TABLE, files=None):
    tree = dict(FILES)
    tree.update(files or {})
    with tempfile.TemporaryDirectory() as root:
        for path, text in list(tree.items()) + [("tools/dependencies.txt", table)]:
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


class CheckIncludes(unittest.TestCase):
    def test_a_tree_that_keeps_its_table_passes_silently(self):
        self.assertEqual(run_check(), (0, []))
        # A row may continue on indented lines.
        self.assertEqual(run_check(table=TABLE.replace("engine/scene:   engine/core", "engine/scene:\n  engine/core")),
                         (0, []))

    def test_each_fault_fails_naming_the_file_and_line(self):
        cases = [
            ("the engine includes the game",
             TABLE, {"engine/scene/world.h": '#pragma once\n#include "engine/core/log.h"\n#include "game/base/keys.h"\n'},
             "engine/scene/world.h:3: includes game/base/keys.h: the engine never includes the game"),
            ("a library includes one its row does not name",
             TABLE, {"game/base/keys.h": '#pragma once\n#include "engine/core/log.h"\n'},
             "game/base/keys.h:2: game/base includes engine/core/log.h, but engine/core is not on its row "
             "in tools/dependencies.txt"),
            ("angle brackets are project includes too",
             TABLE, {"game/base/keys.h": "#pragma once\n#  include <engine/core/log.h>\n"},
             "game/base/keys.h:2: game/base includes engine/core/log.h, but engine/core is not on its row "
             "in tools/dependencies.txt"),
            ("a row names a library none of its files includes",
             TABLE.replace("game/base:      engine/scene", "game/base:      engine/scene engine/core"), {},
             "tools/dependencies.txt:4: game/base names engine/core, but none of its files includes it"),
            ("a folder without a row",
             TABLE, {"engine/audio/clip.h": "#pragma once\n"},
             "engine/audio: a library with no row in tools/dependencies.txt"),
            ("a row without a folder",
             TABLE + "game/ui: game/base\n", {},
             "tools/dependencies.txt:5: game/ui has a row but no folder"),
            ("a row names a library that has none",
             TABLE.replace("engine/core:\n", "engine/core: engine/platform\n"), {},
             "tools/dependencies.txt:2: engine/core names engine/platform, which has no row"),
            ("an engine row names the game",
             TABLE.replace("engine/scene:   engine/core", "engine/scene:   engine/core game/base"),
             {"engine/scene/world.cpp": '#include "engine/scene/world.h"\n#include "game/base/keys.h"\n'},
             "tools/dependencies.txt:3: engine/scene names game/base: the engine never depends on the game"),
            ("the rows form a cycle",
             TABLE.replace("engine/core:\n", "engine/core: engine/scene\n"),
             {"engine/core/log.h": '#pragma once\n#include "engine/scene/world.h"\n'},
             "tools/dependencies.txt:2: the rows form a cycle: engine/core -> engine/scene -> engine/core"),
            ("a library includes a test helper",
             TABLE, {"game/base/keys.cpp": '#include "tests/support/temp_dir.h"\n#include "engine/scene/world.h"\n'},
             "game/base/keys.cpp:1: includes tests/support/temp_dir.h, outside engine/ and game/"),
            ("a header outside every library folder",
             TABLE, {"game/base/keys.h": '#pragma once\n#include "game/keys.h"\n'},
             "game/base/keys.h:2: includes game/keys.h, which is in no library folder"),
            ("a row that is not a library folder",
             TABLE + "app/main: engine/core\n", {},
             "tools/dependencies.txt:5: expected 'engine/<name>: ...' or 'game/<name>: ...'"),
        ]
        for name, table, files, fault in cases:
            with self.subTest(name):
                code, lines = run_check(table, files)
                self.assertEqual(code, 1)
                self.assertIn(fault, lines)

    def test_a_missing_table_fails(self):
        code, lines = run_check(table=None)
        self.assertEqual(code, 1)
        self.assertTrue(lines and lines[0].startswith("tools/dependencies.txt: cannot be read"), lines)


if __name__ == "__main__":
    unittest.main()
