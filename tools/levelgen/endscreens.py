"""The win and fail screens of every level scene, with the revive offer's animator.

win_screen(cid) and fail_screen(cid) give the two screen nodes, their screen component under local id cid
(the id the screen registry lists). Local ids of this module stay in 18000..18999.
"""
CARDS = "templates/screens"
# Beside the card animator: assets/templates holds object trees only.
REVIVE_ANIMATOR = "textures/cards/ReviveOfferAnimator.json"
BONUS_WEAPON = "data/weapons/rocketlauncher_epic.json"
REVIVE_SECONDS = 5.0
# The win screen's two rewarded-ad placements: the claim of what was left behind, and the bonus.
WIN_MISSED_PLACEMENT = "WinMissedItems"
WIN_BONUS_PLACEMENT = "WinBonus"


def _rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), cid=None):
    r = {"type": "RectTransform", "fields": {
        "anchorMin": {"x": anchor_min[0], "y": anchor_min[1]}, "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]},
        "pivot": {"x": pivot[0], "y": pivot[1]}}}
    if cid is not None:
        r["id"] = cid
    return r


def _colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def _label(name, text, size, anchor, box, rgb=(1, 1, 1), cid=None, pos=(0, 0)):
    t = {"type": "Text", "fields": {"text": text, "fontSize": size, "alignment": 4, "richText": True,
                                    "wrap": False, "color": _colour(*rgb)}}
    if cid is not None:
        t["id"] = cid
    return {"name": name, "components": [_rect(anchor, anchor, pos=pos, size=box), t]}


def _panel(name, anchor, box, rgb, children, cid=None, active=True, pos=(0, 0)):
    node = {"name": name, "components": [_rect(anchor, anchor, pos=pos, size=box),
                                         {"type": "Image", "fields": {"color": _colour(*rgb)}}],
            "children": children}
    if cid is not None:
        node["id"] = cid
    if not active:
        node["active"] = False
    return node


def _button(name, text, anchor, box, rgb, button_id, rewarded_id=None, cid=None, pos=(0, 0), size=34,
            placement=None):
    """A button; with rewarded_id also a rewarded-ad button, named for the ad layer by `placement` unless its
    screen names it when it opens."""
    comps = [_rect(anchor, anchor, pos=pos, size=box),
             {"type": "Image", "id": button_id + 1, "fields": {"color": _colour(*rgb)}},
             {"type": "Button", "id": button_id, "fields": {"targetGraphic": {"ref": button_id + 1}}}]
    if rewarded_id is not None:
        rewarded = {"type": "RewardedADButton", "id": rewarded_id}
        if placement:
            rewarded["fields"] = {"ADLocation": placement}
        comps.append(rewarded)
    node = {"name": name, "components": comps,
            "children": [_label("Label", text, size, (0.5, 0.5), (box[0] - 16, box[1] - 8))]}
    if cid is not None:
        node["id"] = cid
    return node


def _row(name, anchor, box, row_id):
    """A holder of a card row; the row grows with its cards and the screen shifts it when it overflows."""
    return {"name": name, "components": [_rect(anchor, anchor, size=box)], "children": [
        {"name": "Row", "components": [
            _rect((0.5, 0.5), (0.5, 0.5), size=(0, 190), cid=row_id),
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4}},
            {"type": "ContentSizeFitter", "fields": {"horizontalFit": 1}}]}]}


def _backdrop(title, rgb, day_id):
    return [
        {"name": "Backdrop", "components": [_rect((0, 0), (1, 1)),
                                            {"type": "Image", "fields": {"color": _colour(0.05, 0.06, 0.08, 0.88)}}]},
        _label("Title", "<b>" + title + "</b>", 72, (0.5, 0.9), (640, 110), rgb),
        _label("WorldDay", "", 36, (0.5, 0.84), (640, 60), (0.85, 0.88, 0.9), cid=day_id),
    ]


def card_templates():
    return {"currencyDisplay": f"{CARDS}/CurrencyCard.json", "weaponDisplay": f"{CARDS}/WeaponCard.json",
            "charmDisplay": f"{CARDS}/CharmCard.json", "lootDisplay": f"{CARDS}/LootCard.json",
            "armorDisplay": f"{CARDS}/ArmorCard.json"}


