#!/usr/bin/env python3
"""Writes the home screen (content/bundles/core/HomeScreen.scene.json) and the reset, building and
character-reset dialogs of the core bundle, with their pictures, animations and texts.

The rooms are reached through the town map the play button opens; room buttons an older home screen had
(RoomButton, PlayRoomButton, KitchenButton, MyRoomButton) are dropped. Run from the repository root, after
make_townart.py; running it again changes nothing.
"""
import functools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_service_screens as ui  # noqa: E402  (shares the screens' building blocks)
from contentkit import files_of, guids, manifest_assets, read_json, write_json, write_pictures  # noqa: E402

BUNDLE = "content/bundles/core"
SCENE = os.path.join(BUNDLE, "HomeScreen.scene.json")
LOCALIZATION = os.path.join(BUNDLE, "Localization.txt")

COCOA, WHITE, DIM = ui.COCOA, ui.WHITE, ui.DIM
GREEN, ORANGE, BLUE, RED = ui.GREEN, ui.ORANGE, ui.BLUE, ui.RED
LAVENDER = "#A98BD6FF"
TEAL = "#4FB3A9FF"
HONEY = "#F2B544FF"
CORAL = "#F07C5AFF"

# Scene object ids of the home screen.
PLAY_ID = 5000       # the play button: the home controller, target of every home button
CANVAS_ID = 5001     # the canvas: the screen opener of the info page
CC_ID = 5002
GROUP_ID = 5003
MUSIC_ICON_ID = 5004
CONSENT_LABEL_ID = 5005
RESET_LABEL_ID = 5006
CARD_ID = 5010
CARD_IMAGE_ID = 5011

# The ready-made rooms of the new-content card; the card leaves out those the build lacks.
CARD_ROOMS = [
    ("TestRoom", "Apartment", "card_flat"),
    ("PlayRoom", "LivingRoom_MH", "card_toyshop"),
    ("Kitchen", "Kitchen_MH", "card_bakery"),
    ("Bedroom", "Bedroom_MH", "card_cottage"),
    ("Garden", "Garden", "card_greenhouse"),
]
# The town's own building pictures take the place of the card's when the town bundle has them all.
TOWN_PICTURES = {"card_flat": "building_flat.png", "card_toyshop": "building_toyshop.png",
                 "card_bakery": "building_bakery.png", "card_cottage": "building_cottage.png",
                 "card_greenhouse": "building_greenhouse.png"}
TOWN_SCALE = 0.55  # the town draws its buildings at 512 pixels

# key, English, French
TEXTS = [
    ("skip", "Skip", "Passer"),
    ("photo_keep", "Keep", "Garder"),
    ("photo_no", "No", "Non"),
    ("reset_game", "Reset Game", "Recommencer"),
    ("update_consent", "Update Consent", "Mon accord"),
    ("This_will_delete_all_the_scenes_you_have_created",
     "This will delete all the scenes you have created.", "Toutes les pièces que tu as créées seront effacées."),
    ("ok", "OK", "OK"),
    ("cancel", "Cancel", "Annuler"),
    ("Delete?", "Take this house away?", "Enlever cette maison ?"),
    ("Reset?", "Start this room again?", "Recommencer cette pièce ?"),
    ("start_again", "Start again", "Recommencer"),
    ("home_play", "Play", "Jouer"),
    ("home_create", "Create", "Créer"),
    ("home_new", "New!", "Nouveau !"),
    ("settings", "Settings", "Réglages"),
    ("sound", "Sound", "Son"),
    ("feedback", "Feedback", "Ton avis"),
    ("tutorial", "Tutorial", "Tutoriel"),
    ("rate_us", "Rate us", "Donne une note"),
    ("erasing", "Cleaning up...", "On range..."),
    ("character_reset", "Start this friend again?", "Recommencer ce personnage ?"),
]


guid = guids("core")


