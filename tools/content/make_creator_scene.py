#!/usr/bin/env python3
"""Writes the character creator's scene into the `creator` bundle: the grid of 50 slots, the display, the
button bar, the panel with its category column, item grid, colour strip and type list, and the cells'
templates; draws their pictures into content/generated.json and lists everything in the bundle's manifest.

The scene's canvas is a world-space canvas in world units (the camera shows 10 units of height), so the
mannequins, which are sprites, stand in the cells. Sprites are drawn under the UI, so a cell's picture is
a frame with a clear middle where its mannequin stands.

Run from the repository root; running it again changes nothing. It reads the catalogues of the
`creatorassets` bundle, when there is one, to fill the panel's list of character types.
"""
import json
import os

from contentkit import guids, list_bundle, read_json, write_json, write_manifest, write_pictures

BUNDLE = "creator"
BUNDLE_DIR = "content/bundles/" + BUNDLE
ASSETS_DIR = "content/bundles/creatorassets"

COCOA = "5B3A29FF"
CREAM = "F8E9CCFF"
CREAM_LIGHT = "FFF7E6FF"
SAND = "F3DFBDFF"
HONEY = "F2B544FF"
CORAL = "F07C5AFF"
GREEN = "7BC950FF"
ORANGE = "F2A33AFF"
BLUE = "3A8EE6FF"
LEAF = "7BC47FFF"
WHITE = "FFFFFFFF"
CLEAR = "00000000"

# The types the type list offers, in order.
TYPE_ORDER = ["Adult", "Toddler", "NewBorn", "Old", "AnimalAdult", "AnimalToddler", "AnimalNewBorn", "Pet"]


guid = guids(BUNDLE)


def core(name):
    """GUIDs of the core bundle's button and icon pictures."""
    return {
        "button_round": "396470aa87ea79e24b3b6a7071f3d525",
        "icon_back": "0b1b5a8688049c7e646035cc6d634dde",
        "icon_check": "e09a30541b277cda43262e36fb94183c",
    }[name]


# --- pictures -----------------------------------------------------------------------------------------

def pictures():
    p = []

    def add(name, size, **shape):
        p.append({"name": name, "bundle": BUNDLE, "size": size, **shape})

    # A slot: a soft card frame with a clear middle, where the saved character stands.
    add("cc_slot_frame", [256, 272], shape="roundrect", fill=CREAM_LIGHT, outline="C98A5AFF", outlineWidth=10,
        radius=48, layers=[{"shape": "roundrect", "cut": True, "width": 212, "height": 228, "radius": 34}])
    # The empty slot's plus: a green button with a white cross.
    add("cc_slot_plus", 160, shape="circle", fill=GREEN, outline="4E9A2EFF", outlineWidth=8, layers=[
        {"shape": "roundrect", "fill": WHITE, "width": 84, "height": 24, "radius": 12},
        {"shape": "roundrect", "fill": WHITE, "width": 24, "height": 84, "radius": 12}])
    add("cc_panel", [512, 512], shape="roundrect", fill=CREAM, outline="C98A5AFF", outlineWidth=10, radius=56)
    add("cc_column", [128, 512], shape="roundrect", fill=SAND, radius=40)
    add("cc_cell", 128, shape="roundrect", fill=WHITE, outline="E6CFA8FF", outlineWidth=5, radius=30)
    add("cc_category", 128, shape="roundrect", fill=WHITE, outline="E6CFA8FF", outlineWidth=5, radius=32)
    add("cc_category_on", 128, shape="roundrect", fill=WHITE, outline=HONEY, outlineWidth=10, radius=32)
    add("cc_colour_on", 128, shape="ring", fill=HONEY, thickness=14)
    add("cc_colour_strip", [96, 512], shape="roundrect", fill=CREAM_LIGHT, outline="C98A5AFF", outlineWidth=6,
        radius=40)
    add("cc_transparent", 8, shape="rect", fill=CLEAR)
    # "Nothing": a soft red ring with a bar across.
    add("cc_empty_item", 128, shape="ring", fill="E8604CFF", thickness=14, layers=[
        {"shape": "roundrect", "fill": "E8604CFF", "width": 100, "height": 14, "radius": 7, "rotation": 45}])
    add("cc_new_badge", 96, shape="star", fill=CORAL, outline="B8553BFF", outlineWidth=5, points=5,
        innerRatio=0.55)
    # The type list's button: two friends, a big and a small one.
    add("cc_icon_types", 128, shape="rect", fill=CLEAR, layers=[
        {"shape": "circle", "fill": WHITE, "x": 46, "y": 44, "size": 44},
        {"shape": "roundrect", "fill": WHITE, "x": 46, "y": 96, "width": 56, "height": 44, "radius": 20},
        {"shape": "circle", "fill": WHITE, "x": 92, "y": 62, "size": 32},
        {"shape": "roundrect", "fill": WHITE, "x": 92, "y": 100, "width": 40, "height": 34, "radius": 15}])
    # Random look: a die.
    add("cc_icon_random", 128, shape="rect", fill=CLEAR, layers=[
        {"shape": "roundrect", "fill": WHITE, "width": 92, "height": 92, "radius": 20},
        {"shape": "circle", "fill": BLUE, "x": 44, "y": 44, "size": 18},
        {"shape": "circle", "fill": BLUE, "x": 64, "y": 64, "size": 18},
        {"shape": "circle", "fill": BLUE, "x": 84, "y": 84, "size": 18}])
    # Start again: a round arrow.
    add("cc_icon_reset", 128, shape="rect", fill=CLEAR, layers=[
        {"shape": "ring", "fill": WHITE, "size": 88, "thickness": 14},
        {"shape": "rect", "fill": CLEAR, "cut": True, "x": 96, "y": 40, "width": 40, "height": 40},
        {"shape": "triangle", "fill": WHITE, "x": 96, "y": 52, "width": 36, "height": 30, "rotation": 180}])
    add("cc_shadow", [256, 64], shape="ellipse", fill="5B3A2940", soft=20)
    return p


