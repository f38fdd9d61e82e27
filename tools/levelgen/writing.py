"""Writes generated files: sorted keys, one float format, and one owner for every file."""
import json
import os


class DescriptionError(Exception):
    """Data that breaks a rule; the message names the file and the rule."""


class Writer:
    def __init__(self, root):
        self.root = root
        self.written = {}

    def __call__(self, rel, data):
        # A second write of one file is two owners: the later would silently replace the earlier.
        if rel in self.written:
            raise DescriptionError(f"{rel}: written twice (by {self.written[rel]} and again)")
        self.written[rel] = "this run"
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(data))


def dumps(data):
    # Python's shortest round-trip repr is the one float format; keys sorted so a file never churns.
    return json.dumps(data, ensure_ascii=False, indent=1, sort_keys=True) + "\n"


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except json.JSONDecodeError as e:
        raise DescriptionError(f"{path}: not JSON ({e})") from e
