#!/usr/bin/env python3
"""The include check of scripts/check-layers.py, on a copy of the sources with one include planted."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-layers.py"

# (file, line planted at its top, whether the check must then fail)
CASES = [
    ("digest/Hasher.cpp", '#include "ui/main/frm_Main.h"', True),
    ("list/HashList.cpp", '#include "platform/widgets/ListView.h"', True),
    ("platform/posix/PathCodec.cpp", '#include "digest/DigestKinds.h"', True),
    ("ui/main/frm_Main.cpp", '#include "cli/CliOptions.h"', True),
    ("hashfile/HashLine.cpp", '#include "list/RunState.h"', False),
    ("ui/main/frm_Main.cpp", '#include "digest/DigestKinds.h"', False),
    ("digest/mod_Hash.cpp", '#include "settings/Settings.h"', False),
]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tree = pathlib.Path(tempfile.mkdtemp())
        shutil.copytree(ROOT / "src", self.tree / "src")

    def tearDown(self):
        shutil.rmtree(self.tree)

    def faults(self):
        """The check's exit code and the faults it names, one per line."""
        result = subprocess.run([sys.executable, CHECK, self.tree], capture_output=True, text=True)
        return result.returncode, {line for line in result.stderr.splitlines() if not line.endswith("check-layers.py")}

    def test_a_planted_include(self):
        _, before = self.faults()
        for file, line, fails in CASES:
            with self.subTest(file=file, include=line):
                path = self.tree / "src" / file
                original = path.read_text()
                path.write_text(line + "\n" + original)
                code, after = self.faults()
                path.write_text(original)
                added = after - before
                self.assertEqual(bool(added), fails, added)
                if fails:
                    self.assertNotEqual(code, 0)
                    self.assertTrue(all(fault.startswith(file) for fault in added), added)

    def test_a_folder_in_no_layer(self):
        (self.tree / "src" / "extra").mkdir()
        (self.tree / "src" / "extra" / "Thing.h").write_text("#pragma once\n")
        code, faults = self.faults()
        self.assertNotEqual(code, 0)
        self.assertIn("extra/Thing.h: its folder is in no layer", faults)


if __name__ == "__main__":
    unittest.main()
