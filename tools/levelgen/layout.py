"""The grid of a description: floors (layer 3) and merged wall boxes (layer 16), and where markers sit.

Rows are written north first (the top row is the far end, +z); columns run west to east (+x). A cell's
centre is (col - cols/2 + 0.5, rows/2 - 0.5 - row) times the cell size, so the grid is centred on the
origin. Floors are 1 m thick with their top at 0; walls are 3 m high.
"""
from writing import DescriptionError

FLOOR_LAYER = 3
WALL_LAYER = 16
WALL = "#"
VOID = " "
WALL_HEIGHT = 3


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def box(name, pos, scale, rgb, layer):
    return {
        "name": name, "layer": layer, "position": pos, "scale": scale,
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
            {"type": "MeshRenderer", "fields": {"material": {"color": color(*rgb)}}},
            {"type": "BoxCollider"},
        ],
    }


class Grid:
    def __init__(self, name, rows, cell):
        if not rows or any(len(r) != len(rows[0]) for r in rows):
            raise DescriptionError(f"{name}: grid rows must all be as long as the first")
        if not isinstance(cell, (int, float)) or cell <= 0:
            raise DescriptionError(f"{name}: cell must be a positive number of metres")
        self.name, self.rows, self.cell = name, rows, cell
        self.height, self.width = len(rows), len(rows[0])

    def centre(self, col, row):
        return ((col - self.width / 2 + 0.5) * self.cell, (self.height / 2 - 0.5 - row) * self.cell)

    def cells(self, chars):
        return [(c, r) for r in range(self.height) for c in range(self.width) if self.rows[r][c] in chars]

    def groups(self, char):
        """The connected blocks of one character, in reading order, each as its list of cells."""
        left = set(self.cells(char))
        found = []
        for start in self.cells(char):
            if start not in left:
                continue
            block, todo = [], [start]
            left.discard(start)
            while todo:
                c, r = todo.pop()
                block.append((c, r))
                for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                    if n in left:
                        left.discard(n)
                        todo.append(n)
            found.append(sorted(block, key=lambda cr: (cr[1], cr[0])))
        return found

    def block_centre(self, block):
        xs = [self.centre(c, r) for c, r in block]
        return (sum(x for x, _ in xs) / len(xs), sum(z for _, z in xs) / len(xs))

    def rectangles(self, cells):
        """Cells merged into boxes: long east-west runs first, then the rest as north-south runs."""
        left = set(cells)
        boxes = []
        for r in range(self.height):
            c = 0
            while c < self.width:
                run = 0
                while (c + run, r) in left:
                    run += 1
                if run >= 2:
                    boxes.append((c, r, run, 1))
                    for i in range(run):
                        left.discard((c + i, r))
                c += max(run, 1)
        for c in range(self.width):
            r = 0
            while r < self.height:
                run = 0
                while (c, r + run) in left:
                    run += 1
                if run:
                    boxes.append((c, r, 1, run))
                    for i in range(run):
                        left.discard((c, r + i))
                r += max(run, 1)
        return boxes

    def floor_rectangles(self, cells):
        """Floor cells as few large boxes: each grows east, then south as far as whole rows allow."""
        left = set(cells)
        boxes = []
        for r in range(self.height):
            for c in range(self.width):
                if (c, r) not in left:
                    continue
                w = 0
                while (c + w, r) in left:
                    w += 1
                h = 1
                while all((c + i, r + h) in left for i in range(w)):
                    h += 1
                boxes.append((c, r, w, h))
                for i in range(w):
                    for j in range(h):
                        left.discard((c + i, r + j))
        return boxes

    def box_pose(self, rect, y, height):
        c, r, w, h = rect
        x0, z0 = self.centre(c, r)
        x1, z1 = self.centre(c + w - 1, r + h - 1)
        return [num((x0 + x1) / 2), y, num((z0 + z1) / 2)], [num(w * self.cell), height, num(h * self.cell)]


def num(v):
    # Whole numbers stay integers, so a file reads as it was written.
    return int(v) if float(v).is_integer() else v


def wall_name(grid, rect, counter):
    c, r, w, h = rect
    if h > 1 and c == 0:
        return "Wall West"
    if h > 1 and c == grid.width - 1:
        return "Wall East"
    if w > 1 and r == grid.height - 1:
        return "Wall South"
    if w > 1 and r == 0:
        return "Wall North"
    counter[0] += 1
    return f"Wall {counter[0]}"


SIDE_ORDER = {"Wall West": 0, "Wall East": 1, "Wall South": 2, "Wall North": 3}


def geometry(grid, theme):
    """The floor boxes, then the walls: the outer four by their side, then the inner ones."""
    floor = [cr for cr in grid.cells(set(ch for row in grid.rows for ch in row) - {WALL, VOID})]
    nodes = []
    for i, rect in enumerate(grid.floor_rectangles(floor)):
        pos, scale = grid.box_pose(rect, -0.5, 1)
        nodes.append(box("Ground" if i == 0 else f"Ground {i + 1}", pos, scale, theme["floor"], FLOOR_LAYER))
    counter = [0]
    walls = []
    for rect in grid.rectangles(grid.cells(WALL)):
        pos, scale = grid.box_pose(rect, 1, WALL_HEIGHT)
        walls.append(box(wall_name(grid, rect, counter), pos, scale, theme["wall"], WALL_LAYER))
    walls.sort(key=lambda n: SIDE_ORDER.get(n["name"], 4))
    return nodes + walls
