#!/usr/bin/env python3
"""Writes the ready-made people: their part pictures (the "characters" entries of content/generated.json),
their templates, their animator controller and the bundle's GUID table.

Run from the repository root after changing the people below.
"""
import os

from contentkit import Pictures, guids, manifest_assets, sprites, write_json, write_manifest, write_pictures

BUNDLE = "characters"
FOLDER = "content/bundles/" + BUNDLE
COCOA = "5B3A29FF"
PX = 128  # pixels a unit
SCALE = 2.0  # sprites are read at twice the density they are drawn at

SKINS = {"light": "F6D2B0FF", "medium": "D9A06EFF", "dark": "8D5A3BFF"}
CHEEK = "F4909080"


guid = guids(BUNDLE)
PICTURES = Pictures(BUNDLE)
picture = PICTURES.add


def shade(colour, f):
    r, g, b, a = (int(colour[i:i + 2], 16) for i in (0, 2, 4, 6))
    return "%02X%02X%02X%02X" % (int(r * f), int(g * f), int(b * f), a)


# --- shared pictures ------------------------------------------------------------------------------------
picture("char_shadow", (160, 40), None, shape="roundrect", fill="3B2314A0", radius=20, soft=14)
picture("char_eyes", (92, 36), [
    {"shape": "ellipse", "x": 20, "y": 18, "size": [20, 28], "fill": "3B2314FF"},
    {"shape": "ellipse", "x": 72, "y": 18, "size": [20, 28], "fill": "3B2314FF"},
    {"shape": "circle", "x": 24, "y": 12, "size": 8, "fill": "FFFFFFFF"},
    {"shape": "circle", "x": 76, "y": 12, "size": 8, "fill": "FFFFFFFF"}])
picture("char_glasses", (112, 44), [
    {"shape": "ring", "x": 26, "y": 22, "size": 40, "thickness": 5, "fill": COCOA},
    {"shape": "ring", "x": 86, "y": 22, "size": 40, "thickness": 5, "fill": COCOA},
    {"shape": "rect", "x": 56, "y": 20, "size": [22, 5], "fill": COCOA}])
# A smile: the lower half of a ring.
picture("char_glasses_big", (224, 88), [
    {"shape": "ring", "x": 52, "y": 44, "size": 80, "thickness": 10, "fill": COCOA},
    {"shape": "ring", "x": 172, "y": 44, "size": 80, "thickness": 10, "fill": COCOA},
    {"shape": "rect", "x": 112, "y": 40, "size": [44, 10], "fill": COCOA}])
picture("char_mouth", (48, 28), [
    {"shape": "ring", "x": 24, "y": 2, "size": 44, "thickness": 7, "fill": "7A3B2EFF"},
    {"shape": "rect", "x": 24, "y": 3, "size": [48, 8], "fill": "00000000", "cut": True}])
picture("char_mouth_open", (44, 40), [
    {"shape": "ellipse", "x": 22, "y": 20, "size": [40, 36], "fill": "7A2E2EFF", "outline": COCOA, "outlineWidth": 4},
    {"shape": "ellipse", "x": 22, "y": 29, "size": [22, 12], "fill": "F07C8AFF"}])
picture("char_sparkle", (64, 64), None, shape="star", points=4, innerRatio=0.35, fill="FFE066FF")

