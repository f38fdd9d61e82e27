"""Scene content of the items subsystem: its persistent managers."""


def persistent():
    return ["templates/managers/SkinManager.json"]
