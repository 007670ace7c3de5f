#!/usr/bin/env python3
"""Writes the ready-made newborn babies, the pets and the mum-to-be of the character palette into the
"characters" bundle: their pictures (this script's entries of content/generated.json), their templates
(under Babies/, Pets/ and People/), the babies' and pets' animator controllers and their lines of the
bundle's GUID table. Other entries of the bundle are left as they are, so it can run before or after
tools/content/make_characters.py, whose drawing helpers it uses.

Run from the repository root, then tools/content/make_palette.py to list them in the palette's tabs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters as mc  # noqa: E402
from contentkit import read_json, write_json, write_pictures  # noqa: E402

COCOA = mc.COCOA
FOLDER = mc.FOLDER
BABY_CONTROLLER = "Babies/Baby.controller.json"
PET_CONTROLLER = "Pets/Pet.controller.json"
# The pictures this script draws: every name starts with one of these.
PREFIXES = ("baby_", "pet_", "mum_")

_first_picture = len(mc.PICTURES)


def ours():
    return mc.PICTURES[_first_picture:]


# --- babies ---------------------------------------------------------------------------------------------
def baby_tuft(name, colour):
    dark = mc.shade(colour, 0.75)
    return mc.picture(name, (60, 44), [
        {"shape": "ellipse", "x": 30, "y": 26, "size": [30, 34], "fill": colour, "outline": dark, "outlineWidth": 4,
         "rotation": -25},
        {"shape": "ellipse", "x": 18, "y": 30, "size": [18, 22], "fill": colour, "outline": dark, "outlineWidth": 3,
         "rotation": 30}])


def baby_wrap(name, colour, skin, pattern):
    """A swaddling blanket, 120 x 112 pixels, with the folded corner and the hands peeping out."""
    light = mc.shade(colour, 1.0)
    fold = "FFF7E6FF"
    layers = [
        {"shape": "roundrect", "x": 60, "y": 60, "size": [112, 100], "fill": colour, "radius": 44, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "triangle", "x": 60, "y": 30, "size": [86, 40], "fill": fold, "rotation": 180},
        {"shape": "circle", "x": 44, "y": 24, "size": 22, "fill": skin, "outline": COCOA, "outlineWidth": 4},
        {"shape": "circle", "x": 76, "y": 24, "size": 22, "fill": skin, "outline": COCOA, "outlineWidth": 4}]
    layers += [{"shape": pattern, "x": x, "y": y, "size": 14, "fill": mc.shade(light, 0.8), "points": 5,
                "innerRatio": 0.5} for x, y in ((34, 66), (60, 84), (86, 66), (48, 96), (74, 96))]
    return mc.picture(name, (120, 112), layers)


# Every any-state transition may enter the state that plays already: a trigger towards it is then used up
# at once, rather than left waiting to take the character back there from its next state.
def baby_controller():
    def clip(turn=0.0, eyes=1.0, shadow=1.0, breathe=0.0, duration=3.0):
        return {"duration": duration, "loop": True, "curves": [
            mc.curve("", "localEulerAngles.z", [[0, turn]]),
            mc.curve("Head/Eyes", "localScale.y", [[0, eyes]]),
            mc.curve("Shadow", "active", [[0, shadow]], "constant"),
            # The wrap's sprite is read at twice its density: its rest scale is 2.
            mc.curve("Wrap", "localScale.y", [[0, 2], [duration / 2, 2 * (1 + breathe)], [duration, 2]])]}

    triggers = {"idle": "Idle", "sleep-right": "SleepRight", "sleep-left": "SleepLeft",
                "sleep-vertical": "SleepVertical"}
    clips = {"Idle": clip(breathe=0.03), "SleepRight": clip(-90, 0.12, 0, 0.04),
             "SleepLeft": clip(90, 0.12, 0, 0.04), "SleepVertical": clip(0, 0.12, 0, 0.04)}
    states = [{"name": n, "clip": n} for n in clips] + [{"name": "idle", "clip": "Idle"}]
    return {"parameters": [{"name": "offset", "type": "float"}] + [{"name": t, "type": "trigger"} for t in triggers],
            "clips": clips,
            "layers": [{"name": "Base", "defaultState": "Idle", "states": states,
                        "anyState": [{"to": s, "conditions": [{"parameter": t}], "duration": 0.15,
                                      "canTransitionToSelf": True} for t, s in triggers.items()]}]}


def anchor(label, obj_id, at, order, k):
    """An empty renderer a wear slot puts what is worn on: it gives the place, the drawing order and, through
    its scale, the size of the worn thing against the one it has lying in the room."""
    return {"id": obj_id, "name": label, "position": list(at), "scale": [k, k, 1],
            "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": order}}]}


def baby(name, skin, wrap, tuft):
    """A newborn in its wrap, its position at its middle: 1.0 wide, from 0.5 below to 1.0 above."""
    ids = {k: mc.new_id() for k in ["root", "figure", "head", "mouth", "mouthsprite", "stand", "sleep", "vertical",
                                    "hat", "pacifier"]}
    bottom, top = -0.5, 1.0
    head_y = 0.5
    skin_colour = mc.SKINS[skin]
    head_children = [
        mc.sprite("char_head_" + skin, -4, scale=(0.62, 0.62), label="Face"),
        {"name": "Eyes", "position": [0, 0.03, -0.01], "children": [mc.sprite("char_eyes", -3, scale=(0.34, 0.34))]},
        mc.sprite(tuft, -2, (0.03, 0.42, -0.02), label="Tuft"),
        {"id": ids["mouth"], "name": "Mouth", "position": [0, -0.16, -0.2],
         "components": [mc.box((0.36, 0.28)),
                        {"type": "BabyMouth",
                         "fields": {"characterMouth": {"ref": ids["mouthsprite"]},
                                    "openMouth": mc.guid("char_mouth_open"), "eatingAudio": "sfx_drink",
                                    "openMouthAudio": "sfx_expression tap"}}],
         "children": [dict(mc.sprite("char_mouth", -3, scale=(0.18, 0.18)), id=ids["mouthsprite"])]},
        # A hat sits on the crown and a pacifier over the mouth, both at about half their size.
        anchor("HatAnchor", ids["hat"], (0, 0.36, -0.04), 2, 0.5),
        anchor("Pacifier", ids["pacifier"], (0, -0.16, -0.22), 0, 0.55)]
    figure = {"id": ids["figure"], "name": "Figure",
              "components": [{"type": "Animator", "fields": {"controller": mc.guid(BABY_CONTROLLER)}}],
              "children": [
                  dict(mc.sprite("char_shadow", -20, (0, bottom + 0.02, 0.05), scale=(0.7, 0.6)), name="Shadow"),
                  dict(mc.sprite(wrap, -8, (0, -0.1, 0)), name="Wrap"),
                  {"id": ids["head"], "name": "Head", "position": [0, head_y, -0.1], "children": head_children}]}
    stand = (1.0, top - bottom), (0, (top + bottom) / 2)
    lying = (top - bottom, 1.0), (-(top + bottom) / 2, 0)
    states = [
        {"id": ids["stand"], "name": "Stand", "components": [
            mc.box(*stand, enabled=False),
            {"type": "NewBornState", "fields": {"touchCollider": {"ref": ids["stand"]}}}]},
        {"id": ids["sleep"], "name": "Sleep", "components": [
            mc.box(*lying, enabled=False),
            {"type": "NewBornSleepState", "fields": {"touchCollider": {"ref": ids["sleep"]},
                                                     "verticalCollider": {"ref": ids["vertical"]}}}],
         "children": [{"id": ids["vertical"], "name": "Vertical", "components": [mc.box(*stand, enabled=False)]}]}]
    path = "Babies/%s.template.json" % name
    g = mc.guid(path)
    root = {"id": ids["root"], "name": name, "components": [
        mc.box(*stand),
        {"type": "SortingGroup", "fields": {"sortingOrder": 0}},
        {"type": "BabyCharacter", "fields": {
            "category": "babies", "prefabGuid": g, "path": path, "characterType": "NewBorn",
            "animator": {"ref": ids["figure"]}, "stateManager": {"ref": ids["root"]},
            "parts": [{"ref": ids["mouth"]}], "headTransform": {"ref": ids["head"]},
            "babyWearablesData": {"headWearHandler": {"headWear": {"ref": ids["hat"]}},
                                  "pacifierHandler": {"pacifier": {"ref": ids["pacifier"]}}}}},
        {"type": "StateManager", "fields": {
            "character": {"ref": ids["root"]}, "IStates": [{"ref": ids["stand"]}, {"ref": ids["sleep"]}]}}],
        "children": [figure] + states}
    return path, g, root


# --- pets -----------------------------------------------------------------------------------------------
def pet_dog(name):
    """The drawn dog the clip art replaces: 200 x 150 pixels, side on, facing left."""
    brown, white = "A8683FFF", "FFF7E6FF"
    legs = [{"shape": "roundrect", "x": x, "y": 118, "size": [22, 56], "fill": brown, "radius": 10, "outline": COCOA,
             "outlineWidth": 4} for x in (70, 96, 140, 164)]
    return mc.picture(name, (200, 150), legs + [
        {"shape": "roundrect", "x": 186, "y": 52, "size": [18, 52], "fill": brown, "radius": 9, "outline": COCOA,
         "outlineWidth": 4, "rotation": -30},
        {"shape": "ellipse", "x": 118, "y": 82, "size": [128, 70], "fill": brown, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 110, "y": 96, "size": [70, 30], "fill": white},
        {"shape": "circle", "x": 56, "y": 50, "size": 70, "fill": brown, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 28, "y": 62, "size": [44, 30], "fill": white, "outline": COCOA, "outlineWidth": 4},
        {"shape": "circle", "x": 12, "y": 56, "size": 16, "fill": "3B2314FF"},
        {"shape": "circle", "x": 48, "y": 40, "size": 12, "fill": "3B2314FF"},
        {"shape": "ellipse", "x": 78, "y": 52, "size": [26, 54], "fill": "6E4328FF", "outline": COCOA,
         "outlineWidth": 4, "rotation": 15}])


def pet_cat(name):
    """The drawn cat the clip art replaces: 190 x 150 pixels, side on, facing left, tail up."""
    grey, pink = "9E9A93FF", "F4A0A0FF"
    legs = [{"shape": "roundrect", "x": x, "y": 120, "size": [20, 52], "fill": grey, "radius": 9, "outline": COCOA,
             "outlineWidth": 4} for x in (66, 90, 132, 154)]
    return mc.picture(name, (190, 150), legs + [
        {"shape": "roundrect", "x": 176, "y": 44, "size": [16, 80], "fill": grey, "radius": 8, "outline": COCOA,
         "outlineWidth": 4, "rotation": -12},
        {"shape": "ellipse", "x": 112, "y": 86, "size": [120, 62], "fill": grey, "outline": COCOA, "outlineWidth": 5},
        {"shape": "triangle", "x": 34, "y": 22, "size": [26, 30], "fill": grey, "outline": COCOA, "outlineWidth": 4},
        {"shape": "triangle", "x": 74, "y": 22, "size": [26, 30], "fill": grey, "outline": COCOA, "outlineWidth": 4},
        {"shape": "circle", "x": 54, "y": 56, "size": 72, "fill": grey, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 42, "y": 52, "size": [10, 16], "fill": "3B2314FF"},
        {"shape": "ellipse", "x": 68, "y": 52, "size": [10, 16], "fill": "3B2314FF"},
        {"shape": "triangle", "x": 55, "y": 68, "size": [12, 8], "fill": pink, "rotation": 180},
        {"shape": "rect", "x": 22, "y": 72, "size": [30, 3], "fill": COCOA},
        {"shape": "rect", "x": 88, "y": 72, "size": [30, 3], "fill": COCOA}])


def pet_controller():
    def clip(scale_y=1.0, lift=0.0, turn=0.0, shadow=1.0, breathe=0.0, bob=0.0, duration=2.0):
        return {"duration": duration, "loop": True, "curves": [
            mc.curve("Body", "localEulerAngles.z", [[0, turn]]),
            # The body squats toward its paws: its picture stands on the body's origin.
            mc.curve("Body", "localScale.y", [[0, scale_y], [duration / 2, scale_y + breathe], [duration, scale_y]]),
            mc.curve("Body", "localPosition.y", [[0, lift], [duration / 2, lift + bob], [duration, lift]]),
            mc.curve("Shadow", "active", [[0, shadow]], "constant")]}

    clips = {"Idle": clip(breathe=0.03), "Sit": clip(0.9, breathe=0.02), "Sit_Idle": clip(0.9, breathe=0.03),
             "Sleep": clip(0.72, -0.05, -6.0, 0, 0.03, duration=3.0), "Walk": clip(bob=0.06, duration=0.5),
             "Hold": clip(breathe=0.03)}
    triggers = ["Idle", "Sit", "Sleep", "Sit_Idle", "Walk"]
    return {"parameters": [{"name": "offset", "type": "float"}] + [{"name": t, "type": "trigger"} for t in triggers],
            "clips": clips,
            "layers": [{"name": "Base", "defaultState": "Idle",
                        "states": [{"name": n, "clip": n} for n in clips],
                        "anyState": [{"to": t, "conditions": [{"parameter": t}], "duration": 0.15,
                                      "canTransitionToSelf": True} for t in triggers]}]}


def pet(name, body, size, mouth_at, eyes_at, head_top, audios, zoom=1.2):
    """A pet standing on its paws at its position; size is its picture's box in units, shown zoom times as
    large. The mouth, the eyes and the top of the head are points of the picture, in the same units."""
    ids = {k: mc.new_id() for k in ["root", "figure", "mouth", "stand", "sit", "sleep", "hat", "eyewear", "scarf"]}
    w, h = size[0] * zoom, size[1] * zoom
    mouth_at = (mouth_at[0] * zoom, mouth_at[1] * zoom)
    eyes_at = (eyes_at[0] * zoom, eyes_at[1] * zoom)
    head_top = (head_top[0] * zoom, head_top[1] * zoom)
    # The worn things ride on the body, so they squat and breathe with it.
    worn = [anchor("HatAnchor", ids["hat"], (head_top[0], head_top[1], -0.04), 2, 0.55),
            anchor("Glasses", ids["eyewear"], (eyes_at[0], eyes_at[1], -0.03), 1, 0.6),
            anchor("Scarf", ids["scarf"], (mouth_at[0] + 0.2, mouth_at[1] - 0.25, -0.02), -7, 2.0)]
    figure = {"id": ids["figure"], "name": "Figure",
              "components": [{"type": "Animator", "fields": {"controller": mc.guid(PET_CONTROLLER)}}],
              "children": [dict(mc.sprite("char_shadow", -20, (0, 0.02, 0.05), scale=(w * 0.75, 0.6)), name="Shadow"),
                           {"name": "Body", "children": [mc.sprite(body, -8, (0, h / 2, 0), scale=(zoom, zoom))] + worn}]}
    mouth = {"id": ids["mouth"], "name": "Mouth", "position": [mouth_at[0], mouth_at[1], -0.2],
             "components": [mc.box((0.5, 0.45)), {"type": "PetMouth", "fields": {"eatingAudio": "sfx_drink"}}]}
    shapes = {"stand": ((w, h), (0, h / 2)), "sit": ((w, h * 0.9), (0, h * 0.45)),
              "sleep": ((w, h * 0.72), (0, h * 0.36))}
    states = [{"id": ids[k], "name": label, "components": [
        mc.box(*shapes[k], enabled=False), {"type": "PetCharacterState", "fields": {"touchCollider": {"ref": ids[k]}}}]}
        for k, label in (("stand", "Stand"), ("sit", "Sit"), ("sleep", "Sleep"))]
    path = "Pets/%s.template.json" % name
    g = mc.guid(path)
    root = {"id": ids["root"], "name": name, "components": [
        mc.box(*shapes["stand"]),
        {"type": "SortingGroup", "fields": {"sortingOrder": 0}},
        {"type": "PetBehaviouir", "fields": {
            "category": "pets", "prefabGuid": g, "path": path, "characterType": "Pet",
            "animator": {"ref": ids["figure"]}, "stateManager": {"ref": ids["root"]}, "audios": audios,
            "paletteScaleFactor": 0.8, "parts": [{"ref": ids["mouth"]}],
            "wearablesData": {"headWearHandler": {"headWear": {"ref": ids["hat"]}},
                              "eyeWearHandler": {"eyeWear": {"ref": ids["eyewear"]}},
                              "neckWearHandler": {"scarfRenderer": {"ref": ids["scarf"]}}}}},
        {"type": "StateManager", "fields": {
            "character": {"ref": ids["root"]}, "IStates": [{"ref": ids[k]} for k in ("stand", "sit", "sleep")]}}],
        "children": [figure, mouth] + states}
    return path, g, root


# --- the mum-to-be --------------------------------------------------------------------------------------
def mum_dress(name, colour, skirt):
    """A long top over a round belly, on the person's torso box."""
    return mc.picture(name, (168, 168), [
        {"shape": "roundrect", "x": 84, "y": 130, "size": [160, 72], "fill": skirt, "radius": 30, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "roundrect", "x": 84, "y": 80, "size": [144, 150], "fill": colour, "radius": 44, "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "circle", "x": 96, "y": 104, "size": 96, "fill": colour, "outline": COCOA, "outlineWidth": 5},
        {"shape": "ellipse", "x": 110, "y": 92, "size": [30, 20], "fill": mc.shade(colour, 1.0)[:6] + "80",
         "soft": 8},
        {"shape": "triangle", "x": 84, "y": 20, "size": [44, 28], "fill": "FFF7E6FF", "rotation": 180}])


def mum(name, skin, hair, outfit, back=None):
    """The mum-to-be and her own clothes, which are made for her belly: she takes no others."""
    path = "People/%s.template.json" % name
    clothes = "People/%s_Clothes.template.json" % name
    _, root = mc.person(name, "PregnantCharacter", "women", skin, hair, None, outfit, back=back)
    g = mc.guid(path)
    for c in root["components"]:
        if c["type"] == "PregnantCharacter":
            c["fields"].update({"characterType": "Adult", "prefabGuid": g, "path": path})
            c["fields"]["wearablesData"]["bodyWearHandler"]["defaultGuid"] = mc.guid(clothes)
    torso_pic, arm_pic, _ = outfit
    clothes_guid, clothes_root = mc.wearable(
        clothes[:-len(".template.json")], "BodyWear", (0.95, 0.55), [(torso_pic, (0, 0, 0), (0.6, 0.6), "Sprite")],
        {"renderer": {"ref": 900}, "folded": mc.guid(torso_pic), "shirt": mc.guid(torso_pic),
         "rightHand": mc.guid(arm_pic), "leftHand": mc.guid(arm_pic), "isPregnantCloth": True})
    clothes_root["name"] = name + "_Clothes"
    return [(path, g, root), (clothes, clothes_guid, clothes_root)]


def main():
    templates = []
    baby_tuft("baby_tuft_brown", "6B4226FF")
    baby_tuft("baby_tuft_black", "2E2320FF")
    baby_wrap("baby_wrap_pink", "F4B6C2FF", mc.SKINS["light"], "star")
    baby_wrap("baby_wrap_blue", "9FD8F5FF", mc.SKINS["dark"], "circle")
    templates.append(baby("Bea", "light", "baby_wrap_pink", "baby_tuft_brown"))
    templates.append(baby("Teo", "dark", "baby_wrap_blue", "baby_tuft_black"))
    pet_dog("pet_dog")
    pet_cat("pet_cat")
    templates.append(pet("Rex", "pet_dog", (1.56, 1.17), (-0.45, 0.6), (-0.42, 0.8), (-0.38, 1.06),
                         ["sfx_pet bark", "sfx_pet yip"]))
    templates.append(pet("Tom", "pet_cat", (1.48, 1.17), (-0.44, 0.66), (-0.4, 0.84), (-0.4, 1.12),
                         ["sfx_pet meow", "sfx_pet mew"]))
    mc.hair_front("mum_hair_eva", "8E5A3AFF", "fringe")
    mc.hair_back("mum_hairback_eva", "8E5A3AFF", 150)
    templates += mum("Eva", "medium", "mum_hair_eva",
                     (mum_dress("mum_dress_eva", "7BC47FFF", "4FB3A9FF"), mc.arm("mum_arm_eva", "7BC47FFF"),
                      "char_skinleg_medium"), back="mum_hairback_eva")

    pictures = ours()
    bad = [p["name"] for p in pictures if not p["name"].startswith(PREFIXES)]
    assert not bad, "pictures outside this script's names: %s" % bad
    write_json(os.path.join(FOLDER, BABY_CONTROLLER), baby_controller())
    write_json(os.path.join(FOLDER, PET_CONTROLLER), pet_controller())
    for path, _, root in templates:
        write_json(os.path.join(FOLDER, path), {"root": root})

    # The GUID table: ours replaced, everyone else's kept.
    manifest_path = os.path.join(FOLDER, "manifest.json")
    manifest = read_json(manifest_path)
    assets = {g: p for g, p in manifest.get("assets", {}).items()
              if not (p.startswith(("Babies/", "Pets/", "People/")) or p.startswith(PREFIXES))}
    for path in (BABY_CONTROLLER, PET_CONTROLLER):
        assets[mc.guid(path)] = path
    for path, g, _ in templates:
        assets[g] = path
    for p in pictures:
        assets[mc.guid(p["name"])] = p["name"] + ".png"
    manifest["assets"] = assets
    write_json(manifest_path, manifest)

    # The recipe: our lines replaced, one picture a line, every other line kept as it is.
    def is_ours(line):
        return '"bundle": "%s"' % mc.BUNDLE in line and any('"name": "%s' % p in line for p in PREFIXES)

    write_pictures(pictures, is_ours)
    for path, g, _ in templates:
        print(path, g)


if __name__ == "__main__":
    main()