def circle(x, y, size, fill, **extra):
    return dict({"shape": "circle", "x": x, "y": y, "size": size, "fill": fill}, **extra)


def box(x, y, w, h, fill, radius=None, **extra):
    layer = {"shape": "roundrect" if radius else "rect", "x": x, "y": y, "size": [w, h], "fill": fill}
    if radius:
        layer["radius"] = radius
    layer.update(extra)
    return layer


def icon(name, layers):
    return {"name": name, "bundle": "core", "size": 96, "shape": "rect", "fill": "00000000", "layers": layers}


def house(name, wall, roof, door, extra=()):
    """A building card picture: a house on a grassy round, cocoa outlines."""
    ground = {"shape": "ellipse", "x": 160, "y": 250, "size": [290, 60], "fill": "7BC47FFF", "outline": "5B9E5FFF",
              "outlineWidth": 5}
    layers = [ground,
              {"shape": "roundrect", "x": 160, "y": 172, "size": [190, 130], "fill": wall, "radius": 18,
               "outline": "5B3A29FF", "outlineWidth": 5},
              {"shape": "triangle", "x": 160, "y": 82, "size": [236, 96], "fill": roof, "outline": "5B3A29FF",
               "outlineWidth": 5},
              {"shape": "roundrect", "x": 160, "y": 200, "size": [52, 76], "fill": door, "radius": 14,
               "outline": "5B3A29FF", "outlineWidth": 4},
              {"shape": "roundrect", "x": 104, "y": 160, "size": [42, 42], "fill": "BFE6F8FF", "radius": 10,
               "outline": "5B3A29FF", "outlineWidth": 4},
              {"shape": "roundrect", "x": 216, "y": 160, "size": [42, 42], "fill": "BFE6F8FF", "radius": 10,
               "outline": "5B3A29FF", "outlineWidth": 4}]
    layers.extend(extra)
    return {"name": name, "bundle": "core", "size": [320, 280], "shape": "rect", "fill": "00000000", "layers": layers}


