#!/usr/bin/env python3
"""Writes the test room's props bundle (templates and GUID table), the drawn stand-ins of its newer
pictures in content/generated.json, and its packaged first furnishing.

Run from the repository root after changing the lists below; the scene itself (walls, floor, partition)
is edited by hand.
"""
import json
import os

from contentkit import guid as bundle_guid, sprites, write_json, write_manifest, write_pictures

# Pictures of this bundle (content/generated.json, clip art through tools/content/cliparts.json), drawn
# at 128 pixels a unit: twice the sprites' default density, so every one of them is scaled by 2.
PICTURES = ["ball", "gift_box", "toy_star", "toy_sun", "toy_smiley", "book", "teddy", "plate", "bowl", "cup",
            "lamp_on", "lamp_off", "lamp_glow", "radio_quiet", "radio_music", "music_note", "table", "shelf",
            "counter", "shadow", "apple", "plant", "cat", "chair", "bed", "blanket",
            "basket", "toy_box", "painting", "picture_frame", "cupboard", "partition", "duck"]
SPRITES = {name: bundle_guid("testroomprops", name) for name in PICTURES}
SCALE = 2.0

COCOA = "5B3A29FF"
# The drawn stand-ins of the newer pictures, written into content/generated.json by main(); the older
# ones were drawn there by hand. Sizes are the things' boxes at 128 pixels a unit.
DRAWN = {
    "basket": {"size": [192, 166], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ring", "x": 96, "y": 70, "size": 130, "fill": "4F8FD6FF", "thickness": 12},
        {"shape": "rect", "x": 96, "y": 124, "size": [192, 90], "fill": "00000000", "cut": True},
        {"shape": "roundrect", "x": 96, "y": 112, "size": [180, 104], "fill": "F2B544FF", "radius": 22,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "rect", "x": 96, "y": 96, "size": [150, 8], "fill": "D99A2BFF"},
        {"shape": "rect", "x": 96, "y": 124, "size": [150, 8], "fill": "D99A2BFF"}]},
    "toy_box": {"size": [230, 192], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 115, "y": 44, "size": [214, 40], "fill": "A8683FFF", "radius": 12,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 115, "y": 122, "size": [214, 136], "fill": "D7B48AFF", "radius": 18,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 115, "y": 122, "size": [60, 14], "fill": "8E5A3AFF", "radius": 7}]},
    "painting": {"size": [218, 154], "shape": "rect", "fill": "9FD8F5FF", "layers": [
        {"shape": "ellipse", "x": 70, "y": 150, "size": [260, 120], "fill": "7BC47FFF"},
        {"shape": "ellipse", "x": 180, "y": 160, "size": [220, 110], "fill": "5FAE63FF"},
        {"shape": "circle", "x": 178, "y": 36, "size": 40, "fill": "F2B544FF"}]},
    "picture_frame": {"size": [256, 192], "shape": "roundrect", "fill": "C98A5AFF", "radius": 20,
                      "outline": COCOA, "outlineWidth": 5, "layers": [
        {"shape": "roundrect", "x": 128, "y": 96, "size": [226, 162], "fill": "8E5A3AFF", "radius": 10}]},
    "cupboard": {"size": [205, 435], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 102, "y": 222, "size": [200, 420], "fill": "C98A5AFF", "radius": 18,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 102, "y": 200, "size": [164, 330], "fill": "8E5A3AFF", "radius": 10},
        {"shape": "roundrect", "x": 102, "y": 130, "size": [172, 18], "fill": "A8683FFF", "radius": 8,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "roundrect", "x": 102, "y": 283, "size": [172, 18], "fill": "A8683FFF", "radius": 8,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "roundrect", "x": 102, "y": 395, "size": [172, 44], "fill": "A8683FFF", "radius": 10,
         "outline": COCOA, "outlineWidth": 4},
        {"shape": "circle", "x": 102, "y": 395, "size": 14, "fill": "F2B544FF"}]},
    "partition": {"size": [64, 384], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "roundrect", "x": 32, "y": 190, "size": [56, 368], "fill": "A98BD6FF", "radius": 16,
         "outline": COCOA, "outlineWidth": 5},
        {"shape": "roundrect", "x": 32, "y": 190, "size": [30, 330], "fill": "C3AEE6FF", "radius": 12}]},
    "duck": {"size": [141, 109], "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ellipse", "x": 66, "y": 74, "size": [116, 64], "fill": "F2C744FF", "outline": COCOA,
         "outlineWidth": 5},
        {"shape": "circle", "x": 96, "y": 36, "size": 52, "fill": "F2C744FF", "outline": COCOA, "outlineWidth": 5},
        {"shape": "triangle", "x": 126, "y": 40, "size": [22, 16], "fill": "F07C5AFF", "rotation": -90},
        {"shape": "circle", "x": 102, "y": 30, "size": 8, "fill": COCOA}]},
}


