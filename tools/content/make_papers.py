#!/usr/bin/env python3
"""Writes the papers bundle: the wall, floor and colour papers, the paper templates and the dustbin's
pictures, and joins them to the rooms: the test room's wall and floor take papers and its camera carries
the dustbin; a flat the child builds on a plot of the town map starts with papers to put up.

Run from the repository root after changing the lists below. It writes only its own entries, so it can be
run again at any time.
"""
import os

from contentkit import Pictures, build_mode, files_of, guids, list_bundle, read_json, write_json as write, \
    write_manifest, write_pictures

BUNDLE = "papers"
FOLDER = "content/bundles/papers"
# The plain white paper: surfaces without a chosen paper show it, and colour papers are it tinted.
WHITE_GUID = "5d1c0b7e9a3f4c2e8b6a0f1e2d3c4b5a"
TEMPLATES = {"WallPaper": "9a4c2e6b8d0f41a3b5c7d9e1f3a5b701", "FloorPaper": "9a4c2e6b8d0f41a3b5c7d9e1f3a5b702",
             "ColorPaper": "9a4c2e6b8d0f41a3b5c7d9e1f3a5b703"}

COCOA = "5B3A29FF"


guid = guids(BUNDLE, {"paper_color_white": WHITE_GUID})


# --- the pictures --------------------------------------------------------------------------------------
PICTURES = Pictures(BUNDLE)
picture = PICTURES.add


def dots(colour, size, spacing, box=(256, 256), offset=0):
    # A grid of soft dots, every other row shifted, kept inside the tile so the tiles meet cleanly.
    out = []
    w, h = box
    row = 0
    y = spacing // 2
    while y < h:
        x = spacing // 2 + (spacing // 2 if (row + offset) % 2 else 0)
        while x < w:
            out.append({"shape": "circle", "x": x, "y": y, "size": size, "fill": colour, "soft": 2})
            x += spacing
        y += spacing
        row += 1
    return out


