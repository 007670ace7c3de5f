#!/usr/bin/env python3
"""Writes the service overlays of the core bundle: the year-of-birth gate, the consent dialog, the rate
screen, the feedback form and the settings screen, and lists them (with their pictures) in the manifest.

Run from the repository root after changing a layout below. Layouts are in the 1280x720 reference
screen's units; the look follows docs/CONTENT.md (cream cards, pill buttons, Andika type).
"""
import os

from contentkit import guids, read_json, write_json

BUNDLE = "content/bundles/core"

COCOA = "#5B3A29FF"
WHITE = "#FFFFFFFF"
DIM = "#3B2314B0"
GREEN = "#7BC950FF"
ORANGE = "#F2A33AFF"
BLUE = "#3A8EE6FF"
RED = "#E8604CFF"
HINT = "#A8683FB0"

# Pictures drawn by the content build that these screens use (content/generated.json).
NEW_PICTURES = ["card_tall", "card_wide", "answer_box", "text_box", "icon_star",
                "rate_face_1", "rate_face_1_on", "rate_face_2", "rate_face_2_on", "rate_face_3", "rate_face_3_on"]


guid = guids("core")


SPRITES = {name: guid(name + ".png") for name in NEW_PICTURES}
# Pictures already in the bundle.
SPRITES.update({
    "button_round": "396470aa87ea79e24b3b6a7071f3d525",
    "button_pill": "82500ade707b5fe5a93003376813eded",
    "icon_back": "0b1b5a8688049c7e646035cc6d634dde",
    "icon_close": "18673f9a68bc3f48044a607e8ce7ab6f",
    "icon_check": "e09a30541b277cda43262e36fb94183c",
    "icon_info": "c810db3bcb2a5a5cdc3156dace10e3e0",
})


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect(anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=WHITE, raycast=True):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = SPRITES[sprite]
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(value, size, color=COCOA, bold=False, align="MiddleCenter", wrap=True):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        fields["bold"] = True
    if not wrap:
        fields["wrap"] = False
    return {"type": "Text", "fields": fields}


def button(target, operation, argument=None, interactable=True):
    binding = {"target": {"ref": target}, "operation": operation}
    if argument is not None:
        binding["argument"] = argument
    fields = {"onClickTargets": [binding]}
    if not interactable:
        fields["interactable"] = False
    return {"type": "Button", "fields": fields}


def node(name, components, children=None, obj_id=None, active=True):
    o = {"name": name, "layer": "UI", "components": components}
    if obj_id is not None:
        o = {"id": obj_id, **o}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def label(value, size=36, color=WHITE, bold=True, pos=(0, 4), obj_id=None):
    return node("Label", [rect(pos, (0, 0), (0, 0), (1, 1)), text(value, size, color, bold)], obj_id=obj_id)


def pill(name, pos, size, color, icon, word, target, operation, argument=None, label_id=None, obj_id=None,
         interactable=True, font=36):
    """A pill button: a white icon on the left and a bold word beside it."""
    w, h = size
    icon_size = h * 0.5
    icon_x = h * 0.55
    return node(name, [rect(pos, size), image("button_pill", color), button(target, operation, argument, interactable)], [
        node("Icon", [rect((icon_x, 4), (icon_size, icon_size), (0, 0.5)), image(icon, WHITE, False)]),
        node("Label", [rect((icon_size / 2, 4), (-icon_size, 0), (0, 0), (1, 1)), text(word, font, WHITE, True)],
             obj_id=label_id),
    ], obj_id=obj_id)


def round_button(name, pos, size, color, icon, target, operation, argument=None, anchor=(0.5, 0.5), obj_id=None):
    return node(name, [rect(pos, (size, size), anchor), image("button_round", color), button(target, operation, argument)],
                [node("Icon", [rect((0, 3), (0, 0), (0.22, 0.22), (0.78, 0.78)), image(icon, WHITE, False)])],
                obj_id=obj_id)