PICTURES = [
    icon("icon_sound_on", [box(30, 48, 22, 30, "FFFFFFFF", 6),
                           {"shape": "triangle", "x": 44, "y": 48, "size": [52, 40], "fill": "FFFFFFFF",
                            "rotation": 90},
                           {"shape": "ring", "x": 58, "y": 48, "size": 52, "fill": "FFFFFFFF", "thickness": 7},
                           box(40, 48, 30, 70, "00000000", cut=True)]),
    icon("icon_sound_off", [box(30, 48, 22, 30, "FFFFFFFF", 6),
                            {"shape": "triangle", "x": 44, "y": 48, "size": [52, 40], "fill": "FFFFFFFF",
                             "rotation": 90},
                            box(74, 48, 12, 44, "FFFFFFFF", 5, rotation=45),
                            box(74, 48, 12, 44, "FFFFFFFF", 5, rotation=-45)]),
    icon("icon_consent", [{"shape": "roundrect", "x": 48, "y": 40, "size": [60, 56], "fill": "FFFFFFFF", "radius": 16},
                          {"shape": "triangle", "x": 48, "y": 74, "size": [60, 32], "fill": "FFFFFFFF",
                           "rotation": 180},
                          box(42, 52, 10, 24, "00000000", 4, cut=True, rotation=45),
                          box(54, 44, 10, 36, "00000000", 4, cut=True, rotation=-40)]),
    icon("icon_feedback", [box(48, 40, 74, 54, "FFFFFFFF", 20),
                           {"shape": "triangle", "x": 34, "y": 72, "size": [26, 24], "fill": "FFFFFFFF",
                            "rotation": 200},
                           circle(30, 40, 12, "00000000", cut=True), circle(48, 40, 12, "00000000", cut=True),
                           circle(66, 40, 12, "00000000", cut=True)]),
    icon("icon_reset", [{"shape": "ring", "x": 48, "y": 50, "size": 64, "fill": "FFFFFFFF", "thickness": 11},
                        box(66, 26, 30, 30, "00000000", cut=True),
                        {"shape": "triangle", "x": 64, "y": 24, "size": [30, 26], "fill": "FFFFFFFF",
                         "rotation": -90}]),
    icon("icon_tutorial", [{"shape": "circle", "x": 48, "y": 40, "size": 50, "fill": "FFFFFFFF"},
                           box(48, 70, 24, 22, "FFFFFFFF", 6),
                           box(48, 84, 18, 8, "FFFFFFFF", 4),
                           {"shape": "star", "x": 48, "y": 40, "size": 26, "fill": "00000000", "cut": True}]),
    icon("icon_person", [circle(48, 30, 34, "FFFFFFFF"),
                         {"shape": "ellipse", "x": 48, "y": 74, "size": [60, 44], "fill": "FFFFFFFF"},
                         box(48, 92, 70, 16, "00000000", cut=True)]),
    {"name": "play_big", "bundle": "core", "size": 260, "shape": "rect", "fill": "00000000", "layers": [
        circle(130, 138, 244, "00000040", soft=12),
        circle(130, 130, 240, "7BC950FF", outline="4E9A2EFF", outlineWidth=10),
        circle(118, 110, 150, "FFFFFF22"),
        {"shape": "triangle", "x": 140, "y": 130, "size": [112, 104], "fill": "FFFFFFFF", "rotation": -90}]},
    {"name": "card_frame", "bundle": "core", "size": [400, 340], "shape": "rect", "fill": "00000000", "layers": [
        box(200, 178, 388, 324, "00000040", 56, soft=10),
        box(200, 170, 384, 320, "FFF7E6FF", 54, outline="F2B544FF", outlineWidth=8),
        box(200, 170, 350, 286, "BFE6F8FF", 40)]},
    {"name": "reset_swirl", "bundle": "core", "size": 220, "shape": "rect", "fill": "00000000", "layers": [
        {"shape": "ring", "x": 110, "y": 110, "size": 180, "fill": "F2B544FF", "thickness": 22},
        box(150, 40, 90, 70, "00000000", cut=True),
        {"shape": "star", "x": 60, "y": 50, "size": 44, "fill": "F07C5AFF", "points": 4, "innerRatio": 0.4},
        {"shape": "star", "x": 172, "y": 150, "size": 36, "fill": "4FB3A9FF", "points": 4, "innerRatio": 0.4},
        {"shape": "star", "x": 110, "y": 110, "size": 60, "fill": "A98BD6FF", "points": 4, "innerRatio": 0.4}]},
    house("card_flat", "F8E9CCFF", "E8604CFF", "A8683FFF",
          [{"shape": "roundrect", "x": 160, "y": 118, "size": [60, 30], "fill": "BFE6F8FF", "radius": 8,
            "outline": "5B3A29FF", "outlineWidth": 3}]),
    house("card_toyshop", "A98BD6FF", "F2B544FF", "E8604CFF",
          [{"shape": "star", "x": 160, "y": 104, "size": 40, "fill": "FFF7E6FF"}]),
    house("card_bakery", "F3DFBDFF", "F07C5AFF", "8E5A3AFF",
          [{"shape": "circle", "x": 160, "y": 106, "size": 36, "fill": "FFF7E6FF", "outline": "5B3A29FF",
            "outlineWidth": 3}]),
    house("card_cottage", "FFF7E6FF", "4FB3A9FF", "C98A5AFF",
          [{"shape": "ellipse", "x": 160, "y": 108, "size": [44, 26], "fill": "F2B544FF"}]),
    house("card_greenhouse", "BFE6F8FF", "7BC47FFF", "7BC47FFF",
          [{"shape": "circle", "x": 90, "y": 236, "size": 34, "fill": "F07C5AFF"},
           {"shape": "circle", "x": 232, "y": 236, "size": 30, "fill": "F2B544FF"}]),
]

