#!/usr/bin/env python3
"""Writes the character palette's templates, its placeholder and its character lists into the palettes bundle.

Run from the repository root after changing the lists below. The people are named by their template files;
their GUIDs are read from the manifests of the bundles that hold them.
"""
import glob
import json
import os

from contentkit import guid, read_json, write_json

BUNDLE = "content/bundles/palettes"
PICTURES = ["palette_strip", "palette_arrow", "palette_placeholder", "palette_new_character", "icon_man",
            "icon_woman", "icon_toddler", "icon_baby", "icon_old", "icon_pet", "icon_own", "icon_people"]
SPRITES = {name: guid("palettes", name) for name in PICTURES}
BUTTON_ROUND = guid("core", "button_round")
ICON_CLOSE = guid("core", "icon_close")

PLACEHOLDER_GUID = "5b0c7e2a4d6f48a19c3e5f7a9b1d3c07"
DATA = [
    # (file, guid, fields): the entries every room shows first, then the test room's own.
    ("Palettes/CharacterPaletteData/Everyone.asset.json", "5b0c7e2a4d6f48a19c3e5f7a9b1d3c08",
     {"name": "Everyone", "island": "None", "townName": "RoomCraft"}),
    ("Palettes/CharacterPaletteData/Family.asset.json", "5b0c7e2a4d6f48a19c3e5f7a9b1d3c09",
     {"name": "Family", "island": "None", "townName": "RoomCraft"}),
]
# The people of each category, by template file name (the first entry lists them; the second is left for
# rooms of their own).
PEOPLE = {
    "maleGUIDs": ["Leo.template.json", "Sam.template.json"],
    "femaleGUIDs": ["Mia.template.json", "Ana.template.json", "People/Eva.template.json"],
    "toddlerGUIDs": ["Toto.template.json"],
    "newBornGUIDs": ["Babies/Bea.template.json", "Babies/Teo.template.json"],
    "oldAgeGUIDs": ["Rose.template.json", "Joe.template.json"],
    "petGUIDs": ["Pets/Rex.template.json", "Pets/Tom.template.json"],
}

# The view of a room is 17.8 units wide at the reference screen; the strip is as wide and 2.8 high.
WIDTH, HEIGHT = 17.8, 2.8
# A selected category button grows evenly: the buttons are round.
SELECTED = 1.25
# Category buttons: (number, tint, icon); the first starts selected.
CATEGORIES = [(0, "#3A8EE6FF", "icon_man"), (1, "#F07C5AFF", "icon_woman"), (2, "#F2B544FF", "icon_toddler"),
              (3, "#F4A0B8FF", "icon_baby"), (4, "#A98BD6FF", "icon_old"), (5, "#7BC47FFF", "icon_pet"),
              (50, "#4FB3A9FF", "icon_own")]


def template_guids():
    found = {}
    for manifest in glob.glob("content/bundles/*/manifest.json"):
        for g, path in read_json(manifest).get("assets", {}).items():
            found.setdefault(path, g)
    return found


def rect(anchored, size):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": list(anchored), "sizeDelta": list(size)}}


def image(sprite, color="#FFFFFFFF", raycast=True):
    fields = {"sprite": sprite, "color": color}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def button(obj_id, name, anchored, size, tint, icon, operation, argument=None, icon_id=None, scale=1.0):
    binding = {"target": {"ref": 1}, "operation": operation}
    if argument is not None:
        binding["argument"] = argument
    icon_obj = {"name": "Icon", "layer": "UI", "components": [rect((0, 0.03), (size[0] * 0.62, size[1] * 0.62)),
                                                              image(icon, raycast=False)]}
    if icon_id is not None:
        icon_obj["id"] = icon_id
    o = {"id": obj_id, "name": name, "layer": "UI",
         "components": [rect(anchored, size), image(BUTTON_ROUND, tint),
                        {"type": "Button", "fields": {"onClickTargets": [binding]}}],
         "children": [icon_obj]}
    if scale != 1.0:
        o["scale"] = [scale, scale, 1]
    return o


def sprite_child(obj_id, name, sprite, position, scale=(1, 1), order=0, flip=False):
    fields = {"sprite": sprite, "sortingLayerName": "Layer_NoLighting", "sortingOrder": order}
    if flip:
        fields["flipX"] = True
    return {"id": obj_id, "name": name, "position": list(position), "scale": [scale[0], scale[1], 1],
            "components": [{"type": "SpriteRenderer", "fields": fields}]}


