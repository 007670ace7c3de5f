#!/usr/bin/env python3
"""Writes the test room's props bundle (templates and GUID table) and its packaged first furnishing.

Run from the repository root after changing the list below; the scene itself is edited by hand.
"""
import json
import os

SPRITES = {
    "white": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c01",
    "red_circle": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c02",
    "blue_square": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c03",
    "green_star": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c04",
    "yellow_circle": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c05",
    "mask_circle": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c07",
    "smiley": "a1f0c3d2e5b64a7f8c9d0e1f2a3b4c08",
}
# Pictures are drawn at 256 pixels a unit: a 64-pixel one needs a scale of 4 to be one unit wide.
PIXELS = {"mask_circle": 128, "smiley": 96}


def sprite(name, size, color=None, order=2, position=(0, 0, 0), obj_id=None, active=True):
    fields = {"sprite": SPRITES[name], "sortingOrder": order}
    if color:
        fields["color"] = color
    o = {"name": "Sprite", "position": list(position), "scale": [size[0] * 256 / PIXELS.get(name, 64), size[1] * 256 / PIXELS.get(name, 64), 1],
         "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if obj_id is not None:
        o["id"] = obj_id
    if not active:
        o["active"] = False
    return o


def box(size, offset=None):
    fields = {"size": list(size)}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


# name: (guid, root object without prefabGuid/path)
TEMPLATES = {}


def toy(name, guid, kind, size, picture, color=None, fields=None, children=None):
    f = {"category": "toys"}
    f.update(fields or {})
    root = {"name": name, "components": [box(size), {"type": kind, "fields": f}],
            "children": children if children is not None else [sprite(picture, size, color)]}
    TEMPLATES[name] = (guid, root, kind)


toy("Ball", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e01", "IOSimple", (1.2, 1.2), "red_circle")
toy("Box", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e02", "IOSimple", (1.2, 1.2), "blue_square")
toy("Star", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e03", "IOSimple", (1.4, 1.4), "green_star")
toy("Sun", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e04", "IOSimple", (1.2, 1.2), "yellow_circle")
toy("Smiley", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e05", "IOSimple", (1.3, 1.3), "smiley")
toy("Book", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e06", "IOSimple", (0.7, 0.9), "white", "7E57C2FF")
toy("Teddy", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e07", "IOSimple", (1.1, 1.1), "smiley", "A1887FFF")
toy("Plate", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e08", "IOStack", (1.4, 0.25), "white", "ECEFF1FF",
    {"stackLine": 0.125})
toy("Bowl", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e09", "IOStack", (1.0, 0.45), "mask_circle", "FFB74DFF",
    {"stackLine": 0.2})
toy("Cup", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0a", "IOStack", (0.6, 0.7), "white", "EF5350FF",
    {"stackLine": 0.35})
# Tap objects: each tap shows the next of their state children.
toy("Lamp", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0b", "IOSimpleTap", (1.0, 1.6), None,
    fields={"states": [{"ref": 101}, {"ref": 102}]},
    children=[sprite("white", (0.2, 1.2), "6D4C41FF", 1, (0, -0.2, 0)),
              {"id": 101, "name": "Off", "children": [sprite("mask_circle", (1.0, 0.8), "9E9E9EFF", 2, (0, 0.4, 0))]},
              {"id": 102, "name": "On", "active": False,
               "children": [sprite("yellow_circle", (1.0, 0.8), None, 2, (0, 0.4, 0))]}])
toy("Radio", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e0c", "IOSimpleTap", (1.3, 0.9), None,
    fields={"states": [{"ref": 111}, {"ref": 112}, {"ref": 113}]},
    children=[{"id": 111, "name": "Quiet", "children": [sprite("white", (1.3, 0.9), "607D8BFF")]},
              {"id": 112, "name": "Music", "active": False, "children": [sprite("white", (1.3, 0.9), "26A69AFF")]},
              {"id": 113, "name": "Loud", "active": False, "children": [sprite("white", (1.3, 0.9), "EC407AFF")]}])


def furniture(name, guid, size, surface_type, surface_fields, surface_at, surface_box, sprites):
    root = {"name": name,
            "components": [box(size), {"type": "IOSimpleAdvanced",
                                       "fields": {"category": "furniture", "iEntityChildren": [{"ref": 201}]}}],
            "children": sprites + [{"id": 201, "name": surface_type.replace("IE", ""), "position": list(surface_at),
                                    "components": [box(surface_box), {"type": surface_type, "fields": surface_fields}]}]}
    TEMPLATES[name] = (guid, root, "IOSimpleAdvanced")


# A wall shelf: things let go above its board land on it.
furniture("Shelf", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e21", (4.0, 0.4), "IEShelf",
          {"width": 4.0, "height": 1.6, "depth": 0.5, "baseLine": -0.6}, (0, 0.6, 0), (4.0, 1.6),
          [sprite("white", (4.2, 0.25), "6D4C41FF", 0, (0, 0, 0)),
           sprite("white", (0.2, 0.5), "5D4037FF", 0, (-1.8, -0.3, 0)),
           sprite("white", (0.2, 0.5), "5D4037FF", 0, (1.8, -0.3, 0))])
# A table: its top takes what is let go on it.
furniture("Table", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e22", (4.0, 1.8), "IETableTop",
          {"width": 4.0, "height": 0.6, "depth": 0.5}, (0, 1.1, 0), (4.0, 0.6),
          [sprite("white", (4.2, 0.3), "8D6E63FF", 0, (0, 0.75, 0)),
           sprite("white", (0.3, 1.6), "6D4C41FF", 0, (-1.7, -0.1, 0)),
           sprite("white", (0.3, 1.6), "6D4C41FF", 0, (1.7, -0.1, 0))])
# A kitchen counter: what is let go on it rests on its top.
furniture("Counter", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e23", (2.6, 2.4), "IEGroundSurface",
          {"localZ": -0.1}, (0, 1.05, 0), (2.6, 0.3),
          [sprite("white", (2.6, 2.4), "90A4AEFF", 0, (0, 0, 0)),
           sprite("white", (2.8, 0.3), "ECEFF1FF", 0, (0, 1.1, 0))])

# The furnishing a first visit finds; the names are the templates'.
FIRST = [
    ("Shelf", (-5.0, -0.6, 4.0)), ("Table", (3.0, -2.9, 6.0)), ("Counter", (-10.5, -2.6, 6.5)),
    ("Ball", (-5.0, -3.5, 5.0)), ("Box", (0.0, -3.5, 5.0)), ("Star", (7.2, -3.4, 5.0)),
    ("Sun", (-12.0, -3.5, 5.0)), ("Smiley", (11.0, -3.35, 5.0)), ("Book", (-2.0, -3.55, 5.0)),
    ("Teddy", (-8.2, -3.45, 5.0)), ("Plate", (1.5, -3.9, 5.0)), ("Bowl", (-3.5, -3.8, 5.0)),
    ("Cup", (5.6, -3.65, 5.0)), ("Lamp", (-6.6, -3.2, 5.0)), ("Radio", (-14.5, -3.55, 5.0)),
]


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
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump({"name": "testroomprops", "scenes": False, "assets": assets}, f, indent=2)
        f.write("\n")
    items = [{"name": n, "guid": TEMPLATES[n][0], "pos": list(p)} for n, p in FIRST]
    os.makedirs("content/Storage/premade_rooms", exist_ok=True)
    with open("content/Storage/premade_rooms/TestRoom.json", "w") as f:
        json.dump({"items": items, "cameraLocalPos": [0, 0, -50]}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
