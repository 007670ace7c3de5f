"""Catalogue room objects any room script can place: a cupboard with a door and a drawer, an oven, a bag, a
drawing board with its chalks, and the floor switches of a room with two floors.

make_catalogue.py writes the objects' templates, animator controllers and pictures into the catalogue
bundle (so they are in the build palette, as what they are); a room script places them with `item` in its
first furnishing and builds its floor switches into its scene with `floor_switch`. Nothing here writes a
file.
"""
from contentkit import L as _L, guid as contentkit_guid, guids, picture, sprites

BUNDLE = "catalogue"
SCALE = 2.0  # pictures are drawn at 128 pixels a unit
PX = 128
COCOA = "5B3A29FF"
WOOD, WOOD_DARK, CREAM = "C98A5AFF", "8E5A3AFF", "FFF7E6FF"


guid = pic_guid = guids(BUNDLE)


def template_path(name):
    return "Catalogue/Objects/%s.template.json" % name


def template_guid(name):
    return guid("template/" + name)


def controller_path(name):
    return "Catalogue/Objects/%s.controller.json" % name


def item(name, position):
    """A first-furnishing entry of a room file for one of these objects."""
    return {"name": name, "guid": template_guid(name), "pos": list(position)}


# --- pictures ------------------------------------------------------------------------------------------

def _px(units):
    return max(16, int(round(units * PX)))


def _picture(name, w, h, layers, shape="rect", fill="00000000", **extra):
    return picture(name, BUNDLE, [_px(w), _px(h)], layers or (), shape, fill, **extra)


CUPBOARD_W, CUPBOARD_H = 2.4, 2.6
OVEN_W, OVEN_H = 1.9, 1.9
BOARD_W, BOARD_H = 3.4, 2.4
SURFACE_W, SURFACE_H = 3.0, 2.0