def win_screen(cid):
    missed = {"name": "Missed", "id": 18020, "components": [_rect((0.5, 0.4), (0.5, 0.4), size=(700, 420))],
              "children": [
                  _label("MissedTitle", "你错过了", 40, (0.5, 0.93), (600, 56), (0.95, 0.6, 0.4)),
                  _label("MissedValue", "0", 34, (0.5, 0.82), (600, 50), (0.95, 0.82, 0.35), cid=18021),
                  _row("MissedRow", (0.5, 0.5), (680, 200), 18022),
                  {"name": "Claim", "id": 18023, "components": [_rect((0.5, 0.1), (0.5, 0.1), size=(420, 90))],
                   "children": [_button("ClaimButton", "观看广告，全部领取", (0.5, 0.5), (420, 90),
                                        (0.25, 0.62, 0.3), 18024, rewarded_id=18026,
                                        placement=WIN_MISSED_PLACEMENT)]}]}
    bonus = {"name": "Bonus", "id": 18030, "components": [_rect((0.5, 0.36), (0.5, 0.36), size=(620, 300))],
             "children": [
                 _label("BonusTitle", "奖励翻倍", 40, (0.5, 0.88), (600, 56), (0.95, 0.82, 0.35)),
                 _label("BonusCash", "0", 36, (0.3, 0.6), (260, 50), (0.5, 0.95, 0.5), cid=18031),
                 _label("BonusSkulls", "0", 36, (0.7, 0.6), (260, 50), (0.9, 0.9, 0.95), cid=18032),
                 _label("CashName", "现金", 26, (0.3, 0.45), (260, 40)),
                 _label("SkullName", "骷髅", 26, (0.7, 0.45), (260, 40)),
                 _button("BonusButton", "观看广告领取奖励", (0.5, 0.15), (420, 90), (0.25, 0.62, 0.3),
                         18034, rewarded_id=18036, placement=WIN_BONUS_PLACEMENT)]}
    fields = dict(card_templates(),
                  worldDayText={"ref": 18001}, layoutGroupForDisplayElements={"ref": 18010},
                  continueButton={"ref": 18040},
                  youMissedObjects=[{"ref": 18020}], youMissedSpawnTransform={"ref": 18022},
                  rewardedADParent={"ref": 18023}, bonusRewardObject={"ref": 18030},
                  missingMoneyText={"ref": 18021}, bonusSkullsText={"ref": 18032}, bonusCashText={"ref": 18031},
                  missingADButton={"ref": 18026}, bonusADButton={"ref": 18036})
    return {"name": "Win", "active": False,
            "components": [_rect((0, 0), (1, 1)), {"type": "WinGameCanvas", "id": cid, "fields": fields}],
            "children": _backdrop("胜利！", (0.95, 0.82, 0.35), 18001) + [
                _row("Rewards", (0.5, 0.68), (680, 200), 18010), missed, bonus,
                _button("Continue", "继续", (0.5, 0.08), (360, 96), (0.3, 0.45, 0.75), 18040)]}


def fail_screen(cid):
    revive = {"name": "Revive", "id": 18120, "active": False,
              "components": [_rect((0.5, 0.3), (0.5, 0.3), size=(620, 260))],
              "children": [
                  _panel("TimerBack", (0.5, 0.92), (560, 18), (0.2, 0.22, 0.25), [
                      {"name": "Timer", "id": 18121, "components": [
                          _rect((0, 0), (1, 1)), {"type": "Image", "id": 18122,
                                                  "fields": {"color": _colour(0.95, 0.75, 0.3)}}]}]),
                  {"name": "BaseRevive", "id": 18123, "components": [_rect((0.5, 0.45), (0.5, 0.45), size=(460, 110))],
                   "children": [_button("ReviveButton", "观看广告复活", (0.5, 0.5), (460, 110), (0.25, 0.62, 0.3),
                                        18124, rewarded_id=18126)]},
                  {"name": "PlusRevive", "id": 18127, "components": [_rect((0.5, 0.45), (0.5, 0.45), size=(460, 110))],
                   "children": [_button("RevivePlusButton", "复活并获得奖励武器", (0.5, 0.5), (460, 110),
                                        (0.55, 0.35, 0.8), 18128, rewarded_id=18130, size=30)]}]}
    exits = {"name": "Exit", "id": 18140, "components": [_rect((0.5, 0.12), (0.5, 0.12), size=(700, 120))],
             "children": [
                 _button("Retry", "重试", (0.28, 0.5), (300, 96), (0.75, 0.45, 0.25), 18141, cid=18143),
                 _button("Continue", "继续", (0.72, 0.5), (300, 96), (0.3, 0.45, 0.75), 18144)]}
    fields = dict(card_templates(),
                  worldDayText={"ref": 18101}, layoutGroupForDisplayElements={"ref": 18110},
                  continueButton={"ref": 18144}, failSpawnLayoutTransform={"ref": 18111},
                  reviveImage={"ref": 18122}, reviveParent={"ref": 18120}, exitParent={"ref": 18140},
                  retryButton={"ref": 18143}, adButton={"ref": 18126}, adButtonBonus={"ref": 18130},
                  bonusWeapon=BONUS_WEAPON, bonusReviveParent={"ref": 18127}, baseReviveParent={"ref": 18123},
                  reviveAnimator={"ref": 18150})
    return {"name": "Fail", "active": False,
            "components": [_rect((0, 0), (1, 1)),
                           {"type": "Animator", "id": 18150, "fields": {"controller": REVIVE_ANIMATOR}},
                           {"type": "FailGameCanvas", "id": cid, "fields": fields}],
            "children": _backdrop("失败", (0.9, 0.35, 0.3), 18101) + [
                _row("Currencies", (0.5, 0.7), (680, 200), 18110),
                _row("Items", (0.5, 0.52), (680, 200), 18111), revive, exits]}


def revive_animator():
    """Idle until the screen plays "ReviveOffer": the timer bar runs out and its end closes the offer."""
    bar = {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                    {"time": REVIVE_SECONDS, "value": 0, "inTangent": 0, "outTangent": 0}]}
    return {"type": "AnimatorController", "fields": {
        "name": "ReviveOffer", "parameters": [],
        "clips": [{"name": "idle", "length": 0.1, "loop": True, "curves": [], "events": []},
                  {"name": "offer", "length": REVIVE_SECONDS, "loop": False,
                   "curves": [{"path": "Revive/TimerBack/Timer", "property": 6, "curve": bar}],
                   "events": [{"time": REVIVE_SECONDS - 0.01, "function": "OnReviveAnimationEnded"}]}],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "idle", "transitions": []},
            {"name": "ReviveOffer", "clip": "offer", "transitions": [
                {"destination": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0, "conditions": []}]}]}],
    }}


def write_files(write):
    write(REVIVE_ANIMATOR, revive_animator())
