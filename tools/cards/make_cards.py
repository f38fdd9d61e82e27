#!/usr/bin/env python3
"""Writes the reward cards: their pictures (rarity frames, card back, one icon per kind) as PNGs drawn from
SVG with rsvg-convert, the card animator, and the five card templates that the end screens fill.

Run as python3 tools/cards/make_cards.py [ASSETS_DIR]; the output under assets/ is committed.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
TEXTURES = "textures/cards"
TEMPLATES = "templates/screens"
# The animator is card art as much as the pictures; assets/templates holds object trees only.
CONTROLLER = TEXTURES + "/RewardCardAnimator.json"
CARD_W, CARD_H = 150, 190

# Common, Uncommon, Rare, Epic, Legendary, Astral.
RARITY_COLOURS = ["#9aa3ab", "#4cc55a", "#3b8df0", "#a551e8", "#f29a2e", "#3fe6e0"]

ICONS = {
    # A pistol's profile.
    "weapon": '<path d="M10 28 h96 v18 h-56 l-8 40 h-26 l10 -40 h-16 z" fill="#d9dde2" stroke="#2b3036" '
              'stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M50 46 q4 16 -10 18" fill="none" stroke="#2b3036" stroke-width="4"/>'
              '<rect x="96" y="22" width="8" height="6" fill="#2b3036"/>',
    # A helmet.
    "armor": '<path d="M20 64 q0 -44 40 -44 q40 0 40 44 z" fill="#c9ced4" stroke="#2b3036" stroke-width="4"/>'
             '<rect x="14" y="62" width="92" height="12" rx="4" fill="#8d959d" stroke="#2b3036" stroke-width="4"/>',
    # A gem on a loop.
    "charm": '<circle cx="60" cy="22" r="9" fill="none" stroke="#d9dde2" stroke-width="5"/>'
             '<path d="M60 32 l26 22 l-26 32 l-26 -32 z" fill="#e05bd0" stroke="#2b3036" stroke-width="4"/>',
    # A gold bar.
    "loot": '<path d="M22 80 l14 -36 h48 l14 36 z" fill="#f2c23a" stroke="#2b3036" stroke-width="4"/>'
            '<path d="M40 50 h40" stroke="#fff3b0" stroke-width="4"/>',
    # A coin.
    "currency": '<circle cx="60" cy="56" r="34" fill="#f2c23a" stroke="#2b3036" stroke-width="4"/>'
                '<circle cx="60" cy="56" r="22" fill="none" stroke="#c8921a" stroke-width="4"/>',
}


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def frame_svg(colour):
    return svg(CARD_W, CARD_H,
               f'<rect x="4" y="4" width="{CARD_W - 8}" height="{CARD_H - 8}" rx="14" fill="none" '
               f'stroke="{colour}" stroke-width="8"/>'
               f'<rect x="12" y="{CARD_H - 52}" width="{CARD_W - 24}" height="40" rx="8" fill="{colour}" '
               f'fill-opacity="0.55"/>')


def back_svg():
    return svg(CARD_W, CARD_H,
               '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#3a4450"/><stop offset="1" stop-color="#1c2228"/></linearGradient></defs>'
               f'<rect x="4" y="4" width="{CARD_W - 8}" height="{CARD_H - 8}" rx="14" fill="url(#g)"/>')


def render(name, text, out_dir):
    path = os.path.join(ROOT, TEXTURES, name + ".png")
    src = os.path.join(out_dir, name + ".svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(["rsvg-convert", "-o", path, src], check=True)


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), cid=None):
    r = {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}
    if cid is not None:
        r["id"] = cid
    return r


def image(sprite, cid=None, colour=(1, 1, 1, 1)):
    c = {"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False,
                                     "color": {"r": colour[0], "g": colour[1], "b": colour[2], "a": colour[3]}}}
    if cid is not None:
        c["id"] = cid
    return c


def text(cid, size, pos, box, value=""):
    return {"name": f"Text{cid}", "components": [
        rect((0.5, 0.5), (0.5, 0.5), pos=pos, size=box),
        {"type": "Text", "id": cid, "fields": {"text": value, "fontSize": size, "alignment": 4, "wrap": False,
                                              "autoSize": True, "minSize": 12, "maxSize": size,
                                              "color": {"r": 1, "g": 1, "b": 1, "a": 1}}}]}


def card(name, kind, icon, fields, texts, frames=True):
    """One card: the root is laid out by the row, its Body is what the animator scales in and out."""
    body = [{"name": "Back", "components": [rect((0, 0), (1, 1)), image(f"{TEXTURES}/card_back.png")]}]
    if frames:
        for r in range(6):
            body.append({"id": 100 + r, "name": f"Frame{r}", "active": False,
                         "components": [rect((0, 0), (1, 1)), image(f"{TEXTURES}/frame_{r}.png")]})
    body.append({"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), pos=(0, 22), size=(96, 96)),
                                                image(f"{TEXTURES}/icon_{icon}.png", cid=10)]})
    body.extend(texts)
    comp = {"type": kind, "fields": dict(fields, anim={"ref": 2})}
    if frames:
        comp["fields"]["rarityObjects"] = [{"ref": 100 + r} for r in range(6)]
    return {"name": name, "components": [
        rect((0.5, 0.5), (0.5, 0.5), size=(CARD_W, CARD_H)),
        {"type": "Animator", "id": 2, "fields": {"controller": CONTROLLER}},
        comp],
        "children": [{"name": "Body", "scale": [0, 0, 1], "components": [rect((0, 0), (1, 1))], "children": body}]}


NAME = text(11, 22, (0, -58), (136, 30))
SMALL = text(12, 20, (0, -80), (136, 24))


def templates():
    return {
        "WeaponCard": card("WeaponCard", "OnScreenRewardWeapon", "weapon",
                           {"weaponDisplayImage": {"ref": 10}, "weaponNameDisplay": {"ref": 11},
                            "levelDisplay": {"ref": 12}}, [NAME, SMALL]),
        "ArmorCard": card("ArmorCard", "OnScreenRewardArmor", "armor",
                          {"displayImage": {"ref": 10}, "displayNameText": {"ref": 11}}, [NAME]),
        "CharmCard": card("CharmCard", "OnScreenRewardCharm", "charm",
                          {"weaponDisplayImage": {"ref": 10}, "weaponNameDisplay": {"ref": 11}}, [NAME]),
        "LootCard": card("LootCard", "OnScreenRewardLoot", "loot",
                         {"displayImage": {"ref": 10}, "displayNameText": {"ref": 11},
                          "displayValueText": {"ref": 12}}, [NAME, SMALL]),
        "CurrencyCard": card("CurrencyCard", "OnScreenRewardDisplayCurrency", "currency",
                             {"displayImage": {"ref": 10}, "displayNumberText": {"ref": 11}},
                             [text(11, 34, (0, -62), (136, 44))], frames=False),
    }


def curve(points):
    return {"keys": [{"time": t, "value": v, "inTangent": 0, "outTangent": 0} for t, v in points]}


def body_clip(name, points, length, loop, events=()):
    c = curve(points)
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": "Body", "property": 6, "curve": c}, {"path": "Body", "property": 7, "curve": c}],
            "events": [{"time": t, "function": f} for t, f in events]}


def controller():
    """Hidden until "Activate"; the entrance ends with OnEntranceAnimationCompleted; "Sell" shrinks it away."""
    def go(to, trigger=None):
        t = {"destination": to, "hasExitTime": trigger is None, "exitTime": 1, "duration": 0, "conditions": []}
        if trigger:
            t["conditions"] = [{"parameter": trigger, "mode": 0}]
        return t

    return {"type": "AnimatorController", "fields": {
        "name": "RewardCard",
        "parameters": [{"name": "Activate", "type": 3}, {"name": "Sell", "type": 3}],
        "clips": [body_clip("hidden", [(0, 0), (0.1, 0)], 0.1, True),
                  body_clip("enter", [(0, 0), (0.2, 1.15), (0.3, 1)], 0.3, False,
                            [(0.29, "OnEntranceAnimationCompleted")]),
                  body_clip("shown", [(0, 1), (0.1, 1)], 0.1, True),
                  body_clip("sell", [(0, 1), (0.1, 1.1), (0.4, 0)], 0.4, False),
                  body_clip("sold", [(0, 0), (0.1, 0)], 0.1, True)],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "hidden", "transitions": [go("Enter", "Activate")]},
            {"name": "Enter", "clip": "enter", "transitions": [go("Shown")]},
            {"name": "Shown", "clip": "shown", "transitions": [go("Sell", "Sell")]},
            {"name": "Sell", "clip": "sell", "transitions": [go("Sold")]},
            {"name": "Sold", "clip": "sold", "transitions": []}]}],
    }}


def main():
    os.makedirs(os.path.join(ROOT, TEXTURES), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for r, colour in enumerate(RARITY_COLOURS):
            render(f"frame_{r}", frame_svg(colour), tmp)
        render("card_back", back_svg(), tmp)
        for kind, body in ICONS.items():
            render(f"icon_{kind}", svg(120, 100, body), tmp)
    write_json(CONTROLLER, controller())
    for name, data in templates().items():
        write_json(f"{TEMPLATES}/{name}.json", data)


if __name__ == "__main__":
    main()