def pictures():
    w, h = _px(CUPBOARD_W), _px(CUPBOARD_H)
    door_w, door_h = _px(2.1), _px(1.5)
    ow, oh = _px(OVEN_W), _px(OVEN_H)
    return [
        # The cupboard's body: its inside shows where the door and the drawer are open.
        _picture("cupboard_body", CUPBOARD_W, CUPBOARD_H, [
            _L("roundrect", w // 2, h // 2, [w - 6, h - 6], WOOD, radius=16, outline=COCOA, outlineWidth=5),
            _L("roundrect", w // 2, int(h * 0.36), [w - 30, int(h * 0.56)], WOOD_DARK, radius=10),
            _L("roundrect", w // 2, int(h * 0.82), [w - 30, int(h * 0.26)], WOOD_DARK, radius=10),
            _L("rect", w // 2, int(h * 0.66), [w - 24, 12], "A8683FFF")]),
        _picture("cupboard_door", 2.1, 1.5, [
            _L("roundrect", door_w // 2, door_h // 2, [door_w - 6, door_h - 6], "F3DFBDFF", radius=14,
               outline=COCOA, outlineWidth=5),
            _L("roundrect", door_w // 2, door_h // 2, [door_w - 46, door_h - 46], "E2C79EFF", radius=10),
            _L("circle", door_w - 26, door_h // 2, 22, "F2B544FF", outline=COCOA, outlineWidth=3)]),
        _picture("cupboard_drawer", 2.1, 0.6, [
            _L("roundrect", door_w // 2, _px(0.3), [door_w - 6, _px(0.6) - 6], "F3DFBDFF", radius=12,
               outline=COCOA, outlineWidth=5),
            _L("roundrect", door_w // 2, _px(0.3), [70, 16], "F2B544FF", radius=8, outline=COCOA, outlineWidth=3)]),
        # The oven: a cream body with two rings on top and a dark window the door covers.
        _picture("oven_body", OVEN_W, OVEN_H, [
            _L("roundrect", ow // 2, oh // 2, [ow - 6, oh - 6], CREAM, radius=16, outline=COCOA, outlineWidth=5),
            _L("ring", ow // 3, 26, 34, COCOA, thickness=6), _L("ring", ow * 2 // 3, 26, 34, COCOA, thickness=6),
            _L("roundrect", ow // 2, int(oh * 0.6), [ow - 40, int(oh * 0.62)], "6B6B80FF", radius=12)]),
        _picture("oven_door", 1.7, 1.1, [
            _L("roundrect", _px(0.85), _px(0.55), [_px(1.7) - 6, _px(1.1) - 6], "E8604CFF", radius=14,
               outline=COCOA, outlineWidth=5),
            _L("roundrect", _px(0.85), _px(0.6), [_px(1.1), _px(0.6)], "FFE9B8A0", radius=10),
            _L("roundrect", _px(0.85), 18, [_px(1.0), 14], "F2B544FF", radius=7, outline=COCOA, outlineWidth=3)]),
        _picture("oven_door_open", 1.7, 0.35, [
            _L("roundrect", _px(0.85), _px(0.175), [_px(1.7) - 6, _px(0.35) - 6], "E8604CFF", radius=10,
               outline=COCOA, outlineWidth=5)]),
        # The bag: closed, and open with its mouth showing.
        _picture("bag_closed", 1.1, 1.2, [
            _L("roundrect", _px(0.55), _px(0.68), [_px(1.0), _px(0.95)], "D39A66FF", radius=18, outline=COCOA,
               outlineWidth=5),
            _L("ring", _px(0.55), _px(0.18), 50, COCOA, thickness=7)]),
        _picture("bag_open", 1.1, 1.2, [
            _L("roundrect", _px(0.55), _px(0.68), [_px(1.0), _px(0.95)], "D39A66FF", radius=18, outline=COCOA,
               outlineWidth=5),
            _L("ellipse", _px(0.55), _px(0.24), [_px(0.9), 34], "8E5A3AFF", outline=COCOA, outlineWidth=4)]),
        _picture("bag_bread", 0.7, 0.45, [
            _L("roundrect", _px(0.35), _px(0.225), [_px(0.7) - 6, _px(0.45) - 6], "D39A66FF", radius=22,
               outline=COCOA, outlineWidth=4)]),
        # The drawing board: a wooden frame round a dark green board.
        _picture("board_frame", BOARD_W, BOARD_H, [
            _L("roundrect", _px(BOARD_W) // 2, _px(BOARD_H) // 2, [_px(BOARD_W) - 6, _px(BOARD_H) - 6], WOOD,
               radius=20, outline=COCOA, outlineWidth=5),
            _L("roundrect", _px(BOARD_W) // 2, _px(BOARD_H) - 12, [_px(2.2), 16], WOOD_DARK, radius=8)]),
        _picture("board_surface", SURFACE_W, SURFACE_H, [], shape="roundrect", fill="3F6B55FF", radius=10),
        _picture("chalk_white", 0.6, 0.22, [], shape="roundrect", fill="FFFDF6FF", radius=10, outline="C9C2B0FF",
                 outlineWidth=4),
        _picture("crayon_red", 0.7, 0.22, [
            _L("roundrect", _px(0.4), _px(0.11), [_px(0.55), _px(0.22) - 4], "E8604CFF", radius=8, outline=COCOA,
               outlineWidth=3),
            _L("triangle", 12, _px(0.11), [22, _px(0.22) - 8], "E8604CFF", rotation=-90)]),
        _picture("sponge", 0.7, 0.4, [], shape="roundrect", fill="F2B544FF", radius=14, outline=COCOA,
                 outlineWidth=4),
        # The floor switch: a round button with an arrow up or down.
        _picture("floor_switch_up", 0.8, 0.8, [
            _L("triangle", _px(0.4), _px(0.38), [48, 40], "FFFFFFFF")], shape="circle", fill="3A8EE6FF",
            outline=COCOA, outlineWidth=5),
        _picture("floor_switch_down", 0.8, 0.8, [
            _L("triangle", _px(0.4), _px(0.42), [48, 40], "FFFFFFFF", rotation=180)], shape="circle",
            fill="3A8EE6FF", outline=COCOA, outlineWidth=5),
    ]


CLIPARTS = [
    {"name": "bag_closed", "bundle": BUNDLE, "file": "containers/paperbag1_juliane_krug.png",
     "why": "a brown paper shopping bag"},
    {"name": "crayon_red", "bundle": BUNDLE, "file": "education/crayon.png", "align": "centre", "fit": "contain",
     "why": "a crayon"},
]


# --- templates -----------------------------------------------------------------------------------------

def _box(size, offset=None, enabled=True):
    c = {"type": "BoxCollider2D", "fields": {"size": [round(v, 4) for v in size]}}
    if offset:
        c["fields"]["offset"] = [round(v, 4) for v in offset]
    if not enabled:
        c["enabled"] = False
    return c


_scaled_sprite = sprites(pic_guid, density=SCALE)


def _sprite(name, order=2, position=(0, 0, 0), scale=(1, 1), label="Sprite", obj_id=None, active=True):
    return _scaled_sprite(name, order, [round(v, 4) for v in position], scale, label, obj_id, active)


def _shadow(w, h):
    return {"name": "Shadow", "position": [0, round(-h / 2 + 0.02, 4), 0.01], "scale": [SCALE * w * 0.9, SCALE * 0.6, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": contentkit_guid("testroomprops", "shadow"),
                                       "sortingOrder": -1}}]}


def _root(name, kind, size, fields, children, extra=None):
    f = {"prefabGuid": template_guid(name), "path": template_path(name)}
    f.update(fields)
    components = [_box(size)] + (extra or []) + [{"type": kind, "fields": f}]
    return {"root": {"name": name, "components": components, "children": children}}


def _swing(panel, closed_x, open_x, open_scale):
    """A two-state controller: "anim0" shows the panel closed, "anim1" pushed aside and narrowed."""
    def clip(x0, x1, s0, s1):
        return {"duration": 0.3, "loop": False, "curves": [
            {"path": panel, "property": "localPosition.x", "interpolation": "smooth", "keys": [[0, x0], [0.3, x1]]},
            {"path": panel, "property": "localScale.x", "interpolation": "smooth", "keys": [[0, s0], [0.3, s1]]}]}
    return {"parameters": [], "clips": {"Close": clip(open_x, closed_x, SCALE * open_scale, SCALE),
                                        "Open": clip(closed_x, open_x, SCALE, SCALE * open_scale)},
            "layers": [{"name": "Base", "defaultState": "anim0",
                        "states": [{"name": "anim0", "clip": "Close"}, {"name": "anim1", "clip": "Open"}]}]}


def _slide(panel, closed_y, open_y):
    def clip(y0, y1):
        return {"duration": 0.25, "loop": False, "curves": [
            {"path": panel, "property": "localPosition.y", "interpolation": "smooth", "keys": [[0, y0], [0.25, y1]]}]}
    return {"parameters": [], "clips": {"Close": clip(open_y, closed_y), "Open": clip(closed_y, open_y)},
            "layers": [{"name": "Base", "defaultState": "anim0",
                        "states": [{"name": "anim0", "clip": "Close"}, {"name": "anim1", "clip": "Open"}]}]}


CONTROLLERS = {
    "CupboardDoor": _swing("Panel", 0.0, -0.86, 0.18),
    "CupboardDrawer": _slide("Front", 0.0, -0.22),
}


def cupboard():
    """A kitchen cupboard: a shelf behind a door, a drawer under it. Closed, what lies behind either is out
    of reach, and what is let go over the closed door falls in front of it."""
    w, h = CUPBOARD_W, CUPBOARD_H
    shelf = {"id": 201, "name": "Shelf", "position": [0, 0.35, -0.2],
             "components": [_box((2.0, 1.5)), {"type": "IEShelf", "fields": {
                 "width": 2.0, "height": 1.5, "depth": 0.3, "baseLine": -0.75}}]}
    door = {"id": 202, "name": "Door", "position": [0, 0.35, -0.6],
            "components": [_box((2.1, 1.5)), {"type": "Animator", "fields": {"controller": guid("controller/CupboardDoor")}},
                           {"type": "IODoor", "fields": {
                               "category": "furniture", "slot": [{"ref": 201}], "openDoorTouchCollider": {"ref": 211},
                               "obstructCollider": {"ref": 212}, "closeDuration": 0.35, "openDuration": 0.3}}],
            "children": [_sprite("cupboard_door", 4, label="Panel"),
                         {"id": 211, "name": "OpenShape", "components": [_box((0.4, 1.5), (-0.86, 0), False)]},
                         {"id": 212, "name": "Guard", "components": [_box((2.0, 1.5), None, False)]}]}
    drawer_shelf = {"id": 203, "name": "DrawerInside", "position": [0, -0.85, -0.25],
                    "components": [_box((1.9, 0.5)), {"type": "IEShelf", "fields": {
                        "width": 1.9, "height": 0.5, "depth": 0.2, "baseLine": -0.2}}]}
    drawer = {"id": 204, "name": "Drawer", "position": [0, -0.85, -0.6],
              "components": [_box((2.1, 0.6)), {"type": "SortingGroup", "fields": {"sortingOrder": 3}},
                             {"type": "Animator", "fields": {"controller": guid("controller/CupboardDrawer")}},
                             {"type": "IODrawer", "fields": {
                                 "category": "furniture", "slot": [{"ref": 203}], "openDoorTouchCollider": {"ref": 221},
                                 "obstructCollider": {"ref": 222}, "closeDuration": 0.3, "openDuration": 0.25}}],
              "children": [_sprite("cupboard_drawer", 1, label="Front"),
                           {"id": 221, "name": "OpenShape", "components": [_box((2.1, 0.6), (0, -0.22), False)]},
                           {"id": 222, "name": "Guard", "components": [_box((1.9, 0.5), None, False)]}]}
    return _root("KitchenCupboard", "IOWrapper", (w, h), {"category": "furniture"},
                 [_shadow(w, h), _sprite("cupboard_body", 0), shelf, door, drawer_shelf, drawer])


def oven():
    """An oven on the floor: things stand on its top; its door drops open on a tap and lets things onto the
    rack inside, which can be touched only while it is open."""
    w, h = OVEN_W, OVEN_H
    top = {"id": 301, "name": "OvenTop", "position": [0, round(h / 2 - 0.15, 4), -0.1],
           "components": [_box((w, 0.3)), {"type": "IEGroundSurface", "fields": {"localZ": -0.1}}]}
    rack = {"id": 302, "name": "Rack", "position": [0, -0.05, -0.2],
            "components": [_box((1.5, 1.0)), {"type": "IEShelf", "fields": {
                "width": 1.5, "height": 1.0, "depth": 0.3, "baseLine": -0.5}}]}
    door = {"id": 303, "name": "OvenDoor", "position": [0, -0.05, -0.6],
            "components": [_box((1.7, 1.1)), {"type": "IOAnimatedDoor", "fields": {
                "category": "furniture", "isStatic": True, "states": [{"ref": 311}, {"ref": 312}],
                "Slots": [{"ref": 302}], "openDoorTouchCollider": {"ref": 313}, "closeDuration": 0.3,
                "openDuration": 0.2}}],
            "children": [{"id": 311, "name": "Shut", "children": [_sprite("oven_door", 4)]},
                         {"id": 312, "name": "Open", "active": False,
                          "children": [_sprite("oven_door_open", 4, (0, -0.62, 0))]},
                         {"id": 313, "name": "OpenShape", "components": [_box((1.7, 0.35), (0, -0.62), False)]}]}
    return _root("KitchenOven", "IOWrapper", (w, h), {"category": "furniture"},
                 [_shadow(w, h), _sprite("oven_body", 0), top, rack, door])


def bag():
    """A shopping bag with a loaf in it: a tap opens and closes it, and the loaf can be taken only while it
    is open."""
    loaf = {"id": 402, "name": "Loaf", "position": [0, 0.05, -0.05],
            "components": [_box((0.7, 0.45)), {"type": "IOSimple", "fields": {"category": "food"}}],
            "children": [_sprite("bag_bread", 3)]}
    inside = {"id": 401, "name": "Inside", "position": [0, 0.1, -0.02], "children": [loaf]}
    return _root("ShoppingBag", "IOBag", (1.1, 1.2), {
        "category": "interiorExtra", "states": [{"ref": 411}, {"ref": 412}], "Slots": [{"ref": 401}],
        "childObjects": [{"ref": 402}], "closeDuration": 0.1, "openDuration": 0.1},
        [_shadow(1.1, 1.2), {"id": 411, "name": "Shut", "children": [_sprite("bag_closed", 4)]},
         {"id": 412, "name": "Open", "active": False, "children": [_sprite("bag_open", 2)]}, inside])


def drawing_board():
    """A chalk board that hangs on the wall; a finger draws on it in the colour of the last chalk."""
    surface = {"id": 501, "name": "Surface", "position": [0, -0.05, -0.01], "scale": [SCALE, SCALE, 1],
               "components": [{"type": "SpriteRenderer", "fields": {"sprite": pic_guid("board_surface"),
                                                                    "sortingOrder": 1}},
                              {"type": "Paintable", "fields": {"newWallpaper": True}}]}
    return _root("DrawingBoard", "IODrawingBoard", (BOARD_W, BOARD_H), {
        "category": "toys", "isStatic": True, "isWallMount": True, "paintable": {"ref": 501},
        "startPencilColor": "FFFDF6FF",
        "mixedColors": ["E8604CFF", "F2B544FF", "7BC47FFF", "3A8EE6FF", "A98BD6FF"]},
        [_sprite("board_frame", 0), surface])


def chalk(name, picture, colour, size, eraser=False, w=0.6):
    return _root(name, "IOChalk", (w, 0.3), {
        "category": "toys", "color": colour, "brushScale": size, "paintOffset": [round(-w / 2, 4), 0],
        "isEraser": eraser}, [_sprite(picture, 3)])


# name -> (the catalogue lists it is offered under, its template)
OBJECTS = {
    "KitchenCupboard": (["cupboard"], cupboard),
    "KitchenOven": (["stove"], oven),
    "ShoppingBag": (["interiorExtra"], bag),
    "DrawingBoard": (["toy"], drawing_board),
    "WhiteChalk": (["toy"], lambda: chalk("WhiteChalk", "chalk_white", "FFFDF6FF", 0.03)),
    "RedCrayon": (["toy"], lambda: chalk("RedCrayon", "crayon_red", "E8604CFF", 0.04, w=0.7)),
    "Sponge": (["toy"], lambda: chalk("Sponge", "sponge", "FFFFFFFF", 0.09, eraser=True, w=0.7)),
}
WHAT = {"KitchenCupboard": "a cupboard with a door and a drawer", "KitchenOven": "an oven with a door",
        "ShoppingBag": "a shopping bag", "DrawingBoard": "a chalk board", "WhiteChalk": "a white chalk",
        "RedCrayon": "a red crayon", "Sponge": "a board sponge"}


def floor_switch(obj_id, name, position, floor_index, down):
    """A fixed switch on one floor of a room with several: a tap glides the view to floor `floor_index`, which
    lies below (`down`) or above."""
    picture = "floor_switch_down" if down else "floor_switch_up"
    return {"id": obj_id, "name": name, "position": list(position),
            "components": [_box((0.8, 0.8)), {"type": "IOFloorButton", "fields": {"floorIndex": floor_index}}],
            "children": [_sprite(picture, 6)]}