def overlay_root(name, component, sorting):
    """A gate or dialog of its own: a canvas over the game's, under the native dialogs."""
    return [full(), {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": sorting}},
            {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
            component]


def gate():
    keys = []
    key_refs = []
    # Two rows: 1 to 6, then 7, 8, 9, 0 and delete.
    layout = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0, -1]
    size, gap = 108, 14
    for index, digit in enumerate(layout):
        row, col = divmod(index, 6)
        count = 6 if row == 0 else 5
        x = (col - (count - 1) / 2) * (size + gap)
        y = -40 - row * (size + gap + 8)
        key_id = 100 + (digit if digit >= 0 else 10)
        if digit >= 0:
            keys.append(node(str(digit), [rect((x, y), (size, size)), image("button_round", BLUE),
                                          button(1, "ButtonPressed", digit)],
                             [node("Label", [rect((0, 4), (0, 0), (0, 0), (1, 1)), text(str(digit), 52, WHITE, True)])],
                             obj_id=key_id))
        else:
            keys.append(node("Delete", [rect((x, y), (size, size)), image("button_round", ORANGE),
                                        button(1, "ButtonPressed", -1)],
                             [node("Icon", [rect((-2, 3), (0, 0), (0.24, 0.24), (0.76, 0.76)), image("icon_back", WHITE, False)])],
                             obj_id=key_id))
    key_refs = [{"ref": 100 + d} for d in range(10)] + [{"ref": 110}]
    component = {"type": "ParentalGateAge", "fields": {
        "rightAnswerColor": "#4E9A2EFF", "wrongAnswerColor": "#E8604CFF",
        "questionText": {"ref": 2}, "subtitleText": {"ref": 3}, "answerText": {"ref": 4},
        "closeTransform": {"ref": 5}, "buttonTransforms": key_refs}}
    card = node("Card", [rect((0, 0), (900, 660)), image("card_tall")], [
        node("Question", [rect((0, 240), (780, 70)), text("Please enter your year of birth", 44, COCOA, True)], obj_id=2),
        node("Subtitle", [rect((0, 188), (780, 44)), text("(This information is not stored)", 28)], obj_id=3),
        node("AnswerBox", [rect((0, 100), (360, 96)), image("answer_box", WHITE, False)], [
            node("Answer", [rect((0, 2), (0, 0), (0, 0), (1, 1)), text("", 56, COCOA, True)], obj_id=4)]),
        node("Keys", [rect((0, 0), (0, 0), (0, 0), (1, 1))], keys),
        round_button("CloseButton", (385, 265), 112, RED, "icon_close", 1, "Exit", obj_id=5),
    ])
    return {"root": {"id": 1, "name": "ParentalGateAge", "layer": "UI",
                     "components": overlay_root("ParentalGateAge", component, 20000),
                     "children": [node("Dim", [full(), image(None, DIM)]), card]}}


def consent():
    component = {"type": "ConsentDialog", "fields": {
        "headerText": {"ref": 2}, "termsConditions": {"ref": 3}, "confirm": {"ref": 4},
        "privacyPolicyText": {"ref": 5}, "termsOfServiceText": {"ref": 6}}}
    card = node("Card", [rect((0, 0), (860, 540)), image("card_wide")], [
        node("Header", [rect((0, 190), (760, 76)), text("Privacy & Terms", 56, COCOA, True)], obj_id=2),
        node("Terms", [rect((0, 75), (720, 130)),
                       text("When you play the game, you confirm and agree to the terms of service and privacy policy", 32)],
             obj_id=3),
        pill("PrivacyPolicyButton", (-195, -65), (370, 96), BLUE, "icon_info", "Privacy Policy", 1,
             "OpenPrivacyPolicyLink", label_id=5, font=32),
        pill("TermsOfServiceButton", (195, -65), (370, 96), BLUE, "icon_info", "Terms Of Service", 1,
             "OpenTermsOfServicesLink", label_id=6, font=32),
        pill("ContinueButton", (0, -185), (380, 112), GREEN, "icon_check", "Continue", 1,
             "AcceptedTermsAndConditions", label_id=4),
    ])
    return {"root": {"id": 1, "name": "ConsentDialog", "layer": "UI",
                     "components": overlay_root("ConsentDialog", component, 19000),
                     "children": [node("Dim", [full(), image(None, DIM)]), card]}}


def rate_us():
    faces = []
    for i in range(3):
        faces.append(node("Face%d" % (i + 1), [rect(((i - 1) * 220, 50), (120, 120)), image("rate_face_%d" % (i + 1)),
                                               button(1, "Star", i)], obj_id=10 + i))
    component = {"type": "RateUs", "fields": {
        "ratingImages": [{"ref": 10}, {"ref": 11}, {"ref": 12}],
        "unSelectedSprites": [SPRITES["rate_face_%d" % (i + 1)] for i in range(3)],
        "selectedSprites": [SPRITES["rate_face_%d_on" % (i + 1)] for i in range(3)],
        "answerFeedbacks": ["Oh no! Tell us what to make better.", "Thank you! What would make it great?",
                            "Yay! Thank you so much!"],
        "feedbackText": {"ref": 3}, "submit": {"ref": 4}, "title": {"ref": 2}, "submitButton": {"ref": 5}}}
    card = node("Card", [rect((0, 0), (860, 540)), image("card_wide")], [
        node("Title", [rect((0, 190), (760, 76)), text("Love Playing Room Craft ?", 52, COCOA, True)], obj_id=2),
        node("Faces", [rect((0, 0), (0, 0), (0, 0), (1, 1))], faces),
        node("Answer", [rect((0, -62), (760, 50)), text("", 32)], obj_id=3),
        pill("NotNowButton", (-185, -180), (320, 104), ORANGE, "icon_close", "Not now", 1, "NotNow"),
        pill("SubmitButton", (185, -180), (320, 104), GREEN, "icon_check", "Submit", 1, "Submit", label_id=4, obj_id=5,
             interactable=False),
    ])
    return {"root": {"id": 1, "name": "RateUS", "layer": "UI", "components": [full(), component],
                     "children": [node("Dim", [full(), image(None, DIM), button(1, "Background")]), card]}}


def feedback():
    component = {"type": "FeedbackForm", "fields": {
        "feedback": {"ref": 6}, "send": {"ref": 5}, "titleText": {"ref": 2}, "placeHolderText": {"ref": 3},
        "submitText": {"ref": 4}}}
    card = node("Card", [rect((0, 0), (900, 660)), image("card_tall")], [
        node("Title", [rect((0, 235), (720, 70)), text("We would love to here from you", 44, COCOA, True)], obj_id=2),
        node("Input", [rect((0, 40), (760, 220)), image("text_box"),
                       {"type": "TextInputField", "fields": {"textComponent": {"ref": 7}, "placeholder": {"ref": 3},
                                                             "characterLimit": 1000}},
                       button(6, "Focus")], [
            node("Placeholder", [rect((0, 0), (-48, -40), (0, 0), (1, 1)),
                                 text("Your Message Here...", 32, HINT, False, "UpperLeft")], obj_id=3),
            node("Text", [rect((0, 0), (-48, -40), (0, 0), (1, 1)), text("", 32, COCOA, False, "UpperLeft")], obj_id=7),
        ], obj_id=6),
        pill("SendButton", (0, -195), (360, 112), GREEN, "icon_check", "Submit", 1, "Send", label_id=4, obj_id=5),
        round_button("CloseButton", (385, 265), 112, RED, "icon_close", 1, "Close"),
    ])
    return {"root": {"id": 1, "name": "Feedback", "layer": "UI", "components": [full(), component],
                     "children": [node("Dim", [full(), image(None, DIM)]), card]}}


def settings():
    sound_on, sound_off = guid("icon_sound_on.png"), guid("icon_sound_off.png")
    SPRITES.setdefault("icon_sound_on", sound_on)
    SPRITES.update({"icon_feedback": guid("icon_feedback.png"), "icon_reset": guid("icon_reset.png"),
                    "icon_tutorial": guid("icon_tutorial.png")})
    left, right, size = -200, 200, (370, 104)
    card = node("Card", [rect((0, 0), (900, 620)), image("card_wide")], [
        node("Title", [rect((0, 232), (760, 76)), text("Settings", 56, COCOA, True)]),
        pill("SoundButton", (left, 110), size, "#4FB3A9FF", "icon_sound_on", "Sound", 1, "ToggleSound", obj_id=6),
        pill("ConsentButton", (right, 110), size, BLUE, "icon_check", "Update Consent", 1, "UpdateConsent",
             label_id=3, font=32),
        pill("FeedbackButton", (left, -15), size, "#F2B544FF", "icon_feedback", "Feedback", 1, "OpenFeedback"),
        pill("RateButton", (right, -15), size, GREEN, "icon_star", "Rate us", 1, "OpenRateUs"),
        pill("ResetButton", (left, -140), size, RED, "icon_reset", "Reset Game", 1, "ResetGame", label_id=2, font=32),
        pill("TutorialButton", (right, -140), size, "#A98BD6FF", "icon_tutorial", "Tutorial", 1, "LoadTutorial"),
        node("Version", [rect((0, -245), (400, 40)), text("", 26, HINT)], obj_id=4),
        round_button("CloseButton", (385, 245), 112, RED, "icon_close", 1, "Close"),
    ])
    # The sound button's picture is its icon.
    card["children"][1]["children"][0]["id"] = 5
    fields = {"versionText": {"ref": 4}, "resetGameText": {"ref": 2}, "privacyPolicyText": {"ref": 3},
              "musicButton": {"ref": 5}, "musicOnSprite": sound_on, "musicOffSprite": sound_off}
    return {"root": {"id": 1, "name": "SettingMenu", "layer": "UI",
                     "components": [full(), {"type": "SettingMenu", "fields": fields}],
                     "children": [node("Dim", [full(), image(None, DIM)]), card]}}


TEMPLATES = {
    "ParentalGateAge.template.json": gate,
    "Consent PrivacyPolicy.template.json": consent,
    "RateUS.template.json": rate_us,
    "Feedback.template.json": feedback,
    "SettingMenu.template.json": settings,
}


def main():
    manifest_path = os.path.join(BUNDLE, "manifest.json")
    manifest = read_json(manifest_path)
    for file_name, make in TEMPLATES.items():
        write_json(os.path.join(BUNDLE, file_name), make())
        manifest["assets"][guid(file_name)] = file_name
    for name in NEW_PICTURES:
        manifest["assets"][SPRITES[name]] = name + ".png"
    write_json(manifest_path, manifest)
    for file_name in TEMPLATES:
        print(guid(file_name), file_name)


if __name__ == "__main__":
    main()