SPRITES = {p["name"]: guid(p["name"] + ".png") for p in PICTURES}
SPRITES.update(ui.SPRITES)
# Pictures other scripts put in the bundle, by their file names.
for _guid, _file in manifest_assets("core").items():
    if _file.endswith(".png"):
        SPRITES.setdefault(_file[:-4], _guid)
ui.SPRITES.update(SPRITES)

SETTING_GROUP_CONTROLLER = "SettingButtons.controller.json"
RESET_CONTROLLER = "ResetErase.controller.json"


def localized(key, value, size, color=WHITE, bold=True, pos=(0, 4), obj_id=None):
    return ui.node("Label", [ui.rect(pos, (0, 0), (0, 0), (1, 1)), ui.text(value, size, color, bold),
                             {"type": "LocalizedText", "fields": {"textId": key}}], obj_id=obj_id)


def pill(name, pos, size, color, icon_name, key, word, target, operation, argument=None, font=36, label_id=None):
    p = ui.pill(name, pos, size, color, icon_name, word, target, operation, argument, label_id=label_id, font=font)
    p["children"][1]["components"].append({"type": "LocalizedText", "fields": {"textId": key}})
    return p


def round_button(name, pos, size, color, icon_name, target, operation, argument=None, anchor=(0.5, 0.5),
                 icon_id=None):
    b = ui.round_button(name, pos, size, color, icon_name, target, operation, argument, anchor)
    if icon_id is not None:
        b["children"][0] = {"id": icon_id, **b["children"][0]}
    return b


def caption(text_key, word, pos, size=34):
    """A word under a button, cocoa on the sky, with a soft cream pad so it reads."""
    return ui.node(text_key + "Caption", [ui.rect(pos, (200, 52)), ui.image("button_pill", "#FFF7E6E0", False)],
                   [localized(text_key, word, size, COCOA, True, (0, 2))])


# ---------------------------------------------------------------- the home screen


def settings_group():
    """The column of small buttons at the right: sound, consent, feedback, reset, tutorial."""
    entries = [
        ("SoundButton", TEAL, "icon_sound_on", "ToggleSound", None, MUSIC_ICON_ID),
        ("ConsentButton", BLUE, "icon_check", "OnButtonClick", "update consent", None),
        ("FeedbackButton", HONEY, "icon_feedback", "LoadFeedBackPanel", None, None),
        ("ResetButton", CORAL, "icon_reset", "OnButtonClick", "reset wobo", None),
        ("TutorialButton", GREEN, "icon_tutorial", "LoadTutorial", None, None),
    ]
    children = []
    for i, (name, color, icon_name, operation, argument, icon_id) in enumerate(entries):
        children.append(round_button(name, (0, 190 - i * 100), 92, color, icon_name, PLAY_ID, operation, argument,
                                     icon_id=icon_id))
    # Caption texts the controller fills in (kept off screen; the icons say it to a child).
    children.append(ui.node("ConsentText", [ui.rect((0, 0), (0, 0)), ui.text("", 1, COCOA)], obj_id=CONSENT_LABEL_ID,
                            active=False))
    children.append(ui.node("ResetText", [ui.rect((0, 0), (0, 0)), ui.text("", 1, COCOA)], obj_id=RESET_LABEL_ID,
                            active=False))
    return ui.node("SettingsButtons", [ui.rect((-75, -60), (110, 500), (1, 0.5)),
                                       {"type": "Animator", "fields": {"controller": guid(SETTING_GROUP_CONTROLLER)}}],
                   children, obj_id=GROUP_ID)


def card_pictures():
    """The card's picture GUIDs by card picture name, and the scale of its picture object."""
    if os.path.exists("content/bundles/town/manifest.json"):
        by_file = files_of("town")
        if all(file in by_file for file in TOWN_PICTURES.values()):
            return {name: by_file[file] for name, file in TOWN_PICTURES.items()}, TOWN_SCALE
    return {name: SPRITES[name] for name in TOWN_PICTURES}, 1.0


