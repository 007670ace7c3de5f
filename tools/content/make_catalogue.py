#!/usr/bin/env python3
"""Writes the build catalogue: the room objects the build palette offers (templates and their pictures; the
furniture is made of the world's seats, tops, shelves, beds, lamps and baskets, as the rooms' own is), the
catalogue entries (one with every list, and one per room whose things make its theme) and the category
asset (bundle `catalogue`), and the build palette's templates (bundle `palettes`).

Run from the repository root after changing the lists below; it is safe to run again and writes only its
own entries into content/generated.json, tools/content/cliparts.json and the manifests. The paper lists
are filled from the papers bundle's manifest when that bundle is there (pictures named "paper_wall_*",
"paper_floor_*", "paper_color_*"; templates "WallPaper", "FloorPaper", "ColorPaper"), and left empty
otherwise.
"""
import json
import os

import catalogue_objects
from contentkit import guid as pic_guid, guids, manifest_assets, read_json, splice, write_json, write_manifest, \
    write_pictures

BUNDLE = "catalogue"
FOLDER = "content/bundles/" + BUNDLE
PALETTES = "content/bundles/palettes"
SCALE = 2.0  # pictures are drawn at 128 pixels a unit
PX = 128
COCOA = "5B3A29FF"


guid = guids(BUNDLE)


def manifest_guid(bundle, path):
    for g, p in manifest_assets(bundle).items():
        if p == path:
            return g
    return pic_guid(bundle, path.rsplit(".", 1)[0])


BUTTON_ROUND = manifest_guid("core", "button_round.png")
ICON_PLAY = manifest_guid("core", "icon_play.png")
SHADOW = pic_guid("testroomprops", "shadow")