# --- feature variants: every feature of a look has at least two, so a changed look shows ----------------
def feature_pictures():
    """The variant pictures of eyes, eyebrows, mouths, noses, beards, ears, tails, horns and wings."""
    picture("char_eyes_happy", (92, 36), [
        {"shape": "ring", "x": 20, "y": 30, "size": 30, "thickness": 6, "fill": "3B2314FF"},
        {"shape": "rect", "x": 20, "y": 34, "size": [34, 20], "cut": True},
        {"shape": "ring", "x": 72, "y": 30, "size": 30, "thickness": 6, "fill": "3B2314FF"},
        {"shape": "rect", "x": 72, "y": 34, "size": [34, 20], "cut": True}])
    picture("char_eyes_blue", (92, 36), [
        {"shape": "circle", "x": 20, "y": 18, "size": 30, "fill": "FFFFFFFF", "outline": COCOA, "outlineWidth": 3},
        {"shape": "circle", "x": 72, "y": 18, "size": 30, "fill": "FFFFFFFF", "outline": COCOA, "outlineWidth": 3},
        {"shape": "circle", "x": 22, "y": 19, "size": 16, "fill": "3A6EA5FF"},
        {"shape": "circle", "x": 74, "y": 19, "size": 16, "fill": "3A6EA5FF"}])
    for name, colour, lift in (("char_brows_straight", "3B2314FF", 0), ("char_brows_arched", "6B4226FF", 6)):
        picture(name, (100, 24), [
            {"shape": "roundrect", "x": 22, "y": 12 + lift // 2, "size": [34, 8], "fill": colour, "radius": 4,
             "rotation": -lift * 2},
            {"shape": "roundrect", "x": 78, "y": 12 + lift // 2, "size": [34, 8], "fill": colour, "radius": 4,
             "rotation": lift * 2}])
    picture("char_mouth_grin", (48, 28), [
        {"shape": "ellipse", "x": 24, "y": 10, "size": [44, 26], "fill": "7A2E2EFF", "outline": COCOA,
         "outlineWidth": 3},
        {"shape": "rect", "x": 24, "y": 2, "size": [48, 10], "cut": True}])
    picture("char_nose_button", (24, 18), None, shape="ellipse", fill="00000030")
    picture("char_nose_long", (22, 30), None, shape="ellipse", fill="00000038")
    picture("char_beard_full", (150, 90), [
        {"shape": "ellipse", "x": 75, "y": 52, "size": [146, 76], "fill": "CFCAC4FF", "outline": "9E9A93FF",
         "outlineWidth": 4},
        {"shape": "ellipse", "x": 75, "y": 30, "size": [70, 30], "cut": True}])
    picture("char_beard_goatee", (60, 40), [
        {"shape": "triangle", "x": 30, "y": 20, "size": [56, 36], "fill": "6B4226FF", "rotation": 180}])
    picture("char_ears_round", (40, 40), None, shape="circle", fill="F4909080", outline=COCOA, outlineWidth=4)
    picture("char_ears_elf", (40, 56), None, shape="triangle", fill="F6D2B0FF", outline=COCOA, outlineWidth=4)
    picture("char_tail_fox", (60, 120), [
        {"shape": "ellipse", "x": 30, "y": 60, "size": [50, 112], "fill": "E8803AFF", "outline": COCOA,
         "outlineWidth": 4},
        {"shape": "ellipse", "x": 30, "y": 104, "size": [30, 24], "fill": "FFF7E6FF"}])
    picture("char_tail_cat", (40, 120), None, shape="roundrect", fill="5B5B66FF", radius=16, outline=COCOA,
            outlineWidth=4)
    picture("char_horns_unicorn", (40, 72), None, shape="triangle", fill="FFE066FF", outline=COCOA, outlineWidth=4)
    picture("char_horns_devil", (120, 50), [
        {"shape": "triangle", "x": 18, "y": 26, "size": [30, 46], "fill": "E8604CFF", "rotation": -20},
        {"shape": "triangle", "x": 102, "y": 26, "size": [30, 46], "fill": "E8604CFF", "rotation": 20}])
    picture("char_wing_fairy", (90, 120), None, shape="ellipse", fill="BFE6FFC0", outline="7FB6E0FF",
            outlineWidth=4)
    picture("char_wing_angel", (90, 120), [
        {"shape": "ellipse", "x": 45, "y": 40 + 25 * i, "size": [84, 40], "fill": "FFFFFFFF", "outline": "C8C8D0FF",
         "outlineWidth": 3} for i in range(3)])


def wearable_pictures():
    """The hat, glasses, pacifier, shoes and shirt the test room's shelf holds, worn or lying."""
    picture("wear_hat", (150, 90), [
        {"shape": "roundrect", "x": 75, "y": 78, "size": [146, 18], "fill": "E8604CFF", "radius": 9,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "roundrect", "x": 75, "y": 42, "size": [90, 70], "fill": "E8604CFF", "radius": 26,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "rect", "x": 75, "y": 62, "size": [90, 12], "fill": "FFE066FF"}])
    picture("wear_glasses", (112, 44), [
        {"shape": "circle", "x": 26, "y": 22, "size": 40, "fill": "7FD0F0A0"},
        {"shape": "circle", "x": 86, "y": 22, "size": 40, "fill": "7FD0F0A0"},
        {"shape": "ring", "x": 26, "y": 22, "size": 40, "thickness": 6, "fill": "A33AD6FF"},
        {"shape": "ring", "x": 86, "y": 22, "size": 40, "thickness": 6, "fill": "A33AD6FF"},
        {"shape": "rect", "x": 56, "y": 20, "size": [22, 6], "fill": "A33AD6FF"}])
    picture("wear_pacifier", (60, 60), [
        {"shape": "ellipse", "x": 30, "y": 30, "size": [56, 34], "fill": "9FD8F5FF", "outline": COCOA,
         "outlineWidth": 4},
        {"shape": "ring", "x": 30, "y": 14, "size": 24, "thickness": 5, "fill": "F2B544FF"}])
    picture("wear_pacifier_worn", (44, 30), None, shape="ellipse", fill="9FD8F5FF", outline=COCOA, outlineWidth=4)
    picture("wear_shoes", (120, 50), [
        {"shape": "ellipse", "x": 30, "y": 28, "size": [56, 32], "fill": "3A6EA5FF", "outline": COCOA,
         "outlineWidth": 4},
        {"shape": "ellipse", "x": 90, "y": 28, "size": [56, 32], "fill": "3A6EA5FF", "outline": COCOA,
         "outlineWidth": 4}])
    picture("wear_shoe", (60, 32), None, shape="ellipse", fill="3A6EA5FF", outline=COCOA, outlineWidth=4)
    torso("wear_shirt", "E85C9AFF", collar="FFE066FF")
    arm("wear_shirt_arm", "E85C9AFF")
    picture("wear_shirt_folded", (120, 70), [
        {"shape": "roundrect", "x": 60, "y": 40, "size": [112, 56], "fill": "E85C9AFF", "radius": 14,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "triangle", "x": 60, "y": 18, "size": [30, 16], "fill": "FFE066FF", "rotation": 180}])