def new_content_card():
    pictures, scale = card_pictures()
    entries = [{"buildingSprite": pictures[pic], "sceneName": scene, "islandName": island, "townName": "RoomCraft",
                "levelSelectionName": "LevelSelectionScene"} for scene, island, pic in CARD_ROOMS]
    card = ui.node("NewContentButton", [
        ui.rect((300, 60), (400, 340)), ui.image("card_frame"),
        {"type": "Button", "fields": {"onClickTargets": [{"target": {"ref": CARD_ID}, "operation": "OnTap"}]}},
        {"type": "NewContentButton", "fields": {"rectTransform": {"ref": CARD_ID}, "buildingImage": {"ref": CARD_IMAGE_ID},
                                                "sceneList": entries}}], [
        dict(ui.node("Building", [ui.rect((0, -6), (320, 280)),
                                  {"type": "Image", "fields": {"color": WHITE, "sprite": pictures["card_flat"],
                                                               "raycastTarget": False}}], obj_id=CARD_IMAGE_ID),
             **({"scale": [scale, scale, 1]} if scale != 1.0 else {})),
        ui.node("Ribbon", [ui.rect((0, 150), (210, 70)), ui.image("button_pill", CORAL, False)],
                [localized("home_new", "New!", 38)]),
    ], obj_id=CARD_ID)
    # The card grows and shrinks between the sizes its taps give it; drawn smaller, it leaves the corner free.
    card["scale"] = [0.72, 0.72, 1]
    return card


def home_objects():
    play = ui.node("PlayButton", [
        ui.rect((0, 80), (250, 250)), ui.image("play_big"),
        {"type": "Button", "fields": {}},
        {"type": "HomeScreenPlayBtn", "fields": {
            "sceneName": "LevelSelectionScene",
            "playButton": {"ref": PLAY_ID}, "ccButton": {"ref": CC_ID},
            "settingsButtons": {"ref": GROUP_ID},
            "privacyPolicyText": {"ref": CONSENT_LABEL_ID}, "resetGameText": {"ref": RESET_LABEL_ID},
            "musicButton": {"ref": MUSIC_ICON_ID},
            "musicOnSprite": SPRITES["icon_sound_on"], "musicOffSprite": SPRITES["icon_sound_off"],
            "content_scroll": {"ref": 5101}, "contentCanvas": {"ref": 5100}}}],
        obj_id=PLAY_ID)
    cc = ui.node("CCButton", [ui.rect((-240, 70), (160, 160)), ui.image("button_round", LAVENDER),
                              ui.button(PLAY_ID, "OpenCharacterCreator")],
                 [ui.node("Icon", [ui.rect((0, 3), (0, 0), (0.2, 0.2), (0.8, 0.8)), ui.image("icon_person", WHITE, False)])],
                 obj_id=CC_ID)
    title = [
        ui.node("TitleShadow", [ui.rect((-296, 276), (520, 130)), ui.text("Wobo", 104, "#5B3A2990", True)]),
        ui.node("Title", [ui.rect((-300, 282), (520, 130)), ui.text("Wobo", 104, WHITE, True)]),
    ]
    top = [
        round_button("InfoButton", (-100, -100), 120, BLUE, "icon_info", CANVAS_ID, "OpenScreen", "Info", (1, 1)),
        round_button("TrophyButton", (-250, -100), 120, HONEY, "icon_games", PLAY_ID, "OpenAchievementsUI", None, (1, 1)),
        round_button("SettingsButton", (-400, -100), 120, ORANGE, "icon_settings", PLAY_ID, "OnButtonClick",
                     "open settings", (1, 1)),
    ]
    captions = [caption("home_play", "Play", (0, -78)), caption("home_create", "Create", (-240, -40))]
    return title + top + [cc, play] + captions + [new_content_card()] + [settings_group()]


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def write_home():
    scene = read_json(SCENE)
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    strip = find(canvas, "MoreAppsStrip")
    rotating = find(canvas, "RotatingCard")
    canvas["id"] = CANVAS_ID
    canvas["components"] = [c for c in canvas["components"] if c["type"] in ("RectTransform", "Canvas", "ScreenOpener")]
    if not any(c["type"] == "ScreenOpener" for c in canvas["components"]):
        canvas["components"].append({"type": "ScreenOpener"})
    if rotating:
        for c in rotating["components"]:
            if c["type"] == "RectTransform":
                c["fields"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [170, 40]})
    children = home_objects()
    if rotating:
        children.insert(len(children) - 1, rotating)
    if strip:
        children.append(strip)
    canvas["children"] = children
    write_json(SCENE, scene)