sprite = sprites(SPRITES.__getitem__, SCALE)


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
toy("Duck", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e10", "IOSimple", (1.1, 0.85), "duck")
# A painting in its frame: it hangs where it is let go on the wall.
toy("Picture", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e11", "IOSimple", (2.0, 1.5), None,
    fields={"category": "decor", "isWallMount": True},
    children=[sprite("picture_frame", 1, label="Frame"),
              sprite("painting", 2, (0, 0, -0.01), label="Painting")])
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


def part(ref, name, kind, at, size, fields):
    return {"id": ref, "name": name, "position": list(at),
            "components": [box(size), {"type": kind, "fields": fields}]}


def group(name, guid, size, parts, sprites, fields=None):
    """A furniture group: dragged as one in build mode, its parts answering on their own in play mode. The
    parts' order is their place in the saved node, so new parts go after the old ones."""
    f = {"category": "furniture"}
    f.update(fields or {})
    root = {"name": name, "components": [box(size), {"type": "IOWrapper", "fields": f}],
            "children": sprites + parts}
    TEMPLATES[name] = (guid, root, "IOWrapper")


# A wall shelf: things let go above its board land on it. Its picture draws its own shadow on the wall.
group("Shelf", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e21", (4.0, 0.4),
      [part(201, "Shelf", "IEShelf", (0, 0.6, 0), (4.0, 1.6),
            {"width": 4.0, "height": 1.6, "depth": 0.5, "baseLine": -0.6})],
      [sprite("shelf", 0, (0, -0.22, 0))], {"isWallMount": True})
# A table: things let go on or over it stand on its top; let go in front of it, below the top, they
# fall to its feet. Its bottom is at -0.9, its board's top at 0.95 above its position.
group("Table", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e22", (4.0, 1.8),
      [part(201, "TableTop", "IEGroundSurface", (0, 0.7, 0), (4.0, 0.5), {"localY": -0.25, "localZ": -0.3}),
       part(202, "TableBody", "IETable", (0, 0, 0.1), (4.0, 1.8),
            {"width": 4.0, "height": 1.8, "depth": 1.03, "tableHalf": 0.95})],
      [shadow(4.0, -0.9, -1), sprite("table", 0, (0, 0.05, 0))])
# A kitchen counter: things let go on, or anywhere over, its top rest on it.
group("Counter", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e23", (2.6, 2.4),
      [part(201, "CounterTop", "IEGroundSurface", (0, 0.9, 0), (2.6, 0.6), {"localZ": -0.1}),
       part(202, "CounterBody", "IETable", (0, 0, 0.1), (2.6, 2.4),
            {"width": 2.6, "height": 2.4, "depth": 1.53, "tableHalf": 1.2})],
      [shadow(2.6, -1.2, -1), sprite("counter", 0)])
# A cupboard with two shelves inside; things let go in front of it, below the lower shelf, fall to its feet.
group("Cupboard", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e25", (1.6, 3.4),
      [part(201, "LowerShelf", "IEShelf", (0, -0.15, -0.2), (1.3, 1.1),
            {"width": 1.3, "height": 1.1, "depth": 0.3, "baseLine": -0.55}),
       part(202, "UpperShelf", "IEShelf", (0, 1.05, -0.2), (1.3, 1.1),
            {"width": 1.3, "height": 1.1, "depth": 0.3, "baseLine": -0.55}),
       part(203, "CupboardBody", "IETable", (0, 0, 0.1), (1.6, 3.4),
            {"width": 1.6, "height": 3.4, "depth": 1.17, "tableHalf": -0.6})],
      [shadow(1.6, -1.7, -1), sprite("cupboard", 0)])

# A basket a child carries about: what is put in shrinks to fit and rides in it, in front of its back and
# behind its front; let go above its rim, what it does not take lands on the rim.
TEMPLATES["Basket"] = ("7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e26", {
    "name": "Basket",
    "components": [box((1.5, 1.1)), {"type": "IOBasket",
                                     "fields": {"category": "toys", "matchPercentage": 2.0, "boundaryOffset": 0.4,
                                                "slot": {"ref": 301}, "obstructCollider": {"ref": 302}}}],
    "children": [shadow(1.5, -0.55), sprite("basket", 3, (0, 0.1, 0)),
                 {"id": 301, "name": "Slot", "position": [0, 0.0, -0.05]},
                 {"id": 302, "name": "Rim", "position": [0, 0.45, 0], "components": [box((1.5, 0.2))]}]},
    "IOBasket")
# A toy box standing on the floor: it does not move, and takes what is let go into it.
TEMPLATES["ToyBox"] = ("7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e27", {
    "name": "ToyBox",
    "components": [box((1.8, 1.4)), {"type": "IOContainer",
                                     "fields": {"category": "toys", "id": 16, "isStatic": True,
                                                "matchPercentage": 1.5, "slot": {"ref": 301}}}],
    "children": [shadow(1.8, -0.7), sprite("toy_box", 3, (0, 0.05, 0)),
                 {"id": 301, "name": "Slot", "position": [0, -0.45, -0.05]}]},
    "IOContainer")

# A chair: a person or a toy let go on it sits at its rest point, in front of its back.
# Its picture sorts with whoever sits on it by depth, so the sitter shows in front of its back.
toy("Chair", "7e3a1c5b9d2f4a6e8c0b1d3f5a7c9e24", "IOChair", (1.4, 2.1), "chair",
    {"category": "furniture", "restPoint": [0, -0.12, -0.2], "chairBaseLine": -0.2},
    children=[sprite("chair", 0)], shadow_order=-1)

# The furnishing a first visit finds; the names are the templates'.
FIRST = [
    ("Shelf", (-5.0, -0.6, 8.5)), ("Table", (3.0, -2.9, 6.0)), ("Counter", (-10.5, -2.6, 6.5)),
    ("Ball", (-5.0, -3.5, 5.0)), ("Box", (0.0, -3.5, 5.0)), ("Star", (7.2, -3.4, 5.0)),
    ("Sun", (-12.0, -3.5, 5.0)), ("Smiley", (11.0, -3.35, 5.0)), ("Book", (-2.0, -3.55, 5.0)),
    ("Teddy", (-8.2, -3.45, 5.0)), ("Plate", (1.5, -3.9, 5.0)), ("Bowl", (-3.5, -3.8, 5.0)),
    ("Cup", (5.6, -3.65, 5.0)), ("Lamp", (-6.6, -3.2, 5.0)), ("Radio", (-14.5, -3.55, 5.0)),
    ("Plant", (-17.0, -3.45, 5.0)), ("Cat", (-19.5, -3.55, 5.0)), ("Apple", (-21.5, -3.78, 5.0)),
    ("Chair", (8.6, -3.0, 5.5)),
    ("Picture", (1.0, 1.0, 8.5)), ("Cupboard", (-22.9, -2.5, 6.0)), ("Basket", (20.4, -3.55, 5.0)),
    ("ToyBox", (22.0, -3.4, 5.0)),
]
# What the first visit finds inside a holder: its saved node's "children", each at its place seen from
# the slot and in the room.
HELD = {"ToyBox": [("Duck", (0.0, 0.425, -0.01), (22.0, -3.425, 4.94))]}


def write_drawn():
    """Puts this script's drawn pictures into content/generated.json, one line each, in place of earlier ones."""
    ours = {json.dumps(n) for n in DRAWN}
    write_pictures([dict({"name": name, "bundle": "testroomprops"}, **recipe) for name, recipe in DRAWN.items()],
                   lambda line: '"bundle": "testroomprops"' in line and any('"name": %s,' % n in line for n in ours))


# Things to wear, lying on the wall shelf: templates of the characters bundle.
WEARABLES = [(n, bundle_guid("characters", n + ".template.json"), p) for n, p in [
    ("Hat", (-6.3, -0.25, 8.4)), ("Glasses", (-5.4, -0.4, 8.4)), ("Pacifier", (-4.7, -0.35, 8.4)),
    ("Shoes", (-3.9, -0.4, 8.4)), ("Shirt", (-3.3, -0.3, 8.4))]]


def main():
    write_drawn()
    folder = "content/bundles/testroomprops"
    os.makedirs(folder, exist_ok=True)
    assets = {}
    for name, (guid, root, kind) in TEMPLATES.items():
        root = json.loads(json.dumps(root))
        for c in root["components"]:
            if c["type"] == kind:
                c["fields"]["prefabGuid"] = guid
                c["fields"]["path"] = name + ".template.json"
        write_json(os.path.join(folder, name + ".template.json"), {"root": root})
        assets[guid] = name + ".template.json"
    for name, guid in SPRITES.items():
        assets[guid] = name + ".png"
    write_manifest(folder, "testroomprops", assets)
    items = []
    for n, p in FIRST:
        item = {"name": n, "guid": TEMPLATES[n][0], "pos": list(p)}
        if n in HELD:
            item["children"] = [{"name": c, "guid": TEMPLATES[c][0], "pos": list(world), "localPos": list(at),
                                 "scale": [1, 1, 1]} for c, at, world in HELD[n]]
        items.append(item)
    items += [{"name": n, "guid": g, "pos": list(p)} for n, g, p in WEARABLES]
    write_json("content/Storage/premade_rooms/TestRoom.json", {"items": items, "cameraLocalPos": [0, 0, -50]})


if __name__ == "__main__":
    main()
