"""The HUD's kill-combo widget and its boss and horde bars."""

COMBO = "templates/ui/combo/KillCombo.json"
COMBO_ID = 1201
BOSS_BAR = 1300
HORDE_BAR = 1320


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), cid=None):
    r = {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": 0.5, "y": 0.5}}}
    if cid is not None:
        r["id"] = cid
    return r


def image(rgb, alpha=1.0):
    return {"type": "Image", "fields": {"color": color(*rgb, alpha), "raycastTarget": False}}


def slider(name, sid, fid, rgb):
    return {"name": name, "components": [
        rect((0, 0), (1, 1)),
        {"type": "Slider", "id": sid, "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                                 "fillRect": {"ref": fid}}}],
        "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1), cid=fid), image(rgb)]}]}


def bar(name, kind, b, rgb, caption=None):
    """A bar at the top of the screen in the level label's place: the lost part trails in white."""
    children = [
        {"name": "Track", "components": [rect((0.04, 0.12), (0.96, 0.52)), image((0.08, 0.08, 0.1))], "children": [
            slider("Damage", b + 2, b + 3, (0.95, 0.92, 0.85)),
            slider("Health", b + 4, b + 5, rgb)]},
        {"name": "Name", "components": [rect((0, 0.55), (1, 1)), {"type": "Text", "id": b + 6, "fields": {
            "text": caption or "", "fontSize": 32, "alignment": 4, "richText": True, "color": color(1, 0.92, 0.7),
            "raycastTarget": False}}]},
    ]
    return {"name": name, "id": b, "active": False, "components": [
        rect((0.5, 1), (0.5, 1), pos=(0, -86), size=(560, 100)), image((0.1, 0.1, 0.12), 0.85),
        {"type": kind, "id": b + 1, "fields": {"healthSlider": {"ref": b + 4}, "damageSlider": {"ref": b + 2},
                                               "offByDefault": False}}],
        "children": children}


def add_to_hud(hud):
    """The kill-combo widget and the boss and horde bars at the end of the HUD node."""
    controller = next(c for c in hud["components"] if c.get("type") == "InGameUICanvasController")
    hud.setdefault("children", []).extend([
        bar("Boss Bar", "HealthBarController", BOSS_BAR, (0.86, 0.22, 0.2)),
        bar("Horde Bar", "HordeHealthTracker", HORDE_BAR, (0.95, 0.55, 0.2), "尸潮"),
        {"template": COMBO, "id": COMBO_ID}])
    controller.setdefault("fields", {}).update({
        "bossHealthBar": {"ref": BOSS_BAR + 1}, "bossName": {"ref": BOSS_BAR + 6},
        "hordeHealthBar": {"ref": HORDE_BAR + 1}})
    return hud