# --- the room objects ------------------------------------------------------------------------------
# (name, catalogue lists, width, height, clip art file or None, drawn stand-in colours, what it shows)
ITEMS = [
    # Living room
    ("Sofa", ["chair"], 3.4, 1.7, "buildings/furniture/soft_blue_couch_jonadab_01.png", "5E8FB8", "a soft blue couch"),
    ("WoodenChair", ["chair"], 1.1, 1.8, "buildings/furniture/sedia_in_legno_architett_01.png", "C98A5A",
     "a wooden folding chair"),
    ("OfficeChair", ["chair"], 1.3, 1.9, "buildings/furniture/poltrona_ufficio_archite_01.png", "4FB3A9",
     "a desk chair on wheels"),
    ("Stool", ["chair"], 1.0, 1.2, None, "F2B544", "a round honey stool"),
    ("Armchair", ["chair"], 2.0, 1.7, None, "F07C5A", "a coral armchair"),
    ("WoodenTable", ["table"], 2.8, 1.7, "buildings/furniture/wooden_table_benji_park_01.png", "A8683F",
     "a wooden table"),
    ("SquareTable", ["table"], 1.8, 1.4, "buildings/furniture/small_square_table_01.png", "C98A5A",
     "a small square table"),
    ("LongTable", ["table"], 3.0, 1.6, "buildings/furniture/tavolo_in_legno_architet_01.png", "8E5A3A",
     "a long wooden table"),
    ("CoffeeTable", ["table"], 2.2, 0.9, None, "D39A66", "a low coffee table"),
    ("Television", ["electronic"], 1.8, 1.6, "buildings/furniture/television_peterm_.png", "6B6B80",
     "a television on its stand"),
    ("OldTelevision", ["electronic"], 1.6, 1.5, "recreation/tv_01.png", "8E5A3A", "a boxy old television"),
    ("DeskLamp", ["light"], 1.1, 1.3, "office/desk_lamp_gerald_g._01.png", "E8604C", "a red desk lamp"),
    ("FloorLamp", ["light"], 1.0, 2.6, "office/lamp_sergio_luiz_araujo__01.png", "F2B544", "a standing lamp"),
    ("Lantern", ["light"], 0.9, 1.4, "tools/hurricane_lamp_ganson.png", "F2B544", "an oil lantern"),
    ("Bookshelf", ["shelf"], 2.0, 2.6, None, "A8683F", "a bookshelf with coloured books"),
    ("WallShelf", ["shelf"], 2.4, 0.6, None, "C98A5A", "a plain wall shelf"),
    ("Basket", ["interiorExtra"], 1.3, 1.0, "containers/cesto_architetto_frances_01.png", "D39A66",
     "a woven basket"),
    ("CardboardBox", ["interiorExtra"], 1.3, 1.1, "containers/cardboard_box_jarno_vasa_.png", "D39A66",
     "a cardboard box"),
    # Kitchen
    ("Fridge", ["fridge"], 1.6, 3.0, None, "BFE6F8", "a tall fridge"),
    ("SmallFridge", ["fridge"], 1.4, 1.8, None, "F8E9CC", "a small cream fridge"),
    ("Stove", ["stove"], 2.0, 1.8, None, "FFF7E6", "a stove with four rings"),
    ("Oven", ["stove"], 1.8, 1.8, None, "E8604C", "a red oven"),
    ("Teapot", ["crockery"], 1.0, 0.9, "food/beverages/a_teapot_01.png", "4FB3A9", "a teapot"),
    ("BlueTeapot", ["crockery"], 1.0, 0.9, "food/beverages/teapot_ganson.png", "3A8EE6", "a blue teapot"),
    ("Mug", ["crockery"], 0.7, 0.7, "food/beverages/mug.png", "F07C5A", "a mug"),
    ("Glass", ["crockery"], 0.5, 0.8, "food/beverages/glass_01.png", "BFE6F8", "a drinking glass"),
    ("CoffeeMachine", ["kitchenExtra"], 1.1, 1.3, "food/beverages/macchina_caffe_architett_01.png", "6B6B80",
     "a coffee machine"),
    ("Milk", ["kitchenExtra"], 0.6, 1.0, "food/beverages/milk_carton_jarno_vasama_.png", "FFF7E6",
     "a milk carton"),
    ("BabyBottle", ["kitchenExtra"], 0.45, 0.9, "food/beverages/baby_bottle_01.png", "BFE6F8", "a baby's bottle"),
    ("Banana", ["food"], 0.8, 0.6, "food/fruit/banana.png", "FFE066", "a banana"),
    ("Cherries", ["food"], 0.7, 0.7, "food/fruit/cherries.png", "E8604C", "two cherries"),
    ("Pear", ["food"], 0.6, 0.8, "food/fruit/pear.png", "7BC47F", "a green pear"),
    ("Orange", ["food"], 0.7, 0.7, "food/fruit/orange.png", "F2A33A", "an orange"),
    ("Grapes", ["food"], 0.7, 0.9, "food/fruit/grapes_01.png", "A98BD6", "a bunch of grapes"),
    ("Lemon", ["food"], 0.7, 0.6, "food/fruit/lemon.png", "FFE066", "a lemon"),
    ("Apple", ["food"], 0.6, 0.65, "food/fruit/an_apple_01.png", "E8604C", "a red apple"),
    # Bedroom
    ("BlueBed", ["bed"], 3.6, 1.8, None, "9FD8F5", "a bed with a blue blanket"),
    ("PinkBed", ["bed"], 3.6, 1.8, None, "F06A8A", "a bed with a pink blanket"),
    ("Cot", ["bed"], 2.2, 1.6, None, "FFF7E6", "a baby's cot"),
    ("Wardrobe", ["cupboard"], 2.0, 3.2, None, "C98A5A", "a two-door wardrobe"),
    ("Dresser", ["cupboard"], 2.0, 1.5, None, "A98BD6", "a chest of drawers"),
    ("Teddy", ["toy"], 1.1, 1.2, "recreation/toys/simple_teddy_bear_gerald_01.png", "C98A5A", "a brown teddy"),
    ("TeddyBig", ["toy"], 1.2, 1.4, "recreation/toys/teddybear_jarno_vasamaa_.png", "D39A66", "a big teddy"),
    ("RubberDuck", ["toy", "bathroomExtra"], 0.8, 0.7, "recreation/toys/rubber_duck1_ganson.png", "FFE066",
     "a yellow rubber duck"),
    ("Train", ["toy", "vehicle"], 2.0, 1.2, "recreation/toys/kiddy_train_orlando_kara_.png", "E8604C",
     "a toy train"),
    ("Blocks", ["toy"], 1.2, 1.0, "recreation/toys/abc_blocks_petri_lummema_01.png", "4FB3A9", "letter blocks"),
    ("Robot", ["toy"], 1.0, 1.4, "recreation/toys/robot_ganson.png", "6B6B80", "a toy robot"),
    ("BeachBall", ["toy", "outdoorItem"], 1.0, 1.0, "recreation/toys/beach_ball_01.png", "F07C5A",
     "a striped beach ball"),
    ("PuzzleCube", ["toy"], 0.8, 0.8, "recreation/toys/rubik_s_cube_simple_petr_01.png", "7BC47F",
     "a colour puzzle cube"),
    ("PaperPlane", ["toy", "vehicle"], 1.2, 0.7, "recreation/toys/toy_paper_plane_01.png", "FFF7E6",
     "a paper plane"),
    ("SoccerBall", ["toy", "outdoorItem"], 0.9, 0.9, "recreation/toys/soccer_ball_ganson.png", "FFFFFF",
     "a football"),
    ("AlarmClock", ["floorDecor"], 0.9, 1.0, "signs_and_symbols/clocks/alarm_clock_gerald_g._01.png", "E8604C",
     "an alarm clock"),
    # Bathroom
    ("Bathtub", ["bathTub"], 3.0, 1.6, None, "FFFFFF", "a white bathtub"),
    ("Basin", ["basin"], 1.4, 1.8, None, "BFE6F8", "a wash basin on a stand"),
    ("Toilet", ["toilet"], 1.2, 1.7, None, "FFFFFF", "a toilet"),
    ("Soap", ["bathroomExtra"], 0.7, 0.45, None, "A98BD6", "a bar of soap"),
    ("TowelRack", ["bathroomExtra"], 1.4, 1.6, None, "4FB3A9", "a towel on its rack"),
    # Decoration
    ("FlowerPot", ["plant"], 1.0, 1.2, "plants/flowers/flowerandpot_daniel_ste_r.png", "F06A8A",
     "a pink flower in an orange pot"),
    ("FlowerPotTall", ["plant"], 1.0, 1.4, None, "7BC47F", "a tall potted plant"),
    ("Cactus", ["plant"], 0.9, 1.3, "plants/cactus_linda_kim_01.png", "7BC47F", "a cactus"),
    ("Bamboo", ["plant"], 1.0, 2.2, "plants/bamboo_01.png", "7BC47F", "bamboo stems"),
    ("Sunflower", ["plant", "outdoorItem"], 1.0, 2.0, "plants/sun_flower_ganson.png", "FFD34D", "a sunflower"),
    ("Bouquet", ["plant"], 1.0, 1.3, "plants/flowers/bouquet_of_flowers_01.png", "F06A8A", "a bunch of flowers"),
    ("PalmTree", ["outdoorItem", "plant"], 2.2, 3.2, "plants/palmtree_b_r_kessels_.png", "7BC47F", "a palm tree"),
    ("WallClock", ["wallDecor"], 1.0, 1.0, "signs_and_symbols/clocks/clock01.png", "FFF7E6", "a round wall clock"),
    ("Painting", ["wallDecor"], 1.6, 1.2, None, "9FD8F5", "a framed picture of a hill and the sun"),
    ("Mirror", ["wallDecor"], 1.0, 1.4, None, "BFE6F8", "an oval mirror"),
    ("Rug", ["floorDecor"], 3.0, 0.4, None, "F07C5A", "a coral rug"),
    ("RoundRug", ["floorDecor"], 2.4, 0.4, None, "A98BD6", "a lavender rug"),
    ("Window", ["window"], 2.0, 2.0, None, "9FD8F5", "a window with four panes"),
    ("RoundWindow", ["window"], 1.6, 1.6, None, "9FD8F5", "a round window"),
    # Outdoor
    ("Barrel", ["outdoorItem", "interiorExtra"], 1.3, 1.6, "buildings/furniture/wooden_barrel_petri_lumm_01.png",
     "A8683F", "a wooden barrel"),
    ("Wagon", ["vehicle", "outdoorItem"], 1.8, 1.2, "recreation/toys/wagon_01.png", "E8604C", "a pull wagon"),
    ("Surfboard", ["outdoorItem"], 0.8, 2.4, "recreation/toys/surfboard_davek_01.png", "4FB3A9", "a surfboard"),
    ("Duck", ["animal"], 1.0, 1.0, "animals/birds/duck_yellow_kurt_cagle_.png", "FFE066", "a yellow duckling"),
]

# Each room's own entry: what it offers under its Theme button (a room whose name no theme carries shows
# its own entry there). They list no sub-category, so no card is shown twice.
ROOMS = [
    ("Apartment", ["Sofa", "Armchair", "CoffeeTable", "Television", "FloorLamp", "Bookshelf", "BlueBed", "Wardrobe",
                   "Fridge", "Stove", "Teapot", "Mug", "Bathtub", "Basin", "Toilet", "FlowerPot", "Painting", "Rug",
                   "Window", "Teddy", "WallClock", "Basket"]),
    ("Kitchen_MH", ["Fridge", "SmallFridge", "Stove", "Oven", "WoodenTable", "SquareTable", "WoodenChair", "Stool",
                    "Teapot", "BlueTeapot", "Mug", "Glass", "CoffeeMachine", "Milk", "BabyBottle", "Banana",
                    "Cherries", "Pear", "Orange", "Grapes", "Lemon", "Apple", "FlowerPot", "WallClock", "Window",
                    "KitchenCupboard", "KitchenOven", "ShoppingBag", "DrawingBoard", "WhiteChalk", "RedCrayon",
                    "Sponge"]),
    ("LivingRoom_MH", ["Sofa", "Armchair", "CoffeeTable", "Television", "FloorLamp", "Bookshelf", "WallShelf",
                       "Basket", "CardboardBox", "Teddy", "TeddyBig", "RubberDuck", "Train", "Blocks", "Robot",
                       "BeachBall", "PuzzleCube", "PaperPlane", "SoccerBall", "Rug", "Painting", "Window"]),
    ("Bedroom_MH", ["BlueBed", "PinkBed", "Cot", "Wardrobe", "Dresser", "DeskLamp", "Bookshelf", "Armchair",
                    "AlarmClock", "Teddy", "TeddyBig", "Blocks", "Robot", "Mirror", "RoundRug", "Painting",
                    "RoundWindow"]),
    ("Garden", ["PalmTree", "Sunflower", "FlowerPot", "FlowerPotTall", "Cactus", "Bamboo", "Bouquet", "Barrel",
                "Wagon", "Surfboard", "Duck", "BeachBall", "SoccerBall", "Lantern", "Stool", "SquareTable"]),
]


