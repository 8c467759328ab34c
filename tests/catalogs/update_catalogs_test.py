#!/usr/bin/env python3
"""tools/update_catalogs.py on small source trees and catalogs: what it
takes for a text, what it adds, what it reports and when it fails."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "update_catalogs.py"

HEADER = {"main.ukr": "Ukr", "main.rus": "Rus", "main.eng": "Eng"}


class Tree:
    def __init__(self, sources, catalogs=None):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.tmp.name)
        (self.root / "src" / "x").mkdir(parents=True)
        (self.root / "lang").mkdir()
        for name, text in sources.items():
            (self.root / "src" / "x" / name).write_text(text, encoding="utf-8")
        for name, section in HEADER.items():
            text = (catalogs or {}).get(name, "; catalog\n[%s]\n" % section)
            (self.root / "lang" / name).write_bytes(text.encode("utf-8"))

    def run(self, *args):
        return subprocess.run([sys.executable, str(TOOL), "--src", str(self.root / "src"),
                               "--catalogs", str(self.root / "lang"), *args], capture_output=True, text=True)

    def catalog(self, name):
        return (self.root / "lang" / name).read_bytes().decode("utf-8")


class UpdateCatalogsTest(unittest.TestCase):
    def tree(self, sources, catalogs=None):
        t = Tree(sources, catalogs)
        self.addCleanup(t.tmp.cleanup)
        return t

    def test_texts_found_in_every_form(self):
        cases = [
            ("plain", 'inline constexpr Tr a{"Зони", "Зоны", "Zones"};', "Зони=Zones"),
            ("with =", 'constexpr Tr a = {"Зони", "Зоны", "Zones"};', "Зони=Zones"),
            ("adjacent literals", 'Tr a{"Зо" "ни", "Зоны", "Zo"\n "nes"};', "Зони=Zones"),
            ("escapes of C++", r'Tr a{"МОВА\r\nТак\t\"x\"", "b", "LANG\r\nYes\t\"x\""};',
             r'МОВА\r\nТак\t"x"=LANG\r\nYes\t"x"'),
            ("edge blanks", 'Tr a{"  Тел. № ", "b", " Phone "};', r"\s Тел. №\s=\sPhone\s"),
            ("= in the text", 'Tr a{"a=b", "a=b", "a=b"};', r"a\=b=a=b"),
            ("[ first", 'Tr a{"[x]", "[x]", "[y]"};', r"\[x]=[y]"),
            ("backslash", r'Tr a{"a\\n", "b", "c\\"};', r"a\\n=c\\"),
            ("u8 literal", 'Tr a{u8"Зони", "Зоны", u8"Zones"};', "Зони=Zones"),
            ("array of texts", 'std::array<Tr, 2> a{{{"Один", "Один", "One"}, {"Два", "Два", "Two"}}};',
             "Один=One\nДва=Two"),
            ("array with []", 'const Tr a[] = {{"Один", "Один", "One"}, {"Два", "Два", "Two"}};',
             "Один=One\nДва=Two"),
            ("as an argument", 'void f() { g(Tr{"Зони", "Зоны", "Zones"}); }', "Зони=Zones"),
            ("type holding one", 'struct H { int n; Tr t; };\nconst H h[] = {{1, {"Зони", "Зоны", "Zones"}}};',
             "Зони=Zones"),
            ("in a function", 'const std::vector<H> &f()\n{\n    static const std::vector<H> r{\n'
                              '        {1, {"Зони", "Зоны", "Zones"}},\n        {2, {"Дві", "Две", "Two"}}};\n'
                              '    return r;\n}\nstruct H { Tr t; int n; };', "Зони=Zones\nДві=Two"),
            ("context", 'Tr a{"Видалити", "Удалить", "Delete", "users"};', "users::Видалити=Delete"),
            ("char after an apostrophe", "char c = u'\"'; Tr a{\"Зони\", \"Зоны\", \"Zones\"};", "Зони=Zones"),
            ("comments", '// Tr a{"Ні", "Нет", "No"};\n/* Tr b{"Ні", "Нет", "No"}; */ Tr c{"Так", "Да", "Yes"};',
             "Так=Yes"),
            # Not texts.
            ("names", 'constexpr std::array<const char *, 3> n{{"UA", "RU", "EN"}};', ""),
            ("alias of names", 'using Names = std::array<const char *, 3>;\nconstexpr Names n{"a", "b", "c"};', ""),
            ("lists in a record", 'struct S { const char *n; QStringList o; };\n'
                                  'const S s[] = {{"list", {"json", "search", "lang"}}};', ""),
            ("two strings", 'Tr a{"a", "b"};', ""),
        ]
        for name, source, entries in cases:
            with self.subTest(name):
                t = self.tree({"T.h": source + "\n"})
                r = t.run()
                self.assertEqual(r.returncode, 0, r.stderr)
                body = t.catalog("main.eng").split("[Eng]\n", 1)[1]
                self.assertEqual(body, entries + "\n" if entries else "")
                self.assertEqual(t.run("--check").returncode, 0)

    def test_each_language_its_own_wording(self):
        t = self.tree({"T.h": 'Tr a{"Зони", "Зоны", "Zones"};\n'})
        self.assertEqual(t.run().returncode, 0)
        self.assertTrue(t.catalog("main.ukr").endswith("[Ukr]\nЗони=Зони\n"))
        self.assertTrue(t.catalog("main.rus").endswith("[Rus]\nЗони=Зоны\n"))
        self.assertTrue(t.catalog("main.eng").endswith("[Eng]\nЗони=Zones\n"))

    def test_added_after_the_section_rest_kept(self):
        catalogs = {"main.eng": "; c\r\n[Rus]\r\nA=a\r\n[Eng]\r\nB=b\r\n\r\n; end\r\n",
                    "main.rus": "[Rus]\nЗони=Зоны\n", "main.ukr": "[Ukr]\nX=x"}
        t = self.tree({"T.h": 'Tr a{"Зони", "Зоны", "Zones"};\n'}, catalogs)
        self.assertEqual(t.run().returncode, 0)
        self.assertEqual(t.catalog("main.eng"), "; c\r\n[Rus]\r\nA=a\r\n[Eng]\r\nB=b\r\nЗони=Zones\r\n\r\n; end\r\n")
        self.assertEqual(t.catalog("main.rus"), "[Rus]\nЗони=Зоны\n")
        self.assertEqual(t.catalog("main.ukr"), "[Ukr]\nX=x\nЗони=Зони\n")

    def test_check_fails_on_what_is_missing_or_differs(self):
        cases = [
            ("missing", "[Eng]\n", "lacks \"Зони\""),
            ("differs", "[Eng]\nЗони=Areas\n", "is \"Areas\" there, \"Zones\""),
            ("in another section only", "[Rus]\nЗони=Zones\n[Eng]\n", "lacks"),
            ("first of two counts", "[Eng]\nЗони=Areas\nЗони=Zones\n", "is \"Areas\""),
        ]
        for name, eng, message in cases:
            with self.subTest(name):
                t = self.tree({"T.h": 'Tr a{"Зони", "Зоны", "Zones"};\n'},
                         {"main.eng": eng, "main.rus": "[Rus]\nЗони=Зоны\n", "main.ukr": "[Ukr]\nЗони=Зони\n"})
                before = t.catalog("main.eng")
                r = t.run("--check")
                self.assertEqual(r.returncode, 1)
                self.assertIn(message, r.stderr)
                self.assertEqual(t.catalog("main.eng"), before)

    def test_differing_wording_kept_unless_replaced(self):
        t = self.tree({"T.h": 'Tr a{"Зони", "Зоны", "Zones"};\n'},
                 {"main.eng": "[Eng]\n Зони = Areas \n", "main.rus": "[Rus]\nЗони=Зоны\n",
                  "main.ukr": "[Ukr]\nЗони=Зони\n"})
        r = t.run()
        self.assertEqual(r.returncode, 1)
        self.assertIn("--replace", r.stderr)
        self.assertEqual(t.catalog("main.eng"), "[Eng]\n Зони = Areas \n")
        self.assertEqual(t.run("--replace").returncode, 0)
        self.assertEqual(t.catalog("main.eng"), "[Eng]\nЗони=Zones\n")
        self.assertEqual(t.run("--check").returncode, 0)

    def test_one_wording_two_translations(self):
        t = self.tree({"A.h": 'Tr a{"Видалити", "Удалить", "Remove"};\n',
                  "B.h": 'Tr b{"Видалити", "Удалить", "Delete"};\n'})
        r = t.run()
        self.assertEqual(r.returncode, 1)
        self.assertIn("give one a context", r.stderr)
        self.assertIn("A.h", r.stderr)
        self.assertIn("B.h", r.stderr)
        # With a context they are two keys.
        t = self.tree({"A.h": 'Tr a{"Видалити", "Удалить", "Remove"};\n',
                  "B.h": 'Tr b{"Видалити", "Удалить", "Delete", "users"};\n'})
        self.assertEqual(t.run().returncode, 0)
        self.assertTrue(t.catalog("main.eng").endswith("Видалити=Remove\nusers::Видалити=Delete\n"))

    def test_same_text_twice_is_one_entry(self):
        t = self.tree({"A.h": 'Tr a{"Зони", "Зоны", "Zones"};\n', "B.h": 'Tr b{"Зони", "Зоны", "Zones"};\n'})
        self.assertEqual(t.run().returncode, 0)
        self.assertEqual(t.catalog("main.eng").count("Зони="), 1)


if __name__ == "__main__":
    unittest.main()
