"""The check from Python: the findings the tool's check gives."""

import json
import os
import subprocess

import pytest

import wurfbuch
from conftest import example


@pytest.mark.parametrize("name", ["einfuehrung", "feldhaubitze", "moerser"])
def test_example_books_have_no_findings(name):
    assert wurfbuch.check(example(name)) == []


def test_a_book_with_a_mistake(tmp_path):
    text = example("einfuehrung").read_text().replace(" 2000  54.9 0.2  4.9", " 2000  54,9 0.2  4.9")
    path = tmp_path / "komma.wub"
    path.write_text(text)
    findings = wurfbuch.check(path)
    errors = [b for b in findings if b.severity == "error"]
    assert errors, findings
    line = text.split("\n").index(" 2000  54,9 0.2  4.9") + 1
    assert any(b.line == line for b in errors)
    assert all(b.file == str(path) and b.rule and b.message and b.fix for b in findings)
    tool = os.environ.get("WURFBUCH_WERKZEUG")
    if tool:
        out = subprocess.run([tool, "check", "--format", "json", str(path)], capture_output=True, text=True)
        assert json.loads(out.stdout) == [vars(b) for b in findings]


def test_a_file_that_cannot_be_read_raises(tmp_path):
    with pytest.raises(wurfbuch.LoadError) as f:
        wurfbuch.check(tmp_path / "fehlt.wub")
    assert f.value.code == "file-missing"