SPRITES = {}


def used(name):
    """A picture's GUID, noted for the manifest."""
    if name not in SPRITES:
        SPRITES[name] = guid(name + ".png")
    return SPRITES[name]


# --- scene helpers -----------------------------------------------------------------------------------

NEXT_ID = [1000]


def new_id():
    NEXT_ID[0] += 1
    return NEXT_ID[0]


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full(pad=0.0):
    return rect((0, 0), (-2 * pad, -2 * pad), (0, 0), (1, 1))


def image(sprite_name=None, color="#FFFFFFFF", raycast=True, preserve=False, guid_value=None):
    fields = {"color": color}
    if sprite_name:
        fields["sprite"] = used(sprite_name)
    if guid_value:
        fields["sprite"] = guid_value
    if not raycast:
        fields["raycastTarget"] = False
    if preserve:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def button(*bindings):
    return {"type": "Button", "fields": {"onClickTargets": [
        dict({"target": {"ref": t}, "operation": op}, **({"argument": a} if a is not None else {}))
        for t, op, a in bindings]}}


def node(name, components, children=None, obj_id=None, active=True, position=None):
    o = {"name": name, "layer": "UI", "components": components}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    if position is not None:
        o["position"] = list(position)
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def round_button(name, pos, size, color, icon_guid, bindings, anchor=(0.5, 0.5), obj_id=None):
    return node(name, [rect(pos, (size, size), anchor), image(None, "#" + color, guid_value=core("button_round")),
                       button(*bindings)],
                [node("Icon", [rect((0, 0.04), (0, 0), (0.22, 0.22), (0.78, 0.78)),
                               image(None, "#FFFFFFFF", False, True, guid_value=icon_guid)])], obj_id=obj_id)


def grid(cell, spacing, padding, columns):
    return {"type": "GridLayoutGroup", "enabled": False, "fields": {
        "padding": list(padding), "cellSize": list(cell), "spacing": list(spacing),
        "constraint": "FixedColumnCount", "constraintCount": columns}}


def recyclable(view_id, content_id, prototype_id, direction="Vertical"):
    return {"type": "RecyclableList", "fields": {
        "content": {"ref": content_id}, "prototypeCell": {"ref": prototype_id}, "direction": direction,
        "horizontal": direction == "Horizontal", "vertical": direction == "Vertical",
        "movementType": "Clamped", "inertia": True}}


# --- the cells ----------------------------------------------------------------------------------------

SYSTEM, PANEL, CATEGORIES = 1, 2, 3


