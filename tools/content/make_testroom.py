#!/usr/bin/env python3
"""Writes the test room's props bundle (templates and GUID table) and its packaged first furnishing.

Run from the repository root after changing the list below; the scene itself is edited by hand.
"""
import hashlib
import json
import os

# Pictures of this bundle (content/generated.json, clip art through tools/content/cliparts.json), drawn
# at 128 pixels a unit: twice the sprites' default density, so every one of them is scaled by 2.
PICTURES = ["ball", "gift_box", "toy_star", "toy_sun", "toy_smiley", "book", "teddy", "plate", "bowl", "cup",
            "lamp_on", "lamp_off", "lamp_glow", "radio_quiet", "radio_music", "music_note", "table", "shelf",
            "counter", "shadow", "apple", "plant", "cat", "chair", "bed", "blanket"]
SPRITES = {name: hashlib.md5(("testroomprops/" + name).encode()).hexdigest() for name in PICTURES}
SCALE = 2.0


def sprite(name, order=2, position=(0, 0, 0), obj_id=None, active=True, scale=(1, 1), color=None, label="Sprite"):
    fields = {"sprite": SPRITES[name], "sortingOrder": order}
    if color:
        fields["color"] = color
    o = {"name": label, "position": list(position), "scale": [SCALE * scale[0], SCALE * scale[1], 1],
         "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if obj_id is not None:
        o["id"] = obj_id
    if not active:
        o["active"] = False
    return o


def shadow(width, bottom, order=1):
    # The shadow picture is 1 x 0.25 units; under a thing it is a little narrower than the thing.
    return sprite("shadow", order, (0, bottom + 0.02, 0.01), scale=(width * 0.9, 0.6), label="Shadow")


def box(size, offset=None):
    fields = {"size": list(size)}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


# name: (guid, root object without prefabGuid/path)
TEMPLATES = {}


def toy(name, guid, kind, size, picture, fields=None, children=None, lift=0.0, shadow_order=1):
    f = {"category": "toys"}
    f.update(fields or {})
    body = children if children is not None else [sprite(picture, position=(0, lift, 0))]
    root = {"name": name, "components": [box(size), {"type": kind, "fields": f}],
            "children": [shadow(size[0], -size[1] / 2, shadow_order)] + body}
    TEMPLATES[name] = (guid, root, kind)


# Each picture's box is its collider, except where noted, so the colliders (and saved rooms) stay as they were.
toy("Ball", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e01", "IOSimple", (1.2, 1.2), "ball")
toy("Box", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e02", "IOSimple", (1.2, 1.2), "gift_box")
toy("Star", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e03", "IOSimple", (1.4, 1.4), "toy_star")
toy("Sun", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e04", "IOSimple", (1.2, 1.2), "toy_sun")
toy("Smiley", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e05", "IOSimple", (1.3, 1.3), "toy_smiley")
toy("Book", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e06", "IOSimple", (0.7, 0.9), "book")
toy("Teddy", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e07", "IOSimple", (1.1, 1.1), "teddy")
# The plate's picture is 0.4 high over a 0.25 collider: it rises a little above what it carries.
toy("Plate", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e08", "IOStack", (1.4, 0.25), "plate", {"stackLine": 0.125}, lift=0.05)
toy("Bowl", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e09", "IOStack", (1.0, 0.45), "bowl", {"stackLine": 0.2})
toy("Cup", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0a", "IOStack", (0.6, 0.7), "cup", {"stackLine": 0.35})
# Food a person eats; the bite's effect takes its red.
toy("Apple", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0d", "IOEatable", (0.6, 0.65), "apple",
    {"category": "food", "eatableColor": "E8604CFF"})
toy("Plant", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0e", "IOSimple", (1.0, 1.3), "plant", {"category": "plants"})
toy("Cat", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0f", "IOSimple", (1.5, 1.1), "cat", {"category": "animals"})
# Tap objects: each tap shows the next of their state children.
toy("Lamp", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0b", "IOSimpleTap", (1.0, 1.6), None,
    fields={"states": [{"ref": 101}, {"ref": 102}]},
    children=[{"id": 101, "name": "Off", "children": [sprite("lamp_off")]},
              {"id": 102, "name": "On", "active": False,
               "children": [sprite("lamp_glow", 1, (0, 0.1, 0.02), scale=(1.3, 1.3), label="Glow"),
                            sprite("lamp_on")]}])
toy("Radio", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0c", "IOSimpleTap", (1.3, 0.9), None,
    fields={"states": [{"ref": 111}, {"ref": 112}, {"ref": 113}]},
    children=[{"id": 111, "name": "Quiet", "children": [sprite("radio_quiet")]},
              {"id": 112, "name": "Music", "active": False,
               "children": [sprite("radio_music"), sprite("music_note", 3, (0.55, 0.75, 0), label="Note")]},
              {"id": 113, "name": "Loud", "active": False,
               "children": [sprite("radio_music"), sprite("music_note", 3, (-0.5, 0.8, 0), label="Note"),
                            sprite("music_note", 3, (0.6, 0.95, 0), scale=(1.3, 1.3), color="F07C5AFF",
                                   label="Note")]}])


def furniture(name, guid, size, surface_type, surface_fields, surface_at, surface_box, sprites):
    root = {"name": name,
            "components": [box(size), {"type": "IOSimpleAdvanced",
                                       "fields": {"category": "furniture", "iEntityChildren": [{"ref": 201}]}}],
            "children": sprites + [{"id": 201, "name": surface_type.replace("IE", ""), "position": list(surface_at),
                                    "components": [box(surface_box), {"type": surface_type, "fields": surface_fields}]}]}
    TEMPLATES[name] = (guid, root, "IOSimpleAdvanced")


# A wall shelf: things let go above its board land on it. Its picture draws its own shadow on the wall.
furniture("Shelf", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e21", (4.0, 0.4), "IEShelf",
          {"width": 4.0, "height": 1.6, "depth": 0.5, "baseLine": -0.6}, (0, 0.6, 0), (4.0, 1.6),
          [sprite("shelf", 0, (0, -0.22, 0))])
# A table: its top takes what is let go on it.
furniture("Table", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e22", (4.0, 1.8), "IETableTop",
          {"width": 4.0, "height": 0.6, "depth": 0.5}, (0, 1.1, 0), (4.0, 0.6),
          [shadow(4.0, -0.9, -1), sprite("table", 0, (0, 0.05, 0))])
# A kitchen counter: what is let go on it rests on its top.
furniture("Counter", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e23", (2.6, 2.4), "IEGroundSurface",
          {"localZ": -0.1}, (0, 1.05, 0), (2.6, 0.3),
          [shadow(2.6, -1.2, -1), sprite("counter", 0)])

# A chair: a person or a toy let go on it sits at its rest point, in front of its back.
# Its picture sorts with whoever sits on it by depth, so the sitter shows in front of its back.
toy("Chair", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e24", "IOChair", (1.4, 2.1), "chair",
    {"category": "furniture", "restPoint": [0, -0.12, -0.2], "chairBaseLine": -0.2},
    children=[sprite("chair", 0)], shadow_order=-1)

# The furnishing a first visit finds; the names are the templates'.
FIRST = [
    ("Shelf", (-5.0, -0.6, 4.0)), ("Table", (3.0, -2.9, 6.0)), ("Counter", (-10.5, -2.6, 6.5)),
    ("Ball", (-5.0, -3.5, 5.0)), ("Box", (0.0, -3.5, 5.0)), ("Star", (7.2, -3.4, 5.0)),
    ("Sun", (-12.0, -3.5, 5.0)), ("Smiley", (11.0, -3.35, 5.0)), ("Book", (-2.0, -3.55, 5.0)),
    ("Teddy", (-8.2, -3.45, 5.0)), ("Plate", (1.5, -3.9, 5.0)), ("Bowl", (-3.5, -3.8, 5.0)),
    ("Cup", (5.6, -3.65, 5.0)), ("Lamp", (-6.6, -3.2, 5.0)), ("Radio", (-14.5, -3.55, 5.0)),
    ("Plant", (-17.0, -3.45, 5.0)), ("Cat", (-19.5, -3.55, 5.0)), ("Apple", (-21.5, -3.78, 5.0)),
    ("Chair", (8.6, -3.0, 5.5)),
]

# Things to wear, lying on the wall shelf: templates of the characters bundle.
WEARABLES = [(n, hashlib.md5(("characters/" + n + ".template.json").encode()).hexdigest(), p) for n, p in [
    ("Hat", (-6.3, -0.25, 4.0)), ("Glasses", (-5.4, -0.4, 4.0)), ("Pacifier", (-4.7, -0.35, 4.0)),
    ("Shoes", (-3.9, -0.4, 4.0)), ("Shirt", (-3.3, -0.3, 4.0))]]


def main():
    folder = "content/bundles/testroomprops"
    os.makedirs(folder, exist_ok=True)
    assets = {}
    for name, (guid, root, kind) in TEMPLATES.items():
        root = json.loads(json.dumps(root))
        for c in root["components"]:
            if c["type"] == kind:
                c["fields"]["prefabGuid"] = guid
                c["fields"]["path"] = name + ".template.json"
        with open(os.path.join(folder, name + ".template.json"), "w") as f:
            json.dump({"root": root}, f, indent=2)
            f.write("\n")
        assets[guid] = name + ".template.json"
    for name, guid in SPRITES.items():
        assets[guid] = name + ".png"
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump({"name": "testroomprops", "scenes": False, "assets": assets}, f, indent=2)
        f.write("\n")
    items = [{"name": n, "guid": TEMPLATES[n][0], "pos": list(p)} for n, p in FIRST]
    items += [{"name": n, "guid": g, "pos": list(p)} for n, g, p in WEARABLES]
    os.makedirs("content/Storage/premade_rooms", exist_ok=True)
    with open("content/Storage/premade_rooms/TestRoom.json", "w") as f:
        json.dump({"items": items, "cameraLocalPos": [0, 0, -50]}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