def stars(colour, size, spacing, box=(256, 256)):
    out = []
    w, h = box
    for row, y in enumerate(range(spacing // 2, h, spacing)):
        for x in range(spacing // 2 + (spacing // 2 if row % 2 else 0), w, spacing):
            out.append({"shape": "star", "x": x, "y": y, "size": size, "fill": colour, "points": 4,
                        "innerRatio": 0.45, "soft": 2})
    return out


def stripes(colour, width, spacing, box=(256, 256), vertical=True):
    w, h = box
    if vertical:
        return [{"shape": "rect", "x": x, "y": h // 2, "size": [width, h], "fill": colour}
                for x in range(spacing // 2, w, spacing)]
    return [{"shape": "rect", "x": w // 2, "y": y, "size": [w, width], "fill": colour}
            for y in range(spacing // 2, h, spacing)]


# Wall papers: a tile of 256 x 256, gentle patterns a shade off the ground.
picture("paper_wall_cream_stars", 256, stars("F2CFA0FF", 34, 128), fill="F8E9CCFF")
picture("paper_wall_honey_stripes", 256, stripes("F5D590FF", 22, 64), fill="FBE7B5FF")
picture("paper_wall_mint_dots", 256, dots("BFE2BDFF", 18, 64), fill="DDF0DCFF")
picture("paper_wall_lavender_stars", 256, stars("D2C2EEFF", 30, 85), fill="E9E0F5FF")
picture("paper_wall_sky_dots", 256, dots("BFE6F8FF", 26, 128) + dots("FFFFFFFF", 10, 128, offset=1), fill="DDF1FBFF")
picture("paper_wall_coral_stripes", 256, stripes("F8CBBBFF", 40, 128) + stripes("FFF1EAFF", 8, 128), fill="FCE3DAFF")
picture("paper_wall_teal_checks", 256, [{"shape": "rect", "x": x, "y": y, "size": [64, 64], "fill": "C9E6E2FF"}
         for x in (32, 160) for y in (32, 160)] + [{"shape": "rect", "x": x, "y": y, "size": [64, 64],
                                                     "fill": "C9E6E2FF"} for x in (96, 224) for y in (96, 224)],
        fill="DCEFEDFF")
picture("paper_wall_sand_flowers", 256, [layer for x, y in ((64, 64), (192, 192)) for layer in (
            [{"shape": "circle", "x": x + dx, "y": y + dy, "size": 22, "fill": "EFC9A0FF", "soft": 2}
             for dx, dy in ((0, -14), (14, 0), (0, 14), (-14, 0))]
            + [{"shape": "circle", "x": x, "y": y, "size": 14, "fill": "F2B544FF", "soft": 2}])],
        fill="F3DFBDFF")

# Floor papers: a tile of 256 x 128, boards, tiles and carpets.
FLOOR = (256, 128)


def boards(light, dark, line):
    return [{"shape": "rect", "x": 128, "y": 32, "size": [256, 64], "fill": dark},
            {"shape": "rect", "x": 128, "y": 2, "size": [256, 4], "fill": line},
            {"shape": "rect", "x": 128, "y": 64, "size": [256, 4], "fill": line},
            {"shape": "rect", "x": 70, "y": 32, "size": [4, 64], "fill": line},
            {"shape": "rect", "x": 190, "y": 96, "size": [4, 64], "fill": line},
            {"shape": "ellipse", "x": 150, "y": 96, "size": [60, 6], "fill": dark},
            {"shape": "ellipse", "x": 30, "y": 28, "size": [40, 5], "fill": light}]


picture("paper_floor_oak", FLOOR, boards("EAC08FFF", "D9A46EFF", "B07A4FFF"), fill="E2B17EFF")
picture("paper_floor_walnut", FLOOR, boards("B57449FF", "9C5F38FF", "7E4B2CFF"), fill="A8683FFF")
picture("paper_floor_cream_tiles", FLOOR, [
    {"shape": "rect", "x": x, "y": 64, "size": [4, 128], "fill": "E8D5B3FF"} for x in (2, 66, 130, 194)]
        + [{"shape": "rect", "x": 128, "y": y, "size": [256, 4], "fill": "E8D5B3FF"} for y in (2, 66)],
        fill="FFF7E6FF")
picture("paper_floor_teal_tiles", FLOOR, [{"shape": "rect", "x": x, "y": y, "size": [64, 64], "fill": "A6D7D0FF"}
         for x, y in ((32, 32), (160, 32), (96, 96), (224, 96))], fill="BFE3DEFF")
picture("paper_floor_rose_carpet", FLOOR, dots("EFB3A6FF", 12, 32, FLOOR), fill="F4C7BCFF")
picture("paper_floor_honey_checks", FLOOR, [{"shape": "rect", "x": x, "y": y, "size": [64, 64], "fill": "F2C46FFF"}
         for x, y in ((32, 32), (160, 32), (96, 96), (224, 96))], fill="F7D79AFF")
picture("paper_floor_leaf_grass", FLOOR, [{"shape": "triangle", "x": x, "y": y, "size": [14, 22], "fill": "8FCB7FFF"}
         for x, y in ((20, 30), (84, 90), (150, 40), (210, 100), (50, 110), (180, 14), (120, 70), (240, 50))],
        fill="A9D89BFF")

# Colour papers: one plain square each; the white one is the surfaces' default.
COLOURS = [("white", "FFFFFFFF"), ("cream", "F8E9CCFF"), ("honey", "F2B544FF"), ("coral", "F07C5AFF"),
           ("leaf", "7BC47FFF"), ("teal", "4FB3A9FF"), ("lavender", "A98BD6FF"), ("sky", "9FD8F5FF")]
for colour_name, fill in COLOURS:
    picture("paper_color_" + colour_name, 64, fill=fill)

# What a paper shows while it is dragged, and its card frame.
picture("paper_brush", 128, [
    {"shape": "roundrect", "x": 64, "y": 40, "size": [96, 44], "fill": "FFFFFFFF", "outline": COCOA,
     "outlineWidth": 5},
    {"shape": "rect", "x": 64, "y": 78, "size": [10, 34], "fill": COCOA},
    {"shape": "roundrect", "x": 64, "y": 104, "size": [22, 30], "fill": "F2A33AFF", "outline": COCOA,
     "outlineWidth": 4}], fill="00000000")
picture("paper_tile", 128, [
    {"shape": "roundrect", "x": x, "y": y, "size": [50, 50], "fill": "FFFFFFFF", "outline": COCOA, "outlineWidth": 5}
    for x in (36, 92) for y in (36, 92)], fill="00000000")
picture("paper_warning", 128, [
    {"shape": "circle", "size": 116, "fill": "E8604CFF", "outline": "FFFFFFFF", "outlineWidth": 8},
    {"shape": "roundrect", "size": [70, 20], "fill": "FFFFFFFF", "radius": 10}], fill="00000000")
picture("paper_border", 256, [
    {"shape": "roundrect", "size": [248, 248], "fill": "00000000", "outline": "FFF7E6FF", "outlineWidth": 14,
     "radius": 40},
    {"shape": "roundrect", "size": [256, 256], "fill": "00000000", "outline": COCOA, "outlineWidth": 5,
     "radius": 42}], fill="00000000")

# The dustbin: a round teal can with its lid, and the soft glow behind it.
picture("trash_can", (200, 240), [
    {"shape": "roundrect", "x": 100, "y": 146, "size": [150, 176], "fill": "4FB3A9FF", "outline": COCOA,
     "outlineWidth": 6, "radius": 38},
    {"shape": "rect", "x": 70, "y": 146, "size": [10, 120], "fill": "3E9A91FF"},
    {"shape": "rect", "x": 130, "y": 146, "size": [10, 120], "fill": "3E9A91FF"},
    {"shape": "roundrect", "x": 100, "y": 50, "size": [184, 40], "fill": "7BC9C0FF", "outline": COCOA,
     "outlineWidth": 6, "radius": 18},
    {"shape": "roundrect", "x": 100, "y": 22, "size": [60, 26], "fill": "7BC9C0FF", "outline": COCOA,
     "outlineWidth": 5, "radius": 12}], fill="00000000")
picture("trash_glow", 512, [{"shape": "circle", "size": 500, "fill": "FFFFFFFF", "soft": 120}],
        fill="FFFFFF00")


# --- the templates -------------------------------------------------------------------------------------
def sprite_object(obj_id, name, picture_name, scale, order, position=(0, 0, 0), active=True):
    o = {"id": obj_id, "name": name, "position": list(position), "scale": [scale, scale, 1],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": guid(picture_name), "sortingOrder": order}}]}
    if not active:
        o["active"] = False
    return o


def paper_template(name, kind, picture_name, scale):
    fields = {"category": "papers", "prefabGuid": TEMPLATES[name], "path": name + ".template.json",
              "bgPaperType": kind, "paperRenderer": {"ref": 11}, "borderRenderer": {"ref": 12},
              "hintRenderer": {"ref": 13}, "warningRenderer": {"ref": 14},
              "wallBrush": guid("paper_brush"), "floorTile": guid("paper_tile"), "invalidSprite": guid("paper_warning"),
              "bgPaperGuid": guid(picture_name)}
    return {"root": {
        "name": name,
        "components": [{"type": "BoxCollider2D", "fields": {"size": [1.2, 1.2]}},
                       {"type": "IOCustomBgPaper", "fields": fields}],
        "children": [sprite_object(11, "Paper", picture_name, scale, 40),
                     sprite_object(12, "Border", "paper_border", 1.3, 41),
                     sprite_object(13, "Hint", "paper_brush" if kind == "WallPaper" else "paper_tile", 2.4, 42,
                                   (0.55, 0.55, 0)),
                     sprite_object(14, "Warning", "paper_warning", 2.0, 43, (-0.5, 0.5, 0), active=False)]}}


def write_bundle():
    os.makedirs(FOLDER, exist_ok=True)
    # A 256-pixel tile is one unit: 1.1 makes a card of a little over a unit; colour squares are 64 pixels.
    write(os.path.join(FOLDER, "WallPaper.template.json"),
          paper_template("WallPaper", "WallPaper", "paper_wall_mint_dots", 1.1))
    write(os.path.join(FOLDER, "FloorPaper.template.json"),
          paper_template("FloorPaper", "FloorPaper", "paper_floor_teal_tiles", 1.1))
    write(os.path.join(FOLDER, "ColorPaper.template.json"),
          paper_template("ColorPaper", "ColorPaper", "paper_color_white", 4.4))
    assets = {g: n + ".template.json" for n, g in TEMPLATES.items()}
    for p in PICTURES:
        assets[guid(p["name"])] = p["name"] + ".png"
    write_manifest(FOLDER, BUNDLE, assets)

    write_pictures(PICTURES, ['"bundle": "%s"' % BUNDLE])
    list_bundle(BUNDLE, "testroom")  # before the rooms that use its pictures


# --- the rooms -----------------------------------------------------------------------------------------
def patch_test_room():
    # The test room's scene is edited by hand; its wall and floor take papers and its camera the dustbin.
    path = "content/bundles/testroom/TestRoom.scene.json"
    write(path, build_mode(read_json(path)))


def write_own_room():
    # The flat a child builds on an empty plot is a room of its own: on its first visit a wall paper and a
    # floor paper lie ready on the floor beside a box, until the build palette brings its own cards.
    props = files_of("testroomprops")
    items = [{"name": "WallPaper", "guid": TEMPLATES["WallPaper"], "pos": [-2.0, -3.6, 5.0]},
             {"name": "FloorPaper", "guid": TEMPLATES["FloorPaper"], "pos": [0.0, -3.6, 5.0]},
             {"name": "Box", "guid": props["Box.template.json"], "pos": [2.5, -3.5, 5.0]}]
    os.makedirs("content/Storage/custom_rooms", exist_ok=True)
    write("content/Storage/custom_rooms/Flat.json", {"items": items, "cameraLocalPos": [0, 0, -50]})


def main():
    write_bundle()
    write_own_room()
    patch_test_room()


if __name__ == "__main__":
    main()