# ---------------------------------------------------------------- the dialogs


def dialog(name, component, card_children, card_size=(760, 420), extra=None):
    card = ui.node("Card", [ui.rect((0, 0), card_size), ui.image("panel_dialog")], card_children, obj_id=10)
    children = [ui.node("Dim", [ui.full(), ui.image(None, DIM)]), card] + (extra or [])
    return {"root": {"id": 1, "name": name, "layer": "UI", "components": [ui.full(), component],
                     "children": children}}


def game_update():
    component = {"type": "GameUpdateScreen", "fields": {
        "popup": {"ref": 10}, "resetAnim": {"ref": 20}, "resetTitleText": {"ref": 2}, "resetDescText": {"ref": 3},
        "okText": {"ref": 4}, "maxAnimationWait": 3.0}}
    card = [
        ui.node("Title", [ui.rect((0, 130), (640, 76)), ui.text("Reset Game?", 52, COCOA, True)], obj_id=2),
        ui.node("Description", [ui.rect((0, 30), (620, 110)),
                                ui.text("This will delete all the scenes you have created.", 34, COCOA)], obj_id=3),
        pill("CancelButton", (-160, -110), (280, 104), ORANGE, "icon_close", "cancel", "Cancel", 1, "Dismiss"),
        ui.pill("OkButton", (160, -110), (280, 104), RED, "icon_check", "OK", 1, "ResetGame", label_id=4),
        round_button("CloseButton", (340, 170), 100, RED, "icon_close", 1, "Dismiss"),
    ]
    erase = ui.node("Erasing", [ui.full(),
                                {"type": "Animator", "fields": {"controller": guid(RESET_CONTROLLER)}},
                                {"type": "ResetAnimationEvents", "fields": {"screen": {"ref": 1}}}], [
        ui.node("Swirl", [ui.rect((0, 30), (220, 220)), ui.image("reset_swirl", WHITE, False)]),
        ui.node("Words", [ui.rect((0, -130), (600, 70)), ui.image("button_pill", "#FFF7E6F0", False)],
                [localized("erasing", "Cleaning up...", 38, COCOA, True, (0, 2))]),
    ], obj_id=20, active=False)
    return dialog("GameUpdate", component, card, extra=[erase])


def building_edit():
    component = {"type": "BuildingEditScreen", "fields": {
        "descriptionText": {"ref": 3}, "yesText": {"ref": 4}, "noText": {"ref": 5}, "yesButton": {"ref": 6},
        "noButton": {"ref": 7}, "buildingImage": {"ref": 8}}}
    card = [
        ui.node("Building", [ui.rect((0, 70), (160, 140)), ui.image("card_flat", WHITE, False)], obj_id=8),
        ui.node("Description", [ui.rect((0, -50), (620, 70)), ui.text("Delete?", 44, COCOA, True)], obj_id=3),
        ui.pill("NoButton", (-160, -140), (260, 100), ORANGE, "icon_close", "No", 7, "OnNo", label_id=5, obj_id=7),
        ui.pill("YesButton", (160, -140), (260, 100), GREEN, "icon_check", "Yes", 6, "OnYes", label_id=4, obj_id=6),
        round_button("CloseButton", (340, 170), 100, RED, "icon_close", 1, "OnNo"),
    ]
    # The screen binds the two buttons itself; their own bindings would run the answer twice.
    for child in card:
        if child["name"] in ("NoButton", "YesButton"):
            for c in child["components"]:
                if c["type"] == "Button":
                    c["fields"] = {}
    return dialog("BuildingEditScreen", component, card, card_size=(760, 460))