for skin, colour in SKINS.items():
    picture("char_head_" + skin, (172, 164), [
        {"shape": "circle", "x": 14, "y": 90, "size": 36, "fill": colour, "outline": COCOA, "outlineWidth": 5},
        {"shape": "circle", "x": 158, "y": 90, "size": 36, "fill": colour, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 86, "y": 82, "size": [152, 158], "fill": colour, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 44, "y": 108, "size": [28, 16], "fill": CHEEK, "soft": 6},
        {"shape": "ellipse", "x": 128, "y": 108, "size": [28, 16], "fill": CHEEK, "soft": 6},
        {"shape": "ellipse", "x": 86, "y": 98, "size": [16, 12], "fill": shade(colour, 0.82)}])
    picture("char_hand_" + skin, (48, 48), None, shape="circle", fill=colour, outline=COCOA, outlineWidth=5)
    picture("char_skinleg_" + skin, (60, 140), [
        {"shape": "roundrect", "x": 30, "y": 58, "size": [40, 112], "fill": colour, "radius": 16, "outline": COCOA,
         "outlineWidth": 5}])


def hair_front(name, colour, style):
    dark = shade(colour, 0.75)
    if style == "short":
        layers = [{"shape": "ellipse", "x": 90, "y": 56, "size": [176, 108], "fill": colour, "outline": dark,
                   "outlineWidth": 5},
                  {"shape": "ellipse", "x": 96, "y": 106, "size": [128, 60], "cut": True},
                  {"shape": "ellipse", "x": 40, "y": 74, "size": [44, 36], "fill": colour}]
    elif style == "curly":
        layers = [{"shape": "circle", "x": 20 + 28 * i, "y": 40 + (12 if i in (0, 5) else 0), "size": 56,
                   "fill": colour, "outline": dark, "outlineWidth": 5} for i in range(6)]
        layers += [{"shape": "ellipse", "x": 90, "y": 46, "size": [150, 60], "fill": colour}]
    elif style == "fringe":
        layers = [{"shape": "ellipse", "x": 90, "y": 54, "size": [178, 104], "fill": colour, "outline": dark,
                   "outlineWidth": 5},
                  {"shape": "ellipse", "x": 70, "y": 104, "size": [90, 54], "cut": True},
                  {"shape": "ellipse", "x": 128, "y": 100, "size": [70, 44], "cut": True}]
    elif style == "bun":
        layers = [{"shape": "circle", "x": 90, "y": 24, "size": 48, "fill": colour, "outline": dark,
                   "outlineWidth": 5},
                  {"shape": "ellipse", "x": 90, "y": 64, "size": [176, 92], "fill": colour, "outline": dark,
                   "outlineWidth": 5},
                  {"shape": "ellipse", "x": 90, "y": 106, "size": [140, 60], "cut": True}]
    elif style == "tuft":
        layers = [{"shape": "ellipse", "x": 90, "y": 66, "size": [150, 70], "fill": colour, "outline": dark,
                   "outlineWidth": 4},
                  {"shape": "ellipse", "x": 90, "y": 96, "size": [120, 46], "cut": True},
                  {"shape": "ellipse", "x": 96, "y": 24, "size": [26, 46], "fill": colour, "outline": dark,
                   "outlineWidth": 4, "rotation": -20}]
    else:  # "sides": a bald top with hair over the ears
        layers = [{"shape": "ellipse", "x": 18, "y": 86, "size": [40, 60], "fill": colour, "outline": dark,
                   "outlineWidth": 4},
                  {"shape": "ellipse", "x": 162, "y": 86, "size": [40, 60], "fill": colour, "outline": dark,
                   "outlineWidth": 4}]
    return picture(name, (180, 124), layers)


def hair_back(name, colour, length):
    dark = shade(colour, 0.75)
    return picture(name, (196, length), [
        {"shape": "roundrect", "x": 98, "y": length // 2, "size": [192, length - 4], "fill": colour, "radius": 70,
         "outline": dark, "outlineWidth": 5}])


def torso(name, top, bottom=None, collar="FFF7E6FF", buttons=True, cardigan=None):
    layers = []
    if bottom:  # a skirt flaring from the waist
        layers.append({"shape": "roundrect", "x": 84, "y": 128, "size": [164, 76], "fill": bottom, "radius": 30,
                       "outline": COCOA, "outlineWidth": 5})
    layers.append({"shape": "roundrect", "x": 84, "y": 76 if bottom else 84, "size": [144, 140 if bottom else 160],
                   "fill": top, "radius": 44, "outline": COCOA, "outlineWidth": 5})
    if cardigan:
        layers += [{"shape": "roundrect", "x": 44, "y": 84, "size": [62, 150], "fill": cardigan, "radius": 30},
                   {"shape": "roundrect", "x": 124, "y": 84, "size": [62, 150], "fill": cardigan, "radius": 30}]
    layers.append({"shape": "triangle", "x": 84, "y": 20, "size": [44, 28], "fill": collar, "rotation": 180})
    if buttons:
        layers += [{"shape": "circle", "x": 84, "y": 64 + 32 * i, "size": 12, "fill": shade(top, 0.7)}
                   for i in range(3)]
    return picture(name, (168, 168), layers)