# What the furniture does, built of the world's own classes as the rooms' furniture is.
# Seats: where the sitter's rest point goes, as a share of the height above the middle.
SEATS = {"Sofa": -0.12, "WoodenChair": -0.05, "OfficeChair": -0.05, "Stool": 0.4, "Armchair": -0.05,
         "Toilet": 0.05, "Bathtub": 0.0}
# Tops that things stand on, with a body in front of which what is let go lower falls to its feet.
TABLES = ["WoodenTable", "SquareTable", "LongTable", "CoffeeTable", "Stove", "Oven", "Basin", "Dresser"]
# Open furniture whose boards hold things; the wall shelf hangs where it is let go.
SHELVED = ["Bookshelf", "Wardrobe", "Fridge", "SmallFridge"]
WALL_SHELVES = ["WallShelf"]
# Beds; a cot takes only babies.
BEDS = {"BlueBed": False, "PinkBed": False, "Cot": True}
LAMPS = ["DeskLamp", "FloorLamp", "Lantern"]
BASKETS = ["Basket", "CardboardBox"]


def board_lines(h):
    """The inside of open furniture (its top and bottom) and the heights of its boards, the lowest at the
    bottom, about a unit apart."""
    top, bottom = h / 2 - 0.2, -h / 2 + 0.35
    n = max(1, int(round(top - bottom)))
    step = (top - bottom) / n
    return top, bottom, [round(bottom + k * step, 4) for k in range(n)]