def slot_cell(cell_id):
    plus = new_id()
    return node("SlotCell", [rect((0, 0), SLOT_CELL), image("cc_slot_frame"),
                             {"type": "CharacterSlotCell", "fields": {"iconImage": {"ref": plus}}},
                             button((cell_id, "OnButtonClick", None))], [
        node("Shadow", [rect((0, 0.42), (2.4, 0.55), (0.5, 0)), image("cc_shadow", raycast=False)]),
        node("Plus", [rect((0, 0), (1.4, 1.4)), image("cc_slot_plus", raycast=False)], obj_id=plus),
    ], obj_id=cell_id, active=False)


def item_cell(cell_id, colour=False):
    """An item (or colour) cell: the grown body with its background and the record's picture layers."""
    body, bg = new_id(), new_id()
    layers = []
    layer_ids = []
    for i in range(1 if colour else 7):
        lid = new_id()
        layer_ids.append(lid)
        pad = 0.14 if colour else 0.22
        # The first layer is a plain quad a colour record tints; the others are clear until a record draws.
        layer_sprite = None if (colour or i == 0) else "cc_transparent"
        layers.append(node("Layer%d" % i, [full(pad), image(layer_sprite, "#FFFFFFFF", False, True)], obj_id=lid))
    fields = {"bgImage": {"ref": bg}, "displayImages": [{"ref": i} for i in layer_ids],
              "isColorCell": colour, "rectTransform": {"ref": body}}
    bg_sprite = "cc_transparent" if colour else "cc_cell"
    return node("ColourCell" if colour else "ItemCell",
                [rect((0, 0), (1.0, 1.0) if colour else (2.25, 2.25)), {"type": "CCItemCell", "fields": fields}], [
                    node("Body", [full(), image(None, "#FFFFFF00"), button((cell_id, "OnButtonClick", None))], [
                        node("Background", [full(), image(bg_sprite, raycast=False)], obj_id=bg),
                        *layers], obj_id=body),
                ], obj_id=cell_id, active=False)


def type_cell(cell_id):
    bg, icon, badge = new_id(), new_id(), new_id()
    return node("TypeCell", [rect((0, 0), (3.5, 3.5)),
                             {"type": "CharacterTypeItemCell", "fields": {
                                 "bgImage": {"ref": bg}, "icon": {"ref": icon}, "newTag": {"ref": badge}}}], [
        node("Background", [full(), image("cc_cell"), button((cell_id, "OnButtonClick", None))], [
            node("Icon", [full(0.3), image(None, raycast=False, preserve=True)], obj_id=icon),
            node("New", [rect((-0.45, -0.45), (1.0, 1.0), (1, 1)), image("cc_new_badge", raycast=False)],
                 obj_id=badge),
        ], obj_id=bg),
    ], obj_id=cell_id, active=False)


def category_cell(cell_id):
    icon = new_id()
    return node("CategoryCell", [rect((0, 0), (1.3, 1.3), (1, 1), None, (1, 1)), image("cc_category"),
                                 {"type": "CCCategoryCell", "fields": {"bgImage": {"ref": cell_id},
                                                                       "rectTransform": {"ref": cell_id},
                                                                       "icon": {"ref": icon}}},
                                 button((cell_id, "OnButtonClick", None))], [
        node("Icon", [full(0.16), image(None, raycast=False, preserve=True)], obj_id=icon),
    ], obj_id=cell_id, active=False)


# --- the scene ------------------------------------------------------------------------------------------

VIEW_W, VIEW_H = 17.7778, 10.0
# A slot, and where in it (from its top-left corner) its character stands.
SLOT_CELL = (3.1, 3.6)
SLOT_STAND = (1.55, -3.3, -2)
PANEL_W = 9.0


def catalogue_guids():
    """The creatorassets catalogues, in the type list's order; none before that bundle exists."""
    manifest = os.path.join(ASSETS_DIR, "manifest.json")
    if not os.path.exists(manifest):
        return []
    assets = read_json(manifest)["assets"]
    found = {}
    for g, path in assets.items():
        if not path.endswith(".asset.json"):
            continue
        data = read_json(os.path.join(ASSETS_DIR, path))
        if data.get("type") != "CharacterAssetManager":
            continue
        found.setdefault(data.get("fields", data).get("characterType", "None"), g)
    return [found[t] for t in TYPE_ORDER if t in found]