def arm(name, sleeve):
    return picture(name, (44, 124), [
        {"shape": "roundrect", "x": 22, "y": 62, "size": [38, 118], "fill": sleeve, "radius": 18, "outline": COCOA,
         "outlineWidth": 5}])


def leg(name, trousers, shoe):
    return picture(name, (64, 144), [
        {"shape": "roundrect", "x": 32, "y": 56, "size": [44, 110], "fill": trousers, "radius": 16, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "ellipse", "x": 34, "y": 126, "size": [60, 32], "fill": shoe, "outline": COCOA, "outlineWidth": 4}])


# --- the animator ---------------------------------------------------------------------------------------
LEGS = ["LegL/Pose", "LegR/Pose"]


def curve(path, prop, keys, interpolation="smooth"):
    return {"path": path, "property": prop, "interpolation": interpolation, "keys": keys}


def base_clip(duration, loop, figure_turn=0.0, legs=(1.0, 0.0), eyes=1.0, shadow=1.0, breathe=0.0, bob=0.0,
              blink=False):
    curves = [curve("", "localEulerAngles.z", [[0, figure_turn]]),
              curve("Head/Eyes", "localScale.y",
                    [[0, eyes], [2.6, eyes], [2.7, 0.15], [2.8, eyes], [duration, eyes]] if blink else [[0, eyes]]),
              curve("Shadow", "active", [[0, shadow]], "constant"),
              curve("Torso/Pose", "localScale.y", [[0, 1], [duration / 2, 1 + breathe], [duration, 1]]),
              curve("Torso/Pose", "localPosition.y", [[0, 0], [duration / 2, bob], [duration, 0]])]
    for i, path in enumerate(LEGS):
        curves.append(curve(path, "localScale.y", [[0, legs[0]]]))
        curves.append(curve(path, "localEulerAngles.z", [[0, legs[1] * (1 if i == 0 else -1)]]))
    return {"duration": duration, "loop": loop, "curves": curves}


def hold_clip(side, sign):
    return {"duration": 1, "loop": True, "curves": [
        curve("Arm%s/Pose" % side, "localEulerAngles.z", [[0, 70 * sign]]),
        curve("Arm%s/Pose/Hand%s" % (side, side), "localEulerAngles.z", [[0, -70 * sign]])]}


def controller():
    triggers = ["idle", "idle2", "sit", "sleep-right", "sleep-left", "sleep-vertical"]
    targets = {"idle": "Idle", "idle2": "Idle2", "sit": "Sit", "sleep-right": "SleepRight",
               "sleep-left": "SleepLeft", "sleep-vertical": "SleepVertical"}
    idle = base_clip(4.0, True, breathe=0.03, blink=True)
    clips = {"Idle": idle, "Idle2": base_clip(2.0, True, bob=0.05),
             "Sit": base_clip(4.0, True, legs=(0.55, 12.0), breathe=0.02, blink=True),
             "SleepRight": base_clip(3.0, True, figure_turn=-90, eyes=0.12, shadow=0, breathe=0.04),
             "SleepLeft": base_clip(3.0, True, figure_turn=90, eyes=0.12, shadow=0, breathe=0.04),
             "SleepVertical": base_clip(3.0, True, eyes=0.12, shadow=0, breathe=0.04),
             "HoldLeft": hold_clip("L", 1), "HoldRight": hold_clip("R", -1)}
    states = [{"name": n, "clip": c} for n, c in [("Idle", "Idle"), ("idle", "Idle"), ("Idle2", "Idle2"),
                                                  ("Sit", "Sit"), ("SleepRight", "SleepRight"),
                                                  ("SleepLeft", "SleepLeft"), ("SleepVertical", "SleepVertical")]]
    return {"parameters": [{"name": "offset", "type": "float"}] + [{"name": t, "type": "trigger"} for t in triggers],
            "clips": clips,
            "layers": [{"name": "Base", "defaultState": "Idle", "states": states,
                        "anyState": [{"to": targets[t], "conditions": [{"parameter": t}], "duration": 0.15}
                                     for t in triggers]},
                       {"name": "LeftHand", "weight": 0, "states": [{"name": "Hold", "clip": "HoldLeft"}]},
                       {"name": "RightHand", "weight": 0, "states": [{"name": "Hold", "clip": "HoldRight"}]}]}


CONTROLLER = "Character.controller.json"

# --- templates ------------------------------------------------------------------------------------------
_next_id = [1]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


sprite = sprites(guid, SCALE, flipX=False)


def box(size, offset=(0, 0), enabled=True):
    c = {"type": "BoxCollider2D", "fields": {"size": list(size), "offset": list(offset)}}
    if not enabled:
        c["enabled"] = False
    return c