def character_reset():
    component = {"type": "CharacterResetScreen", "fields": {}}
    card = [
        ui.node("Question", [ui.rect((0, 60), (640, 120)), ui.text("Start this friend again?", 44, COCOA, True),
                             {"type": "LocalizedText", "fields": {"textId": "character_reset"}}]),
        pill("CancelButton", (-160, -100), (280, 104), ORANGE, "icon_close", "cancel", "Cancel", 1, "OnCancel"),
        pill("ResetButton", (160, -100), (280, 104), RED, "icon_reset", "start_again", "Start again", 1, "OnReset"),
        round_button("CloseButton", (340, 170), 100, RED, "icon_close", 1, "OnCancel"),
    ]
    return dialog("CharacterReset", component, card)


def setting_group_controller():
    # The group stays on the home screen in this layout, so "off" is a little bow rather than a fold
    # that would leave the child without the sound button.
    bow = {"duration": 0.3, "loop": False, "curves": [
        {"path": "", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [0.12, 0.85], [0.3, 1]]},
        {"path": "", "property": "localScale.y", "interpolation": "smooth", "keys": [[0, 1], [0.12, 0.85], [0.3, 1]]}]}
    return {"parameters": [], "clips": {"SettingButtonOffAnim": bow},
            "layers": [{"name": "Base", "defaultState": "Shown",
                        "states": [{"name": "Shown"}, {"name": "SettingButtonOffAnim", "clip": "SettingButtonOffAnim"}]}]}


def reset_controller():
    spin = {"duration": 1.6, "loop": False, "curves": [
        {"path": "Swirl", "property": "localEulerAngles.z", "keys": [[0, 0], [1.6, -720]]},
        {"path": "Swirl", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 0.6], [0.4, 1.1], [1.6, 1]]},
        {"path": "Swirl", "property": "localScale.y", "interpolation": "smooth", "keys": [[0, 0.6], [0.4, 1.1], [1.6, 1]]}],
        "events": [{"time": 1.6, "function": "AE_AnimationEnd"}]}
    return {"parameters": [], "clips": {"Erase": spin},
            "layers": [{"name": "Base", "defaultState": "Erase", "states": [{"name": "Erase", "clip": "Erase"}]}]}


TEMPLATES = {
    "GameUpdate.template.json": game_update,
    "BuildingEditScreen.template.json": building_edit,
    "CharacterReset.template.json": character_reset,
}
CONTROLLERS = {
    SETTING_GROUP_CONTROLLER: setting_group_controller,
    RESET_CONTROLLER: reset_controller,
}
SCREEN_NAMES = {"GameUpdate": "GameUpdate.template.json", "BuildingEditScreen": "BuildingEditScreen.template.json",
                "CharacterReset": "CharacterReset.template.json"}


# ---------------------------------------------------------------- shared files


write_json = functools.partial(write_json, ensure_ascii=False)


def write_manifest():
    path = os.path.join(BUNDLE, "manifest.json")
    manifest = read_json(path)
    for name in list(TEMPLATES) + list(CONTROLLERS):
        manifest["assets"][guid(name)] = name
    for p in PICTURES:
        manifest["assets"][SPRITES[p["name"]]] = p["name"] + ".png"
    write_json(path, manifest)