def scene():
    grid_view, grid_content, slot_proto = 10, 11, 12
    panel_root, bar = 20, 21
    items_view, items_content, item_proto, type_proto = 30, 31, 32, 33
    colours_panel, colours_view, colours_content, colour_proto = 40, 41, 42, 43
    column_view, column_content, category_proto, toggle = 50, 51, 52, 53
    display, slot_cache, mannequin_cache, camera, canvas = 60, 61, 62, 63, 64

    slots = node("SlotGrid", [full(), image(None, "#FFFFFF01"), {"type": "RectMask2D"},
                              recyclable(grid_view, grid_content, slot_proto)], [
        node("Content", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                         grid(SLOT_CELL, (0.25, 0.3), (0.5, 0.5, 1.7, 0.6), 5)], obj_id=grid_content),
        slot_cell(slot_proto),
    ], obj_id=grid_view)

    colour_strip = node("ColourPanel", [rect((-7.86, 0), (1.14, 8.6), (1, 0.5), None, (1, 0.5)),
                                        image("cc_colour_strip")], [
        node("Colours", [full(0.07), image(None, "#FFFFFF01"), {"type": "RectMask2D"},
                         recyclable(colours_view, colours_content, colour_proto)], [
            node("Content", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                             grid((0.9, 0.9), (0.1, 0.12), (0.05, 0.05, 0.15, 0.15), 1)], obj_id=colours_content),
            item_cell(colour_proto, colour=True),
        ], obj_id=colours_view),
    ], obj_id=colours_panel)

    column = node("Categories", [rect((-8.95, -0.1), (1.4, 9.4), (1, 0.5), None, (0, 0.5)), image("cc_column"),
                                 {"type": "RectMask2D"},
                                 {"type": "ScrollRect", "fields": {"content": {"ref": column_content},
                                                                   "horizontal": False, "vertical": True,
                                                                   "movementType": "Clamped"}}], [
        node("Content", [rect((0, 0), (0, 9.4), (0, 1), (1, 1), (0.5, 1)),
                         grid((1.3, 1.3), (0, 0.16), (0.05, 0.05, 0.12, 0.2), 1)], [
            node("TypeButton", [rect((0, -0.12), (1.3, 1.3), (1, 1), None, (1, 1)), image("cc_category"),
                                button((CATEGORIES, "OnToggleTypeButton", None),
                                       (PANEL, "OnCharacterTypeCategorySelected", None))], [
                node("Icon", [full(0.16), image("cc_icon_types", "#A98BD6FF", False, True)])], obj_id=toggle),
        ], obj_id=column_content),
        category_cell(category_proto),
    ], obj_id=column_view)

    items = node("Items", [rect((-0.1, -0.1), (7.4, 9.4), (1, 0.5), None, (1, 0.5)), image(None, "#FFFFFF01"),
                           {"type": "RectMask2D"}, recyclable(items_view, items_content, item_proto)], [
        node("Content", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                         grid((2.25, 2.25), (0.25, 0.25), (0.0, 0.0, 0.15, 0.3), 3)], obj_id=items_content),
        item_cell(item_proto),
        type_cell(type_proto),
    ], obj_id=items_view)

    panel_fields = {
        "characterAssetManagerList": catalogue_guids(),
        "itemScrollRect": {"ref": items_view}, "colorScrollRect": {"ref": colours_view},
        "categoryDataSource": {"ref": CATEGORIES}, "colorPanel": {"ref": colours_panel},
        "characterTypeItemPrefab": {"ref": type_proto}, "selectedCharacter": {"ref": display},
        "transparentSprite": used("cc_transparent"), "emptyItemSprite": used("cc_empty_item"),
        "selectColorSprite": used("cc_colour_on"),
        "selectCategoryColor": "#FFE9B0FF", "unselectCategoryColor": "#FFFFFFFF",
        "selectCategorySprite": used("cc_category_on"), "unselectCategorySprite": used("cc_category"),
        "selectItemColor": "#FFD98AFF", "unselectItemColor": "#FFFFFFFF",
    }
    panel = node("CreatorPanel", [rect((PANEL_W, 0), (PANEL_W, 0), (1, 0), (1, 1), (1, 0.5)),
                                  {"type": "CharacterCreator", "fields": panel_fields},
                                  {"type": "RecyclableCCCategoryDataSource", "fields": {
                                      "categoryScrollRect": {"ref": column_view},
                                      "categoryTemplate": {"ref": category_proto},
                                      "ccToggleTypeTransform": {"ref": toggle}, "toggleTypeButton": {"ref": toggle}}}],
                 [colour_strip,
                  node("Card", [rect((0, 0), (0, -0.3), (0, 0), (1, 1)), image("cc_panel")]),
                  column, items], obj_id=PANEL)
    # The panel component and its category column live on one object.
    panel["id"] = PANEL

    bar_buttons = [
        round_button("LeaveButton", (-3.3, 0.9), 1.5, ORANGE, core("icon_back"), [(PANEL, "UIScreenCallBack", None)]),
        round_button("ResetButton", (-1.1, 0.9), 1.5, CORAL, used("cc_icon_reset"), [(PANEL, "OnReset", None)]),
        round_button("RandomButton", (1.1, 0.9), 1.5, BLUE, used("cc_icon_random"),
                     [(PANEL, "ApplyRandomAssets", None)]),
        round_button("SaveButton", (3.3, 0.9), 1.7, GREEN, core("icon_check"), [(PANEL, "GreenButtonClicked", None)]),
    ]
    buttons = node("ButtonBar", [rect((-PANEL_W / 2, -5), (8.4, 1.8), (0.5, 0), None, (0.5, 0))], bar_buttons,
                   obj_id=bar)

    canvas_node = node("Canvas", [rect((0, 0), (VIEW_W, VIEW_H)), {"type": "Canvas", "fields": {
        "renderMode": "WorldSpace", "worldCamera": {"ref": camera}}}], [
        slots,
        node("Display", [rect((-PANEL_W / 2 - 0.1, -5.1), (0.1, 0.1))], obj_id=display),
        panel, buttons,
    ], obj_id=canvas)
    canvas_node["position"] = [0, 0, 0]

    system_fields = {
        "SceneName": "CharacterCreator",
        "canvasTransform": {"ref": canvas}, "creatorPanel": {"ref": PANEL}, "buttonsPanel": {"ref": bar},
        "slotPlusSprite": used("cc_slot_plus"), "characterCreator": {"ref": PANEL},
        "characterScrollRect": {"ref": grid_view}, "characterSlotCache": {"ref": slot_cache},
        "mannequinCache": {"ref": mannequin_cache},
        "characterSlotPos": list(SLOT_STAND),
    }
    root = {"id": SYSTEM, "name": "CharacterCreator", "components": [
        {"type": "CharacterCreatorInteractiveSystem", "fields": system_fields}], "children": [
        {"id": camera, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": "#BFE6F8FF"}}]},
        canvas_node,
        # Mannequins no shown cell holds, and those a type switch set aside: out of sight.
        {"id": slot_cache, "name": "SlotCache", "active": False, "components": []},
        {"id": mannequin_cache, "name": "MannequinCache", "active": False, "components": []},
    ]}
    # The category column's data source is the panel's second component: its id is the panel's.
    return {"name": "CharacterCreator", "objects": [root]}, CATEGORIES


def fix_category_refs(doc):
    """The column's data source sits on the panel object; refs to it name the panel."""
    text = json.dumps(doc)
    text = text.replace('{"ref": %d}' % CATEGORIES, '{"ref": %d}' % PANEL)
    return json.loads(text)


def main():
    doc, _ = scene()
    doc = fix_category_refs(doc)
    scene_file = "CharacterCreator.scene.json"
    write_json(os.path.join(BUNDLE_DIR, scene_file), doc, indent=1)

    assets = {guid(scene_file): scene_file}
    for name, g in sorted(SPRITES.items()):
        assets[g] = name + ".png"
    for pic in pictures():
        assets[guid(pic["name"] + ".png")] = pic["name"] + ".png"
    write_manifest(BUNDLE_DIR, BUNDLE, assets, scenes=True)
    write_pictures(pictures(), ['"bundle": "%s"' % BUNDLE])
    list_bundle(BUNDLE)
    print(guid(scene_file), scene_file)


if __name__ == "__main__":
    main()