def person(name, kind, tab, skin, hair, hair_style, outfit, back=None, glasses=False, scale=1.0, head_scale=1.0,
           eyes="char_eyes", brows="char_brows_straight", mouth="char_mouth", nose="char_nose_button", beard=None,
           ears=None, tail=None, horns=None, wings=None):
    """outfit: (torso picture, arm picture, leg picture); the rest are the look's feature pictures."""
    torso_pic, arm_pic, leg_pic = outfit
    s = scale
    ids = {k: new_id() for k in ["root", "figure", "head", "mouth", "mouthsprite", "handL", "handR", "torso", "armL",
                                 "armR", "legL", "legR", "stand", "sit", "sleep", "vertical", "tramp", "standbox",
                                 "sitbox", "sleepbox", "verticalbox", "trampbox", "hairF", "hairB", "headbox",
                                 "statemgr", "behaviour", "eyes", "brows", "nose", "beard", "earL", "earR", "tail",
                                 "horn", "wingL", "wingR", "hat", "eyewear", "torsosprite", "armLsprite",
                                 "armRsprite", "footL", "footR", "face"]}
    head_y = 1.85 * s
    top = head_y + 0.66 * s * head_scale
    bottom = -1.02 * s
    height = top - bottom
    centre = (top + bottom) / 2

    def limb(label, lid, at, pose_children, body_kind="LimbBodyPart", mult=1.0):
        return {"id": lid, "name": label, "position": list(at),
                "components": [{"type": body_kind, "fields": {"rotationMultiplier": mult}}],
                "children": [{"name": "Pose", "children": pose_children}]}

    def hand(side, hid, left):
        return {"id": hid, "name": "Hand" + side, "position": [0, -0.92 * s, -0.3],
                "components": [box((0.5 * s, 0.5 * s)), {"type": "CharacterHand", "fields": {"isLeftHand": left}}],
                "children": [sprite("char_hand_" + skin, 6, scale=(s, s))]}

    head_children = []
    if back:
        head_children.append(sprite(back, -12, (0, -0.45 * s * head_scale, 0.02),
                                    scale=(1.53 * s * head_scale, 1.17 * s * head_scale), label="HairBack",
                                    obj_id=ids["hairB"]))
    head_children += [
        sprite("char_head_" + skin, -4, scale=(1.34 * s * head_scale, 1.28 * s * head_scale), label="Face",
               obj_id=ids["face"]),
        {"name": "Eyes", "position": [0, 0.05 * s * head_scale, -0.01],
         "children": [sprite(eyes, -3, scale=(0.72 * s * head_scale, 0.28 * s * head_scale), obj_id=ids["eyes"])]},
        sprite(brows, -3, (0, 0.24 * s * head_scale, -0.015), scale=(0.78 * s * head_scale, 0.19 * s * head_scale),
               label="Eyebrows", obj_id=ids["brows"]),
        sprite(nose, -3, (0, -0.1 * s * head_scale, -0.015), scale=(0.19 * s * head_scale, 0.15 * s * head_scale),
               label="Nose", obj_id=ids["nose"]),
        dict(sprite(beard or "char_beard_goatee", -1,
                    (0, (-0.42 if beard == "char_beard_full" else -0.58) * s * head_scale, -0.025),
                    scale=(1.17 * s * head_scale, 0.7 * s * head_scale) if beard == "char_beard_full"
                    else (0.4 * s * head_scale, 0.25 * s * head_scale), label="Beard", obj_id=ids["beard"]),
             active=bool(beard)),
        {"name": "HatAnchor", "position": [0, 0.86 * s * head_scale, -0.04],
         "children": [], "id": ids["hat"], "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 2}}]},
        sprite(hair, -2, (0, 0.33 * s * head_scale, -0.02), scale=(1.41 * s * head_scale, 0.97 * s * head_scale),
               label="HairFront", obj_id=ids["hairF"]),
        {"id": ids["mouth"], "name": "Mouth", "position": [0, -0.3 * s * head_scale, -0.2],
         "components": [box((0.5 * s, 0.4 * s)),
                        {"type": "CharacterMouth",
                         "fields": {"characterMouth": {"ref": ids["mouthsprite"]}, "openMouth": guid("char_mouth_open"),
                                    "eatingAudio": "sfx_drink", "openMouthAudio": "sfx_expression tap"}}],
         "children": [dict(sprite(mouth, -3, scale=(0.37 * s * head_scale, 0.22 * s * head_scale)),
                           id=ids["mouthsprite"])]}]
    # Glasses drawn on the face are the eye slot's anchor: glasses put on take their place.
    # The anchor is not scaled, so glasses put on keep their own size; its own picture is drawn at full size.
    head_children.append({"id": ids["eyewear"], "name": "Glasses", "position": [0, 0.05 * s * head_scale, -0.03],
                          "components": [{"type": "SpriteRenderer",
                                          "fields": {"sprite": guid("char_glasses_big") if glasses else None,
                                                     "sortingOrder": 1}}]})
    for side, eid, x in (("L", "earL", 0.66), ("R", "earR", -0.66)):
        ear = sprite(ears or "char_ears_round", -5, (x * s * head_scale, 0.05 * s * head_scale, 0.01),
                     scale=(0.31 * s * head_scale, 0.31 * s * head_scale), label="Ear" + side, obj_id=ids[eid],
                     flipX=side == "R")
        if not ears:
            ear["components"][0]["fields"]["sprite"] = None
        head_children.append(ear)
    horn = sprite(horns or "char_horns_unicorn", -1, (0, 0.8 * s * head_scale, -0.03),
                  scale=(1.0 * s * head_scale if horns != "char_horns_devil" else 0.94 * s * head_scale,
                        1.0 * s * head_scale if horns != "char_horns_devil" else 0.39 * s * head_scale),
                  label="Horn", obj_id=ids["horn"])
    if not horns:
        horn["components"][0]["fields"]["sprite"] = None
    head_children.append(horn)
    arm_size = (s, s)
    leg_size = (s, s)
    figure = {"id": ids["figure"], "name": "Figure",
              "components": [{"type": "Animator", "fields": {"controller": guid(CONTROLLER)}}],
              "children": [
                  dict(sprite("char_shadow", -20, (0, bottom + 0.02, 0.05), scale=(1.1 * s, 0.8)), name="Shadow"),
                  limb("LegL", ids["legL"], (0.24 * s, 0.05 * s, 0),
                       [sprite(leg_pic, -10, (0, -0.5 * s, 0), scale=leg_size)], mult=0.4),
                  limb("LegR", ids["legR"], (-0.24 * s, 0.05 * s, 0),
                       [sprite(leg_pic, -10, (0, -0.5 * s, 0), scale=leg_size, flipX=True)], mult=0.4),
                  limb("Torso", ids["torso"], (0, 0, 0),
                       [sprite(torso_pic, -8, (0, 0.56 * s, 0), scale=(1.15 * s, 1.1 * s), obj_id=ids["torsosprite"])],
                       "BodyPart", 0.3),
                  limb("ArmL", ids["armL"], (0.8 * s, 1.05 * s, -0.01),
                       [sprite(arm_pic, -6, (0, -0.42 * s, 0), scale=arm_size, obj_id=ids["armLsprite"]),
                        hand("L", ids["handL"], True)], mult=1.4),
                  limb("ArmR", ids["armR"], (-0.8 * s, 1.05 * s, -0.01),
                       [sprite(arm_pic, -6, (0, -0.42 * s, 0), scale=arm_size, flipX=True, obj_id=ids["armRsprite"]),
                        hand("R", ids["handR"], False)], mult=1.4),
                  dict(sprite("char_tail_fox", -11, (0.62 * s, -0.35 * s, 0.03), scale=(0.6 * s, 1.1 * s), label="Tail",
                              obj_id=ids["tail"])),
                  dict(sprite("char_wing_fairy", -19, (1.0 * s, 1.15 * s, 0.04), scale=(0.7 * s, 0.94 * s),
                              label="WingL", obj_id=ids["wingL"])),
                  dict(sprite("char_wing_fairy", -19, (-1.0 * s, 1.15 * s, 0.04), scale=(0.7 * s, 0.94 * s),
                              label="WingR", obj_id=ids["wingR"], flipX=True)),
                  dict(sprite("wear_shoe", -9, (0.26 * s, -0.93 * s, -0.02), scale=(0.47 * s, 0.25 * s),
                              label="FootL", obj_id=ids["footL"])),
                  dict(sprite("wear_shoe", -9, (-0.26 * s, -0.93 * s, -0.02), scale=(0.47 * s, 0.25 * s),
                              label="FootR", obj_id=ids["footR"], flipX=True)),
                  {"id": ids["head"], "name": "Head", "position": [0, head_y, -0.1],
                   "components": [box((1.3 * s * head_scale, 1.25 * s * head_scale), (0, 0)),
                                  {"type": "BodyPart", "fields": {"rotationMultiplier": 1.0}},
                                  {"type": "CharacterHead",
                                   "fields": {"frontHair": {"ref": ids["hairF"]},
                                              "backHair": {"ref": ids["hairB"]} if back else None}}],
                   "children": head_children}]}
    for child in figure["children"]:
        chosen = {"Tail": tail, "WingL": wings, "WingR": wings, "FootL": None, "FootR": None}
        if child["name"] in chosen:
            child["components"][0]["fields"]["sprite"] = guid(chosen[child["name"]]) if chosen[child["name"]] else None
    # A head without hair behind it names none.
    head = figure["children"][-1]
    head["components"][2]["fields"] = {k: v for k, v in head["components"][2]["fields"].items() if v is not None}
    stand = (1.5 * s, height), (0, centre)
    sit_bottom = -0.6 * s
    sit = (1.5 * s, top - sit_bottom), (0, (top + sit_bottom) / 2)
    lying = (height, 1.5 * s), (-centre, 0)
    states = [
        {"id": ids["stand"], "name": "Stand", "components": [
            box(*stand, enabled=False),
            {"type": "CharacterState", "fields": {"touchCollider": {"ref": ids["stand"]}}}]},
        {"id": ids["sit"], "name": "Sit", "components": [
            box(*sit, enabled=False),
            {"type": "CharacterState", "fields": {"touchCollider": {"ref": ids["sit"]}}}]},
        {"id": ids["sleep"], "name": "Sleep", "components": [
            box(*lying, enabled=False),
            {"type": "CharacterStateSleep", "fields": {"touchCollider": {"ref": ids["sleep"]},
                                                       "verticalCollider": {"ref": ids["verticalbox"]}}}],
         "children": [{"id": ids["verticalbox"], "name": "Vertical", "components": [box(*stand, enabled=False)]}]},
        {"id": ids["tramp"], "name": "Trampoline", "components": [
            box(*stand, enabled=False),
            {"type": "CharacterState", "fields": {"touchCollider": {"ref": ids["tramp"]}}}]}]
    g = guid(name + ".template.json")
    root = {"id": ids["root"], "name": name, "components": [
        box(*stand),
        {"type": "SortingGroup", "fields": {"sortingOrder": 0}},
        {"type": kind, "fields": {
            "category": tab, "prefabGuid": g, "path": name + ".template.json", "characterType": "Adult",
            "animator": {"ref": ids["figure"]}, "stateManager": {"ref": ids["root"]},
            "parts": [{"ref": ids["handL"]}, {"ref": ids["handR"]}, {"ref": ids["head"]}, {"ref": ids["mouth"]}],
            "headTransform": {"ref": ids["head"]}, "headCollider": {"ref": ids["head"]},
            "bodyParts": [{"ref": ids[k]} for k in ("torso", "head", "armL", "armR", "legL", "legR")],
            "skinData": {
                "hairHandler": {"hairWear": {"ref": ids["hairF"]}, "hairWearBack": {"ref": ids["hairB"]} if back else None},
                "mouthHandler": {"mouth": {"ref": ids["mouthsprite"]}},
                "eyeHandler": {"eyeBall": {"ref": ids["eyes"]}},
                "noseHandler": {"nose": {"ref": ids["nose"]}},
                "eyebrowHandler": {"eyebrow": {"ref": ids["brows"]}},
                "beardHandler": {"beard": {"ref": ids["beard"]}},
                "faceHandler": {"face": {"ref": ids["face"]}},
                "earHandler": {"lEar": {"ref": ids["earL"]}, "rEar": {"ref": ids["earR"]}},
                "tailHandler": {"tail": {"ref": ids["tail"]}},
                "hornHandler": {"horn": {"ref": ids["horn"]}},
                "wingHandler": {"leftWing": {"ref": ids["wingL"]}, "rightWing": {"ref": ids["wingR"]}}},
            "wearablesData": {
                "headWearHandler": {"headWear": {"ref": ids["hat"]}},
                "eyeWearHandler": {"eyeWear": {"ref": ids["eyewear"]}},
                "footWearHandler": {"RFoot": {"ref": ids["footR"]}, "LFoot": {"ref": ids["footL"]}},
                "bodyWearHandler": {"defaultGuid": guid(name + "_Clothes.template.json"),
                                    "shirt": {"ref": ids["torsosprite"]}, "rightHand": {"ref": ids["armRsprite"]},
                                    "leftHand": {"ref": ids["armLsprite"]}}}}},
        {"type": "StateManager", "fields": {
            "character": {"ref": ids["root"]},
            "IStates": [{"ref": ids[k]} for k in ("stand", "sit", "sleep", "tramp")]}}],
        "children": [figure] + states}
    return g, root


TYPES = {"men": "Adult", "women": "Adult", "toddlers": "Toddler", "old": "Old"}


def wearable(name, kind, size, pictures, fields=None, order=0):
    """A wearable object's template: its collider, its kind and its pictures (one renderer each)."""
    g = guid(name + ".template.json")
    f = {"category": "wearables", "prefabGuid": g, "path": name + ".template.json"}
    f.update(fields or {})
    children = []
    for i, (pic, at, pic_size, label) in enumerate(pictures):
        child = sprite(pic, order, at, scale=pic_size, label=label, obj_id=900 + i)
        children.append(child)
    if kind not in ("BodyWear", "FootWear"):
        f.setdefault("renderer", {"ref": 900})
    root = {"id": 1, "name": name, "components": [box(size), {"type": kind, "fields": f}], "children": children}
    return g, root


def wearables(people_outfits):
    """Templates of the things people wear, and each person's own clothes."""
    made = {
        "Hat": wearable("Hat", "HeadWear", (1.5, 0.9), [("wear_hat", (0, 0.05, 0), (1.3, 0.78), "Sprite")]),
        "Glasses": wearable("Glasses", "EyeWear", (0.9, 0.4), [("wear_glasses", (0, 0, 0), (1.2, 0.47), "Sprite")],
                            order=1),
        "Pacifier": wearable("Pacifier", "IOPacifier", (0.5, 0.5),
                             [("wear_pacifier", (0, 0, 0), (1.1, 1.1), "Sprite")],
                             {"firstSprite": guid("wear_pacifier"), "secSprite": guid("wear_pacifier_worn")}),
        "Shoes": wearable("Shoes", "FootWear", (1.2, 0.5),
                          [("wear_shoe", (0.3, 0, 0), (0.9, 0.5), "LFoot"),
                           ("wear_shoe", (-0.3, 0, 0), (0.9, 0.5), "RFoot")],
                          {"LFoot": {"ref": 900}, "RFoot": {"ref": 901}}),
        "Shirt": wearable("Shirt", "BodyWear", (0.95, 0.55),
                          [("wear_shirt_folded", (0, 0, 0), (0.94, 0.55), "Sprite")],
                          {"renderer": {"ref": 900}, "folded": guid("wear_shirt_folded"), "shirt": guid("wear_shirt"),
                           "rightHand": guid("wear_shirt_arm"), "leftHand": guid("wear_shirt_arm")}),
    }
    for name, (torso_pic, arm_pic) in people_outfits.items():
        made[name + "_Clothes"] = wearable(
            name + "_Clothes", "BodyWear", (0.95, 0.55), [(torso_pic, (0, 0, 0), (0.6, 0.6), "Sprite")],
            {"renderer": {"ref": 900}, "folded": guid(torso_pic), "shirt": guid(torso_pic),
             "rightHand": guid(arm_pic), "leftHand": guid(arm_pic)})
    return made


def main():
    feature_pictures()
    wearable_pictures()
    hair_front("char_hair_leo", "6B4226FF", "short")
    hair_front("char_hair_sam", "2E2320FF", "curly")
    hair_front("char_hair_mia", "D9773AFF", "fringe")
    hair_back("char_hairback_mia", "D9773AFF", 150)
    hair_front("char_hair_ana", "2E2320FF", "bun")
    hair_front("char_hair_toto", "E8B04AFF", "tuft")
    hair_front("char_hair_rose", "CFCAC4FF", "bun")
    hair_front("char_hair_joe", "CFCAC4FF", "sides")
    people = [
        ("Leo", "men", "medium", "char_hair_leo",
         (torso("char_shirt_leo", "4FB3A9FF"), arm("char_arm_leo", "4FB3A9FF"),
          leg("char_leg_leo", "3A6EA5FF", "5B3A29FF")), {"nose": "char_nose_long", "beard": "char_beard_goatee"}),
        ("Sam", "men", "dark", "char_hair_sam",
         (torso("char_shirt_sam", "F2B544FF"), arm("char_arm_sam", "F2B544FF"),
          leg("char_leg_sam", "8E5A3AFF", "3B2314FF")),
         {"eyes": "char_eyes_happy", "mouth": "char_mouth_grin", "ears": "char_ears_round"}),
        ("Mia", "women", "light", "char_hair_mia",
         (torso("char_dress_mia", "F07C5AFF", "F07C5AFF", buttons=False), arm("char_arm_mia", "F07C5AFF"),
          "char_skinleg_light"),
         {"back": "char_hairback_mia", "eyes": "char_eyes_blue", "brows": "char_brows_arched",
          "wings": "char_wing_fairy"}),
        ("Ana", "women", "medium", "char_hair_ana",
         (torso("char_dress_ana", "A98BD6FF", "7BC47FFF", buttons=False), arm("char_arm_ana", "A98BD6FF"),
          "char_skinleg_medium"), {"brows": "char_brows_arched", "ears": "char_ears_elf"}),
        ("Toto", "toddlers", "light", "char_hair_toto",
         (torso("char_romper_toto", "9FD8F5FF", buttons=True), arm("char_arm_toto", "9FD8F5FF"),
          leg("char_leg_toto", "9FD8F5FF", "E8604CFF")), {"scale": 0.68, "head_scale": 1.25, "eyes": "char_eyes_happy", "tail": "char_tail_fox",
                                                 "horns": "char_horns_unicorn"}),
        ("Rose", "old", "light", "char_hair_rose",
         (torso("char_cardigan_rose", "F8E9CCFF", "A98BD6FF", buttons=False, cardigan="A98BD6FF"),
          arm("char_arm_rose", "A98BD6FF"), "char_skinleg_light"), {"glasses": True, "scale": 0.95, "mouth": "char_mouth_grin"}),
        ("Joe", "old", "medium", "char_hair_joe",
         (torso("char_cardigan_joe", "FFF7E6FF", cardigan="8E5A3AFF"), arm("char_arm_joe", "8E5A3AFF"),
          leg("char_leg_joe", "9E9A93FF", "5B3A29FF")),
         {"glasses": True, "scale": 0.95, "beard": "char_beard_full", "brows": "char_brows_arched"}),
    ]
    os.makedirs(FOLDER, exist_ok=True)
    # Other scripts keep entries in this bundle too (templates in folders, pictures not named "char_"):
    # only this script's own are written anew.
    assets = {}
    if os.path.exists(os.path.join(FOLDER, "manifest.json")):
        assets = {g: p for g, p in manifest_assets(BUNDLE).items()
                  if "/" in p or not (p.startswith("char_") or p.endswith(".template.json") or p == CONTROLLER)}
    assets[guid(CONTROLLER)] = CONTROLLER
    write_json(os.path.join(FOLDER, CONTROLLER), controller())
    listing = {}
    for name, (g, root) in wearables({n: (o[0], o[1]) for n, _, _, _, o, _ in people}).items():
        write_json(os.path.join(FOLDER, name + ".template.json"), {"root": root})
        assets[g] = name + ".template.json"
    for name, tab, skin, hair, outfit, extra in people:
        g, root = person(name, "CharacterBehaviour", tab, skin, hair, None, outfit, **extra)
        for c in root["components"]:
            if c["type"] == "CharacterBehaviour":
                c["fields"]["characterType"] = TYPES[tab]
        write_json(os.path.join(FOLDER, name + ".template.json"), {"root": root})
        assets[g] = name + ".template.json"
        listing.setdefault(tab, []).append(g)
    for p in PICTURES:
        assets[guid(p["name"])] = p["name"] + ".png"
    write_manifest(FOLDER, BUNDLE, assets)
    # Other scripts draw into this bundle too: ours are the lines of this bundle's pictures by our names.
    names = {p["name"] for p in PICTURES}
    write_pictures(PICTURES, lambda line: '"bundle": "%s"' % BUNDLE in line
                   and any('"name": "%s"' % n in line for n in names))
    for tab, gs in listing.items():
        print(tab, gs)


if __name__ == "__main__":
    main()