def write_screen_table():
    path = os.path.join(BUNDLE, "First.scene.json")
    first = read_json(path)
    for o in first["objects"]:
        for c in o.get("components", []):
            if c["type"] == "ScreenManager":
                screens = [e for e in c["fields"]["screens"] if e["name"] not in SCREEN_NAMES]
                c["fields"]["screens"] = screens + [{"name": n, "guid": guid(f)} for n, f in SCREEN_NAMES.items()]
    write_json(path, first)


def photo_camera(canvas, manager):
    """The photo button slides in at the left under the back button; its preview is a card over a dimmed
    room with the photo, Keep and No; a white flash covers the screen while the photo is taken."""
    names = ("PhotoDim", "PhotoPreview", "PhotoFlash")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") not in names]
    button = next(c for c in canvas["children"] if c.get("name") == "PhotoButton")
    button.pop("active", None)
    for c in button["components"]:
        if c["type"] == "RectTransform":
            # Below the back button, where no room asks to be pressed.
            c["fields"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [-100, -270],
                                "sizeDelta": [96, 96]})
        if c["type"] == "Button":
            c["fields"] = {"onClickTargets": [{"target": {"ref": manager}, "operation": "TakeScreenShot"}]}
    dim = ui.node("PhotoDim", [ui.full(), ui.image(None, DIM)], obj_id=30, active=False)
    preview = ui.node("PhotoPreview", [ui.rect((0, 0), (1000, 660)), ui.image("panel_dialog")], [
        ui.node("Photo", [ui.rect((0, 50), (900, 520)), {"type": "RawImage", "fields": {"raycastTarget": False}}],
                obj_id=33),
        pill("KeepButton", (170, -250), (280, 100), GREEN, "icon_check", "photo_keep", "Keep", manager,
             "SaveImageToDevice"),
        pill("NoButton", (-170, -250), (280, 100), RED, "icon_close", "photo_no", "No", manager, "DiscardImage"),
    ], obj_id=32, active=False)
    flash = ui.node("PhotoFlash", [ui.full(), ui.image(None, "#FFFFFF00", False)], obj_id=31, active=False)
    at = canvas["children"].index(button) + 1
    canvas["children"][at:at] = [dim, preview, flash]
    return {"cameraButton": {"ref": 22}, "rectTransform": {"ref": 22}, "ssBg": {"ref": 32}, "alphaBg": {"ref": 30},
            "displayImage": {"ref": 33}, "cameraFlashImage": {"ref": 31}}


def write_photo_camera():
    path = os.path.join(BUNDLE, "First.scene.json")
    first = read_json(path)
    manager = next(o for o in first["objects"] if o.get("name") == "GameManager")
    canvas = next(c for c in manager["children"] if c.get("name") == "Canvas")
    fields = photo_camera(canvas, manager["id"])
    for c in manager["components"]:
        if c["type"] == "ScreenShotCamera":
            c["fields"] = fields
        if c["type"] == "GameManager":
            # The photo camera is the manager's own component, beside it.
            c["fields"]["screenShotCamera"] = {"ref": manager["id"]}
    write_json(path, first)


def write_texts():
    with open(LOCALIZATION, encoding="utf-8") as f:
        lines = f.read().splitlines()
    keys = {line.split("~", 1)[0] for line in lines}
    for key, english, french in TEXTS:
        if key not in keys:
            lines.append("~".join((key, english, french)))
    with open(LOCALIZATION, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for file_name, make in TEMPLATES.items():
        write_json(os.path.join(BUNDLE, file_name), make())
    for file_name, make in CONTROLLERS.items():
        write_json(os.path.join(BUNDLE, file_name), make())
    write_home()
    write_manifest()
    # Other scripts draw into the core bundle too: ours are the lines of our pictures' names.
    write_pictures(PICTURES, ['"name": "%s", "bundle": "core"' % p["name"] for p in PICTURES])
    write_screen_table()
    write_photo_camera()
    write_texts()


if __name__ == "__main__":
    main()