def palette(kind, name, data_guids):
    buttons = []
    for i, (number, tint, icon) in enumerate(CATEGORIES):
        buttons.append(button(21 + i, "Category" + str(number), (-7.7 + i * 1.35, HEIGHT / 2 + 0.55), (1.2, 1.2),
                              tint, SPRITES[icon], "ToggleCharacters", number, scale=SELECTED if i == 0 else 1.0))
    toggle = button(30, "ToggleButton", (WIDTH / 2 - 1.0, HEIGHT / 2 + 1.8), (1.5, 1.5), "#7BC950FF",
                    SPRITES["icon_people"], "TogglePalette", icon_id=31)
    canvas = {"id": 20, "name": "Canvas", "layer": "UI", "position": [0, 0, -2],
              "components": [rect((0, 0), (WIDTH, HEIGHT)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
              "children": buttons + [toggle]}
    content = {"id": 10, "name": "Content", "position": [0, 0, -1],
               "components": [{"type": "BatchPaletteContent",
                               "fields": {"gap": 2.5, "restLine": 0.2, "zOrder": 0, "scaleFactor": [1, 1, 1],
                                          "paletteGroundBg": {"ref": 5}, "leftScroll": {"ref": 11},
                                          "rightScroll": {"ref": 12}}}]}
    # Pictures are 256 pixels a unit at scale 1: the strip's 1152 x 180 pixels are stretched to its box.
    ground = sprite_child(5, "Ground", SPRITES["palette_strip"], (0, 0, 0.5), (WIDTH * 256 / 1152, HEIGHT * 256 / 180),
                          order=-100)
    left = sprite_child(11, "LeftScroll", SPRITES["palette_arrow"], (1 - WIDTH / 2, 0, -0.5), (3, 3), order=50,
                        flip=True)
    right = sprite_child(12, "RightScroll", SPRITES["palette_arrow"], (WIDTH / 2 - 1, 0, -0.5), (3, 3), order=50)
    fields = {"toggleButton": {"ref": 30}, "canvas": {"ref": 20}, "canvasTransform": {"ref": 20},
              "lastSelectedButton": {"ref": 21}, "toggleButtonImage": {"ref": 31},
              "paletteVisibleSprite": SPRITES["icon_people"], "paletteCancelSprite": ICON_CLOSE,
              "categoryButtons": [{"ref": 21 + i} for i in range(len(CATEGORIES))],
              "categoryNumbers": [c[0] for c in CATEGORIES],
              "paletteHidePosition": -7.8, "paletteShowPosition": -3.6,
              "cameraHidePosition": 0, "cameraShowPosition": -2.8,
              "categorySelectSize": [SELECTED, SELECTED], "categoryUnSelectSize": [1, 1],
              "content": {"ref": 10}, "data": data_guids}
    return {"root": {"id": 1, "name": name,
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [WIDTH, HEIGHT]}},
                                    {"type": kind, "fields": fields}],
                     "children": [ground, content, left, right, canvas]}}


def placeholder():
    return {"root": {"name": "PalettePlaceHolder",
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [1.0, 1.72], "offset": [0, -0.36]}},
                                    {"type": "PalettePlaceHolder",
                                     "fields": {"silhouette": SPRITES["palette_new_character"], "poof": {"ref": 2}}}],
                     "children": [{"name": "Sprite", "position": [0, -0.36, 0], "scale": [2, 2, 1],
                                   "components": [{"type": "SpriteRenderer",
                                                   "fields": {"sprite": SPRITES["palette_placeholder"],
                                                              "sortingLayerName": "Layer_NoLighting",
                                                              "sortingOrder": 10}}]},
                                  # A small burst of honey stars as the character takes the slot.
                                  {"id": 2, "name": "Poof", "active": False,
                                   "components": [{"type": "ParticleSystem",
                                                   "fields": {"sprite": SPRITES["icon_own"], "startColor": "#F2B544FF",
                                                              "duration": 0.3, "looping": False, "playOnAwake": False,
                                                              "startLifetime": 0.5, "startSpeed": 2.5,
                                                              "startSize": 0.3, "emissionRate": 60, "maxParticles": 16,
                                                              "shapeRadius": 0.4, "gravityModifier": -0.2,
                                                              "sortingLayerName": "Layer_NoLighting",
                                                              "sortingOrder": 30}}]}]}}


def write(path, document):
    write_json(os.path.join(BUNDLE, path), document)


def main():
    known = template_guids()
    data_guids = [g for _, g, _ in DATA]
    write("Palettes/CharacterPalette.template.json", palette("CharacterPalette", "CharacterPalette", data_guids))
    write("Palettes/TutorialCharacterPalette.template.json",
          palette("TutorialCharacterPalette", "TutorialCharacterPalette", data_guids))
    write("Others/CharacterPalette/PalettePlaceHolder.template.json", placeholder())
    for i, (path, _, fields) in enumerate(DATA):
        f = dict(fields)
        if i == 0:
            for key, files in PEOPLE.items():
                f[key] = [known[p] for p in files if p in known]
                missing = [p for p in files if p not in known]
                if missing:
                    print("not in any bundle yet:", ", ".join(missing))
        write(path, {"type": "CharacterPaletteData", "name": fields["name"], "fields": f})
    manifest_path = os.path.join(BUNDLE, "manifest.json")
    manifest = read_json(manifest_path)
    assets = manifest["assets"]
    assets[PLACEHOLDER_GUID] = "Others/CharacterPalette/PalettePlaceHolder.template.json"
    for path, g, _ in DATA:
        assets[g] = path
    for name, g in SPRITES.items():
        assets[g] = name + ".png"
    with open(manifest_path, "w") as f:  # this table has always ended without a newline
        json.dump(manifest, f, indent=2)


if __name__ == "__main__":
    main()