def drawn(name, w, h, colour, lists):
    """A stand-in picture in the content style: a rounded thing with a cocoa outline and a little detail."""
    pw, ph = max(16, int(round(w * PX))), max(16, int(round(h * PX)))
    fill = colour + "FF"
    darker = "00000028"
    layers = []
    if "bed" in lists:
        # The head end on the right, where the sleeper's head goes.
        layers = [{"shape": "roundrect", "x": pw // 2, "y": ph * 7 // 10, "size": [pw - 8, ph * 5 // 10],
                   "fill": "C98A5AFF", "outline": COCOA, "outlineWidth": 5, "radius": 14},
                  {"shape": "roundrect", "x": pw // 2, "y": ph // 2, "size": [pw - 24, ph * 4 // 10], "fill": fill,
                   "outline": COCOA, "outlineWidth": 5, "radius": 18},
                  {"shape": "roundrect", "x": pw - pw // 6, "y": ph * 3 // 10, "size": [pw // 4, ph // 5],
                   "fill": "FFF7E6FF", "outline": COCOA, "outlineWidth": 4, "radius": 12},
                  {"shape": "roundrect", "x": pw - 16, "y": ph // 2, "size": [20, ph - 8], "fill": "A8683FFF",
                   "outline": COCOA, "outlineWidth": 4, "radius": 8}]
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "rect", "fill": "00000000",
                "layers": layers}
    if name in SHELVED:
        # Open, so what its boards hold shows: a frame, its inside a shade darker, the boards, a plinth.
        inside = "BFE6F8FF" if lists[0] == "fridge" else "8E5A3AFF"
        board = "FFFFFFFF" if lists[0] == "fridge" else "A8683FFF"
        top, bottom, _ = board_lines(h)
        px = lambda y: int(round((h / 2 - y) * PX))  # noqa: E731
        layers = [{"shape": "roundrect", "x": pw // 2, "y": ph // 2, "size": [pw - 6, ph - 6], "fill": fill,
                   "outline": COCOA, "outlineWidth": 5, "radius": 14},
                  {"shape": "roundrect", "x": pw // 2, "y": (px(top) + px(bottom)) // 2,
                   "size": [pw - 36, px(bottom) - px(top)], "fill": inside, "radius": 10}]
        for y in board_lines(h)[2]:
            layers.append({"shape": "roundrect", "x": pw // 2, "y": px(y), "size": [pw - 28, 16], "fill": board,
                           "outline": COCOA, "outlineWidth": 4, "radius": 7})
        if name == "Bookshelf":
            # A few books at the left of the top board, leaving room beside them.
            for j, book in enumerate(["E8604CFF", "3A8EE6FF", "F2B544FF"]):
                layers.append({"shape": "roundrect", "x": 34 + j * 20, "y": px(board_lines(h)[2][-1]) - 30,
                               "size": [16, 44], "fill": book, "outline": COCOA, "outlineWidth": 3, "radius": 4})
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "rect", "fill": "00000000",
                "layers": layers}
    if lists[0] == "shelf":
        layers = [{"shape": "roundrect", "x": pw // 2, "y": ph // 2, "size": [pw - 6, ph - 6], "fill": fill,
                   "outline": COCOA, "outlineWidth": 5, "radius": 14},
                  {"shape": "rect", "x": pw // 2, "y": ph // 2, "size": [pw - 16, 8], "fill": "8E5A3AFF"}]
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "rect", "fill": "00000000",
                "layers": layers}
    if lists[0] in ("fridge", "cupboard"):
        layers = [{"shape": "roundrect", "x": pw // 2, "y": ph // 2, "size": [pw - 6, ph - 6], "fill": fill,
                   "outline": COCOA, "outlineWidth": 5, "radius": 14},
                  {"shape": "rect", "x": pw // 2, "y": ph // 2, "size": [4, ph - 20], "fill": COCOA},
                  {"shape": "roundrect", "x": pw // 2 - 14, "y": ph // 2, "size": [8, 34], "fill": "8E5A3AFF",
                   "radius": 4},
                  {"shape": "roundrect", "x": pw // 2 + 14, "y": ph // 2, "size": [8, 34], "fill": "8E5A3AFF",
                   "radius": 4}]
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "rect", "fill": "00000000",
                "layers": layers}
    if lists[0] == "window":
        shape = "circle" if "Round" in name else "roundrect"
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": shape, "fill": fill, "outline": "FFF7E6FF",
                "outlineWidth": 12,
                "layers": [{"shape": "rect", "size": [10, ph - 20], "fill": "FFF7E6FF"},
                           {"shape": "rect", "size": [pw - 20, 10], "fill": "FFF7E6FF"},
                           {"shape": shape, "fill": "00000000", "outline": COCOA, "outlineWidth": 5}]}
    if lists[0] == "floorDecor":
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "ellipse" if "Round" in name else
                "roundrect", "fill": fill, "outline": COCOA, "outlineWidth": 4,
                "layers": [{"shape": "roundrect", "size": [pw - 40, ph // 3], "fill": "FFF7E680"}]}
    if lists[0] == "wallDecor":
        if name == "Mirror":
            return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "ellipse", "fill": "C98A5AFF",
                    "outline": COCOA, "outlineWidth": 5,
                    "layers": [{"shape": "ellipse", "size": [pw - 28, ph - 28], "fill": fill},
                               {"shape": "ellipse", "x": pw // 3, "y": ph // 3, "size": [18, 40], "fill": "FFFFFFB0",
                                "rotation": 20}]}
        return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "roundrect", "fill": "C98A5AFF",
                "outline": COCOA, "outlineWidth": 5, "radius": 10,
                "layers": [{"shape": "rect", "size": [pw - 30, ph - 30], "fill": fill},
                           {"shape": "ellipse", "x": pw // 2, "y": ph - 30, "size": [pw - 30, ph // 2],
                            "fill": "7BC47FFF"},
                           {"shape": "circle", "x": pw * 2 // 3, "y": ph // 3, "size": ph // 4, "fill": "F2B544FF"}]}
    # Everything else: a rounded body, a lighter top band and two small details.
    layers = [{"shape": "roundrect", "x": pw // 2, "y": ph // 2, "size": [pw - 6, ph - 6], "fill": fill,
               "outline": COCOA, "outlineWidth": 5},
              {"shape": "roundrect", "x": pw // 2, "y": ph // 4, "size": [pw - 26, max(8, ph // 6)],
               "fill": "FFFFFF50"}]
    if lists[0] == "stove":
        for dx in (-1, 1):
            layers.append({"shape": "ring", "x": pw // 2 + dx * pw // 5, "y": ph // 5, "size": pw // 6,
                           "fill": COCOA, "thickness": 6})
        layers.append({"shape": "roundrect", "x": pw // 2, "y": ph * 2 // 3, "size": [pw * 2 // 3, ph // 3],
                       "fill": "6B6B80FF", "outline": COCOA, "outlineWidth": 4})
    elif lists[0] in ("bathTub", "basin", "toilet"):
        layers.append({"shape": "ellipse", "x": pw // 2, "y": ph // 4, "size": [pw - 30, ph // 4], "fill": "9FD8F5FF"})
    else:
        layers.append({"shape": "rect", "x": pw // 2, "y": ph - 10, "size": [pw - 30, 8], "fill": darker})
    return {"name": name, "bundle": BUNDLE, "size": [pw, ph], "shape": "rect", "fill": "00000000", "layers": layers}


# Pictures of the palette itself.
UI_PICTURES = [
    {"name": "build_panel", "bundle": "palettes", "size": [240, 400], "shape": "rect", "fill": "00000000",
     "layers": [{"shape": "roundrect", "x": 124, "y": 204, "size": [232, 392], "fill": "00000030", "radius": 36,
                 "soft": 8},
                {"shape": "roundrect", "x": 120, "y": 200, "size": [232, 392], "fill": "F8E9CCFF", "radius": 36,
                 "outline": COCOA, "outlineWidth": 5},
                {"shape": "roundrect", "x": 120, "y": 26, "size": [216, 36], "fill": "F3DFBDFF", "radius": 16}]},
    {"name": "build_card", "bundle": "palettes", "size": [240, 264], "shape": "roundrect", "radius": 40,
     "fill": "FFF7E6FF", "outline": "E9CFA4FF", "outlineWidth": 6},
    {"name": "icon_build", "bundle": "palettes", "size": 96, "shape": "rect", "fill": "00000000",
     "layers": [{"shape": "roundrect", "x": 36, "y": 58, "size": [22, 66], "fill": "FFFFFFFF", "radius": 8,
                 "rotation": -35},
                {"shape": "roundrect", "x": 58, "y": 30, "size": [58, 26], "fill": "FFFFFFFF", "radius": 8,
                 "rotation": -35}]},
    {"name": "icon_arrow", "bundle": "palettes", "size": 96, "shape": "triangle", "fill": "FFFFFFFF", "rotation": 90},
    {"name": "icon_wallpaper", "bundle": "palettes", "size": 96, "shape": "roundrect", "fill": "F07C5AFF",
     "outline": COCOA, "outlineWidth": 5,
     "layers": [{"shape": "rect", "x": 30, "size": [12, 96], "fill": "F8E9CCFF"},
                {"shape": "rect", "x": 66, "size": [12, 96], "fill": "F8E9CCFF"}]},
    {"name": "icon_floorpaper", "bundle": "palettes", "size": 96, "shape": "roundrect", "fill": "D39A66FF",
     "outline": COCOA, "outlineWidth": 5,
     "layers": [{"shape": "rect", "y": 32, "size": [96, 6], "fill": "8E5A3AFF"},
                {"shape": "rect", "y": 64, "size": [96, 6], "fill": "8E5A3AFF"}]},
    {"name": "icon_colours", "bundle": "palettes", "size": 96, "shape": "rect", "fill": "00000000",
     "layers": [{"shape": "circle", "x": 32, "y": 36, "size": 40, "fill": "E8604CFF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "circle", "x": 64, "y": 36, "size": 40, "fill": "3A8EE6FF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "circle", "x": 48, "y": 64, "size": 40, "fill": "F2B544FF", "outline": COCOA,
                 "outlineWidth": 4}]},
    {"name": "icon_theme", "bundle": "palettes", "size": 96, "shape": "star", "points": 5, "innerRatio": 0.5,
     "fill": "FFD34DFF", "outline": COCOA, "outlineWidth": 5},
    {"name": "icon_made", "bundle": "palettes", "size": 96, "shape": "circle", "fill": "A98BD6FF", "outline": COCOA,
     "outlineWidth": 5,
     "layers": [{"shape": "roundrect", "size": [56, 14], "fill": "FFFFFFFF", "radius": 6},
                {"shape": "roundrect", "size": [14, 56], "fill": "FFFFFFFF", "radius": 6}]},
    {"name": "icon_hat", "bundle": "palettes", "size": 96, "shape": "rect", "fill": "00000000",
     "layers": [{"shape": "ellipse", "x": 48, "y": 70, "size": [86, 22], "fill": "E8604CFF", "outline": COCOA,
                 "outlineWidth": 4},
                {"shape": "roundrect", "x": 48, "y": 44, "size": [50, 50], "fill": "E8604CFF", "outline": COCOA,
                 "outlineWidth": 4, "radius": 14}]},
    {"name": "creator_card", "bundle": "palettes", "size": 192, "shape": "circle", "fill": "A98BD6FF",
     "outline": COCOA, "outlineWidth": 6,
     "layers": [{"shape": "roundrect", "size": [110, 26], "fill": "FFFFFFFF", "radius": 10},
                {"shape": "roundrect", "size": [26, 110], "fill": "FFFFFFFF", "radius": 10}]},
]


def template_path(name):
    return "Catalogue/Objects/%s.template.json" % name


def box(size, offset=None):
    fields = {"size": [round(v, 4) for v in size]}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


def part(ref, name, kind, at, size, fields):
    return {"id": ref, "name": name, "position": [round(v, 4) for v in at],
            "components": [box(size), {"type": kind, "fields": fields}]}


def object_template(name, lists, w, h, colour):
    tguid = guid("template/" + name)
    sprite = {"name": "Sprite", "scale": [SCALE, SCALE, 1],
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": pic_guid(BUNDLE, name),
                                                                   "sortingOrder": 2}}]}
    shade = {"name": "Shadow", "position": [0, -h / 2 + 0.02, 0.01], "scale": [SCALE * w * 0.9, SCALE * 0.6, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": SHADOW, "sortingOrder": 1}}]}
    own = {"prefabGuid": tguid, "path": template_path(name)}

    def root(kind, fields, children, size=(w, h)):
        f = dict(fields)
        f.update(own)
        return tguid, {"root": {"name": name, "components": [box(size), {"type": kind, "fields": f}],
                                "children": children}}

    def behind(shadow, picture):
        # Furniture sorts with what it holds by depth, so a sitter or a thing on it shows in front of it.
        shadow = json.loads(json.dumps(shadow))
        picture = json.loads(json.dumps(picture))
        shadow["components"][0]["fields"]["sortingOrder"] = -1
        picture["components"][0]["fields"]["sortingOrder"] = 0
        return [shadow, picture]

    if name in SEATS:
        seat = round(SEATS[name] * h, 4)
        return root("IOChair", {"category": "furniture", "restPoint": [0, seat, -0.2],
                                "chairBaseLine": round(seat - 0.1, 4)}, behind(shade, sprite))
    if name in TABLES:
        top = h / 2 - 0.2
        parts = [part(201, "TableTop", "IEGroundSurface", (0, top, 0), (w, 0.5), {"localY": -0.3, "localZ": -0.3}),
                 part(202, "TableBody", "IETable", (0, 0, 0.1), (w, h),
                      {"width": w, "height": h, "depth": 1.03, "tableHalf": round(h / 2 + 0.05, 4)})]
        return root("IOWrapper", {"category": "furniture"}, behind(shade, sprite) + parts)
    if name in SHELVED:
        _, _, lines = board_lines(h)
        step = lines[1] - lines[0] if len(lines) > 1 else h / 2 - 0.2 - lines[0]
        parts = [part(201 + k, "Shelf%d" % (k + 1), "IEShelf", (0, y + step / 2, -0.2), (w - 0.4, step),
                      {"width": round(w - 0.4, 4), "height": round(step, 4), "depth": 0.3,
                       "baseLine": round(-step / 2, 4)}) for k, y in enumerate(lines)]
        parts.append(part(201 + len(lines), "Body", "IETable", (0, 0, 0.1), (w, h),
                          {"width": w, "height": h, "depth": 1.17, "tableHalf": round(lines[0] + 0.1, 4)}))
        return root("IOWrapper", {"category": "furniture"}, behind(shade, sprite) + parts)
    if name in WALL_SHELVES:
        parts = [part(201, "Shelf", "IEShelf", (0, h / 2 + 0.8, 0), (w, 1.6),
                      {"width": w, "height": 1.6, "depth": 0.5, "baseLine": -0.8})]
        return root("IOWrapper", {"category": "furniture", "isWallMount": True}, [sprite] + parts)
    if name in BEDS:
        bed = {"id": 201, "name": "Bed", "position": [0, 0, 0],
               "components": [box((w, h * 0.8), (0, -0.1)),
                              {"type": "IEBed", "fields": {"rightOriented": True,
                                                           "sleepPoint": [round(w / 3 - 0.2, 4), 0.3, -0.2],
                                                           "baseLine": [0, 0.2, -0.5], "verticalScale": 1.0,
                                                           "isBabyOnly": BEDS[name]}}]}
        return root("IOWrapper", {"category": "furniture"}, behind(shade, sprite) + [bed])
    if name in LAMPS:
        # Its glow shows while it is on, strong at night and faint by day, undarkened by the night.
        glow = {"name": "Glow", "position": [0, round(h / 4, 4), 0.02], "scale": [w * 1.6, w * 1.6, 1],
                "active": False,
                "components": [{"type": "SpriteRenderer",
                                "fields": {"sprite": pic_guid(BUNDLE, "lamp_glow"), "sortingOrder": 1,
                                           "sortingLayerName": "Layer_NoLighting", "material": "Sprites/LampLight"}},
                               {"type": "SimpleLight", "fields": {"onStateColor": "FFE9A0FF", "onStateBlendValue": 1.0,
                                                                  "disableSpriteOnToggleState": True}}]}
        return root("IOLightTap", {"category": "furniture", "tapSound": "build subcategory click"},
                    [shade, sprite, glow])
    if name in BASKETS:
        rim = {"id": 302, "name": "Rim", "position": [0, round(h / 2 - 0.1, 4), 0], "components": [box((w, 0.2))]}
        slot = {"id": 301, "name": "Slot", "position": [0, 0.0, -0.05]}
        return root("IOBasket", {"category": "toys", "matchPercentage": 2.0, "boundaryOffset": 0.4,
                                 "slot": {"ref": 301}, "obstructCollider": {"ref": 302}}, [shade, sprite, slot, rim])
    if "food" in lists:
        return root("IOEatable", {"category": "food", "eatableColor": colour + "FF"}, [shade, sprite])
    fields = {"category": "furniture"}
    if lists[0] in ("wallDecor", "window"):
        # It hangs where it is let go on the wall.
        fields["isWallMount"] = True
    return root("IOSimple", fields, [shade, sprite])


def entry_card(name, tguid, object_type):
    sprite = {"name": "Sprite", "scale": [1.6, 1.6, 1],
              "components": [{"type": "SpriteRenderer", "fields": {"sprite": pic_guid("palettes", "creator_card"),
                                                                   "sortingOrder": 2}}]}
    return {"root": {"name": name, "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1.2, 1.2]}},
        {"type": "ObjectCreatorPaletteButton", "fields": {"objectType": object_type, "prefabGuid": tguid,
                                                          "path": "Catalogue/%s.template.json" % name}}],
        "children": [sprite]}}


# --- the palette template -----------------------------------------------------------------------------
WIDTH, HEIGHT = 6.0, 10.0


def rect(anchored, size):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": list(anchored), "sizeDelta": list(size)}}


def image(sprite, color="#FFFFFFFF", raycast=True):
    fields = {"sprite": sprite, "color": color}
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def ui_button(obj_id, name, anchored, size, tint, icon, target_id, operation, extra=None, icon_id=None):
    icon_obj = {"name": "Icon", "layer": "UI",
                "components": [rect((0, 0), (size[0] * 0.7, size[1] * 0.7)), image(icon, raycast=False)]}
    if icon_id is not None:
        icon_obj["id"] = icon_id
    components = [rect(anchored, size), image(BUTTON_ROUND, tint),
                  {"type": "Button", "fields": {"onClickTargets": [{"target": {"ref": target_id},
                                                                    "operation": operation}]}}]
    if extra:
        components.append(extra)
    return {"id": obj_id, "name": name, "layer": "UI", "components": components, "children": [icon_obj]}


CATEGORY_BUTTONS = [
    # (category, tint, icon picture (bundle, name))
    ("BGPaper", "#F07C5AFF", ("palettes", "icon_wallpaper")),
    ("LivingRoom", "#3A8EE6FF", (BUNDLE, "Sofa")),
    ("Kitchen", "#4FB3A9FF", (BUNDLE, "Teapot")),
    ("Bedroom", "#A98BD6FF", (BUNDLE, "BlueBed")),
    ("BathRoom", "#9FD8F5FF", (BUNDLE, "RubberDuck")),
    ("Decorative", "#7BC47FFF", (BUNDLE, "FlowerPot")),
    ("OutDoor", "#F2B544FF", (BUNDLE, "PalmTree")),
    ("Theme", "#FFD34DFF", ("palettes", "icon_theme")),
    ("ObjectCreator", "#E8604CFF", ("palettes", "icon_made")),
]


def palette(kind, data_guids, category_guid):
    # Ids: 1 root, 10 content, 11 columns, 12 colour columns, 20 canvas, 21 strip, 22 sub-categories,
    # 30 build button, 31 play button, 32 arrow button, 33 arrow picture, 40.. categories.
    columns = {"id": 11, "name": "Columns",
               "children": [{"name": "Column%d" % k, "position": [1.0 + 2.0 * k, 0, 0]} for k in range(3)]}
    colours = {"id": 12, "name": "ColourColumns",
               "children": [{"name": "Colour%d" % k, "position": [0.5 + 1.0 * k, 0, 0]} for k in range(6)]}
    content = {"id": 10, "name": "Content", "position": [0, 4, -1],
               "components": [{"type": "CreatorContent",
                               "fields": {"card": pic_guid("palettes", "BuildCard"), "zOrder": -0.5}}],
               "children": [columns, colours]}
    panel = {"name": "Panel", "position": [WIDTH / 2, 0, 0.5], "scale": [WIDTH * 256 / 240, HEIGHT * 256 / 400, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": pic_guid("palettes", "build_panel"),
                                                                  "sortingLayerName": "Layer_NoLighting",
                                                                  "sortingOrder": -100}}]}
    categories = []
    for i, (name, tint, (bundle, icon)) in enumerate(CATEGORY_BUTTONS):
        obj_id = 40 + 2 * i
        categories.append(ui_button(obj_id, name, (0, -1.2 - 1.0 * i), (0.8, 0.8), tint, pic_guid(bundle, icon),
                                    obj_id, "Select",
                                    {"type": "EntityCategory",
                                     "fields": {"category": name, "buttonImage": {"ref": obj_id},
                                                "iconImage": {"ref": obj_id + 1}}},
                                    icon_id=obj_id + 1))
    # The strip is laid out shown (its x 0.1), so the column stands just left of the panel.
    strip = {"id": 21, "name": "CategoryStrip", "layer": "UI", "components": [rect((0.1, 0), (1, HEIGHT))],
             "children": categories}
    subs = {"id": 22, "name": "SubCategories", "layer": "UI", "components": [rect((0.6, 4.35), (1, 1))]}
    build = ui_button(30, "BuildButton", (-1.0, 4.0), (1.3, 1.3), "#7BC950FF", pic_guid("palettes", "icon_build"),
                      1, "TogglePaletteButton")
    play = ui_button(31, "PlayButton", (-1.0, 4.0), (1.3, 1.3), "#7BC950FF", ICON_PLAY, 1, "TogglePaletteButton")
    # The arrow rides in a holder left of the panel, so it stays in view while the panel is folded away.
    arrow = ui_button(32, "ArrowButton", (0.15, 0), (0.9, 0.9), "#F2A33AFF", pic_guid("palettes", "icon_arrow"),
                      1, "FlipCreatorPaletteState", icon_id=33)
    arrow_holder = {"name": "ArrowHolder", "layer": "UI", "components": [rect((-1.15, -4.3), (1, 1))],
                    "children": [arrow]}
    canvas = {"id": 20, "name": "Canvas", "layer": "UI", "position": [0, 0, -2],
              "components": [rect((0, 0), (16, HEIGHT)), {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
              "children": [strip, subs, build, play, arrow_holder]}
    fields = {"sceneCreatorPaletteData": data_guids, "content": {"ref": 10}, "defaultContent": {"ref": 11},
              "colorContent": {"ref": 12}, "paletteWidth": WIDTH, "paletteFlipButton": {"ref": 32},
              "arrowTransform": {"ref": 33}, "categoryTransform": {"ref": 21}, "categoryTransformNew": {"ref": 21},
              "firsCategory": {"ref": 42}, "firstCategoryNew": {"ref": 42}, "mainToggleButton": {"ref": 30},
              "playModeToggleButton": {"ref": 31}, "toggleImageOnShow": pic_guid("palettes", "icon_build"),
              "toggleImageOnHide": pic_guid("palettes", "icon_build"),
              "creatorCategory": category_guid, "scrollContent": {"ref": 22}, "subCategorySpacing": 0.95,
              "categoryBottomMargin": 1.6}
    return {"root": {"id": 1, "name": kind, "position": [8.9, 0, 10],
                     "components": [{"type": "BoxCollider2D", "fields": {"size": [WIDTH, HEIGHT],
                                                                         "offset": [WIDTH / 2, 0]}},
                                    {"type": kind, "fields": fields}],
                     "children": [panel, content, canvas]}}


def sub_button_template():
    return {"root": {"name": "SubCategoryButton", "layer": "UI",
                     "components": [rect((0, 0), (0.85, 0.85)), image(BUTTON_ROUND, "#FFF7E6FF"),
                                    {"type": "Button"}],
                     "children": [{"name": "Icon", "layer": "UI",
                                   "components": [rect((0, 0), (0.62, 0.62)), image(None, raycast=False)]}]}}


def theme_button_template():
    # A theme without an icon of its own shows the star.
    return {"root": {"name": "ThemeButton", "layer": "UI",
                     "components": [rect((0, 0), (0.85, 0.85)), image(BUTTON_ROUND, "#FFD34DFF")],
                     "children": [{"name": "Icon", "layer": "UI",
                                   "components": [rect((0, 0), (0.62, 0.62)),
                                                  image(pic_guid("palettes", "icon_theme"), raycast=False)]}]}}


def card_template():
    return {"root": {"name": "BuildCard", "scale": [1.6, 1.6, 1],
                     "components": [{"type": "SpriteRenderer",
                                     "fields": {"sprite": pic_guid("palettes", "build_card"),
                                                "sortingLayerName": "Layer_NoLighting", "sortingOrder": -5}}]}}


SUBS = {
    "BGPaper": (["WallPaper", "FloorPaper", "ColorPaper"], {"WallPaper": ("palettes", "icon_wallpaper"),
                                                             "FloorPaper": ("palettes", "icon_floorpaper"),
                                                             "ColorPaper": ("palettes", "icon_colours")}),
    "LivingRoom": (["Chair", "Table", "Shelf", "Electronics", "Light", "InteriorExtra"],
                   {"Chair": "WoodenChair", "Table": "WoodenTable", "Shelf": "Bookshelf", "Electronics": "Television",
                    "Light": "FloorLamp", "InteriorExtra": "Basket"}),
    "Kitchen": (["Fridge", "Stove", "Utensils", "KitchenExtra", "Food"],
                {"Fridge": "Fridge", "Stove": "Stove", "Utensils": "Teapot", "KitchenExtra": "CoffeeMachine",
                 "Food": "Banana"}),
    "Bedroom": (["Bed", "Cupboard", "Toy", "BedroomExtra"],
                {"Bed": "BlueBed", "Cupboard": "Wardrobe", "Toy": "Teddy", "BedroomExtra": "AlarmClock"}),
    "BathRoom": (["BathTub", "Basin", "Toilet", "BathroomExtra"],
                 {"BathTub": "Bathtub", "Basin": "Basin", "Toilet": "Toilet", "BathroomExtra": "RubberDuck"}),
    "Decorative": (["Plant", "WallDecor", "FloorDecor", "Window"],
                   {"Plant": "FlowerPot", "WallDecor": "Painting", "FloorDecor": "Rug", "Window": "Window"}),
    "OutDoor": (["OutDoorItem", "Vehicle", "Animal"], {"OutDoorItem": "PalmTree", "Vehicle": "Wagon", "Animal": "Duck"}),
    "ObjectCreator": (["HatCreator", "WallpaperCreator"], {"HatCreator": ("palettes", "icon_hat"),
                                                           "WallpaperCreator": ("palettes", "icon_wallpaper")}),
}


def icon_of(value):
    if isinstance(value, tuple):
        return pic_guid(*value)
    return pic_guid(BUNDLE, value)


def papers():
    """The paper entries and templates from the papers bundle, when it is there."""
    path = "content/bundles/papers/manifest.json"
    lists = {"wallpaperContainers": [], "floorPaperContainers": [], "flatPaperConatiners": []}
    templates = {"wallPaperTemplateGuid": "", "floorPaperTemplateGuid": "", "colorPaperTemplateGuid": "",
                 "glitterPaperTemplateGuid": ""}
    if not os.path.exists(path):
        return lists, templates
    assets = read_json(path).get("assets", {})
    for g, p in sorted(assets.items(), key=lambda kv: kv[1]):
        base = os.path.basename(p)
        stem = base.split(".")[0]
        if base.endswith(".png"):
            for prefix, key in (("paper_wall_", "wallpaperContainers"), ("paper_floor_", "floorPaperContainers"),
                                ("paper_color_", "flatPaperConatiners")):
                if stem.startswith(prefix):
                    lists[key].append({"spritePath": p, "spriteGuid": g, "worldName": "None", "color": "FFFFFFFF"})
        elif base.endswith(".template.json"):
            for name, key in (("WallPaper", "wallPaperTemplateGuid"), ("FloorPaper", "floorPaperTemplateGuid"),
                              ("ColorPaper", "colorPaperTemplateGuid")):
                if stem == name:
                    templates[key] = g
    templates["glitterPaperTemplateGuid"] = templates["floorPaperTemplateGuid"]
    return lists, templates


LIST_FIELDS = ["bedContainers", "cupboardContainers", "shelfContainers", "chairContainers", "tableContainers",
               "fridgeContainers", "stoveContainers", "crockeryContainers", "foodContainers", "bathTubContainers",
               "basinContainers", "toiletContainers", "bathroomExtraContainers", "wallDecorContainers",
               "floorDecorContainers", "lightContainers", "clothContainers", "interiorExtraContainers",
               "kitchenExtraContainers", "toyContainers", "outdoorItemContainers", "animalContainers",
               "electronicContainers", "plantContainers", "vehicleContainers", "windowContainers"]


# The palette's sounds (core bundle): sound id → the tone the content build makes for it.
SOUNDS = [
    ("build category click", {"name": "sfx_build_category_click", "bundle": "core", "wave": "triangle",
                              "frequency": 660, "sweepTo": 880, "duration": 0.07, "volume": 0.4, "attack": 0.002,
                              "decay": 0.04}),
    ("create mode toggle", {"name": "sfx_create_mode_toggle", "bundle": "core", "wave": "sine",
                            "notes": [523.25, 659.25, 783.99], "duration": 0.3, "volume": 0.45, "attack": 0.004,
                            "decay": 0.05}),
    ("play mode toggle", {"name": "sfx_play_mode_toggle", "bundle": "core", "wave": "sine",
                          "notes": [783.99, 659.25, 523.25], "duration": 0.3, "volume": 0.45, "attack": 0.004,
                          "decay": 0.05}),
    ("palette toggle audio", {"name": "sfx_palette_toggle", "bundle": "core", "wave": "noise", "frequency": 2000,
                              "sweepTo": 4500, "duration": 0.25, "volume": 0.25, "attack": 0.05, "decay": 0.12,
                              "seed": 21}),
    # Build mode's music: a calm tune that loops.
    ("bg_create mode", {"name": "sfx_bg_create_mode", "bundle": "core", "wave": "triangle", "duration": 6.4,
                        "volume": 0.2, "attack": 0.02, "decay": 0.1,
                        "notes": [392.0, 523.25, 659.25, 523.25, 440.0, 587.33, 698.46, 587.33, 392.0, 493.88,
                                  587.33, 493.88, 523.25, 659.25, 783.99, 0]}),
]


def add_sounds():
    names = [tone["name"] for _, tone in SOUNDS]
    splice("content/generated.json", ['"name": "%s"' % n for n in names], [tone for _, tone in SOUNDS], "]")
    table_path = "content/bundles/core/SoundTable.asset.json"
    table = read_json(table_path)
    data = [row for row in table["fields"]["soundData"] if row["clipName"] not in [k for k, _ in SOUNDS]]
    data += [{"clipName": key, "clipPath": tone["name"] + ".wav"} for key, tone in SOUNDS]
    table["fields"]["soundData"] = data
    write_json(table_path, table)
    manifest_path = "content/bundles/core/manifest.json"
    manifest = read_json(manifest_path)
    for _, tone in SOUNDS:
        manifest["assets"][pic_guid("core", tone["name"])] = tone["name"] + ".wav"
    write_json(manifest_path, manifest)


def main():
    os.makedirs(FOLDER, exist_ok=True)
    assets = {}
    entries = {}
    pictures = []
    clips = []
    for name, lists, w, h, clip, colour, why in ITEMS:
        tguid, document = object_template(name, lists, w, h, colour)
        write_json(os.path.join(FOLDER, template_path(name)), document)
        assets[tguid] = template_path(name)
        assets[pic_guid(BUNDLE, name)] = name + ".png"
        entries[name] = {"path": template_path(name), "guid": tguid}
        pictures.append(drawn(name, w, h, colour, lists))
        if clip:
            clips.append({"name": name, "bundle": BUNDLE, "file": clip, "why": why})
    # The objects of their own classes (doors, the drawing board), which rooms also place.
    for name, (lists, make) in catalogue_objects.OBJECTS.items():
        tguid = catalogue_objects.template_guid(name)
        write_json(os.path.join(FOLDER, template_path(name)), make())
        assets[tguid] = template_path(name)
        entries[name] = {"path": template_path(name), "guid": tguid}
    for name, controller in catalogue_objects.CONTROLLERS.items():
        path = catalogue_objects.controller_path(name)
        write_json(os.path.join(FOLDER, path), controller)
        assets[guid("controller/" + name)] = path
    for picture in catalogue_objects.pictures():
        pictures.append(picture)
        assets[pic_guid(BUNDLE, picture["name"])] = picture["name"] + ".png"
    clips.extend(catalogue_objects.CLIPARTS)
    # The warm light of a lamp that is on.
    pictures.append({"name": "lamp_glow", "bundle": BUNDLE, "size": 256, "shape": "circle", "fill": "FFE38AA0",
                     "soft": 120})
    assets[pic_guid(BUNDLE, "lamp_glow")] = "lamp_glow.png"

    paper_lists, paper_templates = papers()
    main_entry = {"IslandName": "None", "TownNames": "RoomCraft"}
    main_entry.update(paper_templates)
    main_entry.update(paper_lists)
    for field in LIST_FIELDS:
        main_entry[field] = []
    listed = [(name, lists) for name, lists, *_ in ITEMS] + [
        (name, lists) for name, (lists, _) in catalogue_objects.OBJECTS.items()]
    for name, lists in listed:
        for key in lists:
            main_entry[key + "Containers"].append(entries[name])
    main_entry["allItemContainers"] = [entries[n] for n, _ in listed]
    data = [("Catalogue/Everything.asset.json", "Everything", main_entry)]
    for island, things in ROOMS:
        data.append(("Catalogue/%s.asset.json" % island, island,
                     {"IslandName": island, "TownNames": "RoomCraft", "allItemContainers": [entries[n] for n in things]}))
    data_guids = []
    for path, title, fields in data:
        g = guid("data/" + title)
        data_guids.append(g)
        assets[g] = path
        write_json(os.path.join(FOLDER, path), {"type": "SceneCreatorPaletteData", "name": title, "fields": fields})

    sub_button_guid = guid("ui/SubCategoryButton")
    theme_button_guid = guid("ui/ThemeButton")
    assets[sub_button_guid] = "Catalogue/SubCategoryButton.template.json"
    assets[theme_button_guid] = "Catalogue/ThemeButton.template.json"
    write_json(os.path.join(FOLDER, "Catalogue/SubCategoryButton.template.json"), sub_button_template())
    write_json(os.path.join(FOLDER, "Catalogue/ThemeButton.template.json"), theme_button_template())
    # The entry cards of the made-objects lists keep the GUIDs the palette knows them by.
    for name, tguid, kind in (("HatCreatorCard", "8a4f2c6e1d9b4a7c8e3f5b0d2a6c9e14", "Hat"),
                              ("WallpaperCreatorCard", "c3e8a1f04b6d4e9a9f2b7c5d1e0a3f68", "Wallpaper")):
        assets[tguid] = "Catalogue/%s.template.json" % name
        write_json(os.path.join(FOLDER, "Catalogue/%s.template.json" % name), entry_card(name, tguid, kind))

    categories = []
    for category, (subs, icons) in SUBS.items():
        categories.append({"name": category, "lastLoadedSubcategory": subs[0],
                           "subCategory": [{"name": s, "categoryIcon": icon_of(icons[s])} for s in subs]})
    # The test room names no world, so its theme is found under "None"; apartments under their own name.
    themes = [{"name": t, "categoryIcon": pic_guid("palettes", "icon_theme"), "paletteData": [data_guids[1]]}
              for t in ("Apartment", "None")]
    category_guid = guid("data/CreatorCategory")
    assets[category_guid] = "Catalogue/CreatorCategory.asset.json"
    write_json(os.path.join(FOLDER, "Catalogue/CreatorCategory.asset.json"),
               {"type": "CreatorCategory", "name": "CreatorCategory",
                "fields": {"templateObject": sub_button_guid, "themeTemplate": theme_button_guid,
                           "selectedCategoryIconColor": "FFFFFFFF", "defaultCategoryIconColor": "FFFFFFD0",
                           "selectedCategoryColor": "FFFFFFFF", "defaultCategoryColor": "FFFFFFB0",
                           "selectedSubCategoryColor": "FFFFFFFF", "defaultSubCategoryColor": "FFFFFFB0",
                           "Categories": categories, "themes": themes}})
    write_manifest(FOLDER, BUNDLE, assets)

    # The palette's own templates and pictures.
    palette_assets = {"5b0c7e2a4d6f48a19c3e5f7a9b1d3c04": "Palettes/SceneCreatorPalette.template.json",
                      "5b0c7e2a4d6f48a19c3e5f7a9b1d3c05": "Palettes/TutorialCreatorPalette.template.json",
                      pic_guid("palettes", "BuildCard"): "Palettes/BuildCard.template.json"}
    write_json(os.path.join(PALETTES, "Palettes/SceneCreatorPalette.template.json"),
               palette("SceneCreatorPalette", data_guids, category_guid))
    write_json(os.path.join(PALETTES, "Palettes/TutorialCreatorPalette.template.json"),
               palette("TutorialCreatorPalette", data_guids, category_guid))
    write_json(os.path.join(PALETTES, "Palettes/BuildCard.template.json"), card_template())
    for p in UI_PICTURES:
        palette_assets[pic_guid("palettes", p["name"])] = p["name"] + ".png"
    manifest = read_json(os.path.join(PALETTES, "manifest.json"))
    manifest["assets"].update(palette_assets)
    write_json(os.path.join(PALETTES, "manifest.json"), manifest)

    # Pictures: the recipe and the clip-art list keep every other line as it is; ours are one a line.
    ui_marks = ['"name": "%s", "bundle": "palettes"' % p["name"] for p in UI_PICTURES]
    write_pictures(pictures + UI_PICTURES, ['"bundle": "%s"' % BUNDLE] + ui_marks)
    splice("tools/content/cliparts.json", ['"bundle": "%s"' % BUNDLE], clips, "]")

    add_sounds()
    bundles = read_json("content/bundles/bundles.json")
    if BUNDLE not in bundles["bundles"]:
        at = bundles["bundles"].index("testroomprops") + 1 if "testroomprops" in bundles["bundles"] else 0
        bundles["bundles"].insert(at, BUNDLE)
        write_json("content/bundles/bundles.json", bundles)
    print("%d room objects, %d with clip art; papers: %s" % (
        len(ITEMS), len(clips), ", ".join("%s %d" % (k, len(v)) for k, v in paper_lists.items())))


if __name__ == "__main__":
    main()
