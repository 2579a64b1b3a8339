#!/usr/bin/env python3
"""Writes the sign-up tutorial's scene templates, resources/scenesPrefab/step1.json to
step14.json, and the tutorial footer resources/prefabs/TutorialFooter.json.

Each scene is its real screen's template (read from resources/scenesPrefab/) with the screen's
behaviour swapped for the scene's adaptor, the real header and footer swapped for the tutorial's
fixed header and footer, and the tutorial's own elements added on top: the dimming, the hands and
arrows, the advisor's bubbles, the warnings' ViewPort and the step controller. Run it again after
changing a real screen's template (python3 tools/steps/build.py); never edit the outputs by hand.
"""
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "resources", "scenesPrefab")
PREFABS = os.path.join(ROOT, "resources", "prefabs")

DIM = "#000000AA"
INK = "#1B2230"


def read(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def write(folder, name, value):
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(anchor=(0.5, 0.5), pivot=None, position=(0, 0), size=(100, 100)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot else anchor), "position": list(position),
            "size": list(size)}


def label(name, text="", size=40, rect_=None, bold=False, color=INK, align="MiddleLeft", tag=None):
    o = {"name": name, "rect": rect_ or {"stretch": True},
         "components": [{"type": "Label", "fields": {
             "text": text, "fontSize": size, "autoSize": True, "minFontSize": max(16, size // 2),
             "maxFontSize": size, "bold": bold, "wrap": True, "color": color,
             "alignment": align}}]}
    if tag:
        o["tag"] = tag
    return o


def image(name, rect_, sprite=None, color=None, raycast=True, components=(), children=(),
          active=True):
    fields = {}
    if sprite:
        fields["sprite"] = sprite
    if color:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    o = {"name": name, "rect": rect_, "components": [{"type": "Image", "fields": fields}]
         + list(components), "children": list(children)}
    if not active:
        o["active"] = False
    return o


def find(node, path):
    for part in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == part)
    return node


def component(node, type_):
    return next(c for c in node["components"] if c["type"] == type_)


def add(node, type_, fields=None):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    node.setdefault("components", []).append(c)
    return c


def drop(node, *types):
    node["components"] = [c for c in node.get("components", []) if c["type"] not in types]


# The fixed header: the club's figures under a banner that tells the story.
def header():
    figures = [
        label("HeaderTeamName", "", 40, rect((0, 1), None, (40, -30), (520, 60)), True, "#FFFFFF"),
        label("HeaderTeamLevel", "", 30, rect((0, 1), None, (40, -100), (300, 44)), False,
              "#C9D3E0"),
        image("GemsIcon", rect((1, 1), None, (-330, -30), (60, 60)), "sprites/Ui#GemsIcon",
              raycast=False),
        label("HeaderGems", "", 40, rect((1, 1), None, (-40, -30), (280, 60)), True, "#FFFFFF",
              "MiddleRight"),
        image("CoinsIcon", rect((1, 1), None, (-330, -110), (60, 60)), "sprites/Ui#CoinsIcon",
              raycast=False),
        label("HeaderCoins", "", 36, rect((1, 1), None, (-40, -110), (280, 60)), False, "#FFFFFF",
              "MiddleRight"),
        label("HeaderBankCapacity", "", 26, rect((1, 1), None, (-40, -170), (280, 40)), False,
              "#C9D3E0", "MiddleRight"),
        image("HeaderAlarmIcon", rect((0, 1), None, (40, -180), (70, 70)), raycast=False),
        label("HeaderAlarmText", "", 28, rect((0, 1), None, (130, -180), (420, 40)), False,
              "#C9D3E0"),
        label("HeaderNoAlarmText", "", 28, rect((0, 1), None, (130, -220), (420, 40)), False,
              "#C9D3E0"),
        label("HeaderAlarmRemaining", "", 28, rect((0, 1), None, (130, -260), (420, 40)), False,
              "#C9D3E0"),
    ]
    at = "HeaderBar/TutorialHeader/HeaderTutorial"
    banner = image("HeaderTutorial", {"stretch": True}, color="#010813", components=[
        {"type": "Views.tutorial.ObjViewHeaderTutorial",
         "fields": {"HeaderText": {"ref": at + "/HeaderText"}}},
        {"type": "Views.tutorial.HeaderTutorial",
         "fields": {"ObjViewHeaderTutorial": {"ref": at}}}],
        children=[label("HeaderText", "", 44, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "offsetMin": [60, 20], "offsetMax": [-60, -20]},
                        True, "#FFFFFF", "MiddleCenter")])
    return image("TutorialHeader", {"stretch": True}, color="#010813", children=figures + [banner])


def footer():
    f = read(PREFABS, "Footer")
    f["name"] = "TutorialFooter"
    drop(f, "core.Footer")
    add(f, "Views.tutorial.TutorialFooter")
    return f


def hand(name, anchor, position, order=7, active=True, pivot=None):
    return image(name, rect(anchor, pivot, position, (150, 150)), "sprites/Tutorial#Hand",
                 "#FFFFFF", raycast=False, active=active, components=[
                     {"type": "Views.tutorial.SendToFront", "fields": {"SortinOrder": order}},
                     {"type": "Views.tutorial.ObjViewHand",
                      "fields": {"Finger1": {"ref": name}}}])


def advisor_panel(name, position, size=(1000, 420), title=True, button=True):
    """The advisor with a speech bubble: figure, optional title, text and button."""
    children = [image("Assistant", rect((0, 1), None, (30, -30), (200, 200)),
                      "sprites/Tutorial#AdvisorUser", "#2B3A55", raycast=False)]
    top = -30
    if title:
        children.append(label("BubbleTitle", "", 46, {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                       "pivot": [0.5, 1], "offsetMin": [260, -100],
                                                       "offsetMax": [-40, -30]}, True))
        top = -110
    bottom = 170 if button else 40
    children.append(label("BubbleText", "", 42, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "offsetMin": [260, bottom],
                                                  "offsetMax": [-40, top]}))
    if button:
        children.append({"name": "AdvicerButton",
                         "rect": rect((1, 0), None, (-40, 40), (380, 110)),
                         # Locked like every button until the scene arms it.
                         "components": [{"type": "redirects.team.GoCustom",
                                         "fields": {"Scene": "home"}}]})
    return image(name, rect((0.5, 0), (0.5, 0), position, size), "sprites/Ui#Panel", "#FFFFFF",
                 children=children)


def block(path, name, value, bubble_y=240, send_block=None, bubble_height=420, advisor=True):
    """One bubble of the engine: dimming, input blocker and the advisor's bubble."""
    base = path + "/" + name
    fields = {"Step": {"ref": base}, "ObjViewAdvicerBubble": {"ref": base + "/Bubble"},
              "Background": {"ref": base + "/Background"},
              "Advicer": {"ref": base + "/Bubble/Advicer"},
              "SendToFront": {"ref": base + "/Bubble"},
              "AvoidUserInteraction": {"ref": base + "/AvoidUserInteraction"},
              "StepNumber": value}
    if send_block:
        fields["SendBlockToFront"] = {"ref": send_block}
    bubble = image("Bubble", rect((0.5, 0), (0.5, 0), (0, bubble_y), (1000, bubble_height)),
                   "sprites/Ui#Panel", "#FFFFFF", components=[
                       {"type": "Views.tutorial.ObjViewAdvicerBubble", "fields": {
                           "BubbleText": {"ref": base + "/Bubble/BubbleText"},
                           "AdvicerFace": {"ref": base + "/Bubble/Advicer"},
                           "ButtonContainer": {"ref": base + "/Bubble/ButtonContainer"}}},
                       {"type": "Views.tutorial.SendToFront"}],
                   children=[
                       image("Advicer", rect((0, 1), None, (30, -30), (200, 200)),
                             "sprites/Tutorial#AdvisorUser", "#2B3A55", raycast=False),
                       label("BubbleText", "", 42, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "offsetMin": [260, 170],
                                                    "offsetMax": [-40, -30]}),
                       {"name": "ButtonContainer",
                        "rect": rect((1, 0), None, (-40, 40), (380, 110))}])
    return {"name": name, "active": False, "rect": {"stretch": True},
            "components": [{"type": "Views.tutorial.TutorialBlock", "fields": fields}],
            "children": [
                image("Background", {"stretch": True}, color="#00000000", raycast=False),
                image("AvoidUserInteraction", {"stretch": True}, color="#00000000",
                      components=[{"type": "Views.tutorial.SendToFront"}]),
                bubble]}


def blocks(names, **kwargs):
    """The scene's bubble blocks under "Tutorial", and the holder that lists them."""
    children = []
    for i, entry in enumerate(names):
        options = dict(kwargs)
        if isinstance(entry, tuple):
            entry, more = entry
            options.update(more)
        children.append(block("Tutorial", entry, i, **options))
    node = {"name": "Tutorial", "rect": {"stretch": True},
            "components": [{"type": "Views.tutorial.ObjViewHomeTutorial", "fields": {
                "StepsList": [{"ref": "Tutorial/" + c["name"]} for c in children]}}],
            "children": children}
    return node


def step_holder(type_, extra):
    fields = {"ViewPort": {"ref": "ViewPort"}}
    for key in ["HeaderTeamName", "HeaderTeamLevel", "HeaderGems", "HeaderCoins",
                "HeaderBankCapacity", "HeaderAlarmIcon", "HeaderNoAlarmText", "HeaderAlarmText",
                "HeaderAlarmRemaining"]:
        fields[key] = {"ref": "HeaderBar/TutorialHeader/" + key}
    fields.update(extra)
    return {"type": type_, "fields": fields}


def frame(d, n, view_from, view_to, holder, controller, extra_children=(), dim=None):
    """The tutorial's frame around a real screen's template."""
    d["name"] = "step%d" % n
    drop(d, "core.HeaderFooterHost")
    if view_from:
        component(d, view_from)["type"] = view_to
    d["components"].append(holder)
    for bar, content in [("HeaderBar", header()), ("FooterBar", footer())]:
        try:
            find(d, bar)["children"] = [content]
        except StopIteration:
            pass
    if dim:
        d["children"].append(image("Dim", {"stretch": True}, color=dim, raycast=False))
    d["children"].extend(extra_children)
    d["children"].append({"name": "ViewPort", "rect": {"stretch": True}})
    d["children"].append({"name": "Controller", "components": [controller]})
    return d


def bars(name):
    return {"name": name, "rect": {"stretch": True}, "components": [
        {"type": "Image", "fields": {"color": "#F4F1EA"}}], "children": [
        {"name": "HeaderBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                       "pivot": [0.5, 1], "size": [0, 320]}},
        {"name": "FooterBar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                       "pivot": [0.5, 0], "size": [0, 200]}}]}


# Scenes 1 and 2: the welcome.
def welcome(n, controller):
    d = bars("welcome")
    d["components"][0]["fields"]["color"] = "#1B2A44"
    d["components"].append({"type": "Views.tutorial.PresentationAdaptor"})
    panel = advisor_panel("AdvicerBubble", (0, 360), (1000, 560), title=True)
    figure = image("Figure", rect((0.5, 0.5), None, (0, 360), (560, 560)),
                   "sprites/Tutorial#Manager", "#4F79A8", raycast=False)
    holder = step_holder("Views.tutorial.ObjViewPresentation", {
        "Assistant": {"ref": "AdvicerBubble/Assistant"},
        "AdvicerBubble": {"ref": "AdvicerBubble"},
        "AdvicerButton": {"ref": "AdvicerBubble/AdvicerButton"},
        "BubbleText": {"ref": "AdvicerBubble/BubbleText"},
        "BubbleTitle": {"ref": "AdvicerBubble/BubbleTitle"}})
    return frame(d, n, None, None, holder,
                 {"type": controller, "fields": {"ObjViewPresentation": {"ref": ""}}},
                 [figure, panel])


# Scene 3: home, pointing at the battles.
def scene3():
    d = read(SCENES, "home")
    add(find(d, "BattlesCard"), "Views.tutorial.SendToFront")
    panel = image("ManagerPanel", rect((0, 1), None, (40, -360), (1000, 470)), "sprites/Ui#Panel",
                  "#FFFFFF", children=[
                      label("RegularSeasonTitle", "", 40, rect((0, 1), None, (40, -24), (600, 70)),
                            True, "#8A94A6"),
                      image("Assistant", rect((0, 1), None, (40, -120), (200, 200)),
                            "sprites/Tutorial#AdvisorUser", "#2B3A55", raycast=False),
                      label("ManagerTitle", "", 52, rect((0, 1), None, (280, -110), (680, 80)),
                            True),
                      label("ManagerText", "", 42, rect((0, 1), None, (280, -200), (680, 200)))])
    holder = step_holder("Views.tutorial.ObjViewBattleForTeam1Home", {
        "SendToFrontBattles": {"ref": "BattlesCard"}, "SendToFrontHand": {"ref": "Hand"},
        "Next": {"ref": "BattlesCard"}, "ManagerTitle": {"ref": "ManagerPanel/ManagerTitle"},
        "ManagerText": {"ref": "ManagerPanel/ManagerText"},
        "RegularSeasonTitle": {"ref": "ManagerPanel/RegularSeasonTitle"}})
    return frame(d, 3, "Views.home.Home", "Views.tutorial.BattleForTeam1HomeAdaptor", holder,
                 {"type": "Views.tutorial.BattleForTeam1",
                  "fields": {"ObjViewBattleForTeam1Home": {"ref": ""}}},
                 [panel, hand("Hand", (0, 1), (380, -1040))], dim=DIM)


def license_review():
    return image("LicenseReview", rect((0.5, 1), (0.5, 1), (0, -340), (1000, 620)),
                 "sprites/Ui#Panel", "#FFFFFF", components=[
                     {"type": "Views.tutorial.ObjViewLicenseReview", "fields": {
                         "Objective": {"ref": "LicenseReview/Objective"},
                         "LicenseObjective": {"ref": "LicenseReview/LicenseObjective"},
                         "Description": {"ref": "LicenseReview/Description"},
                         "ProgressBar": {"ref": "LicenseReview/ProgressBar"}}},
                     {"type": "Views.tutorial.LicenseReview",
                      "fields": {"ObjViewLicenseReview": {"ref": "LicenseReview"}}}],
                 children=[
                     label("Objective", "", 40, rect((0, 1), None, (40, -30), (920, 60)), True,
                           "#8A94A6"),
                     label("LicenseObjective", "", 52, rect((0, 1), None, (40, -100), (920, 80)),
                           True),
                     label("Description", "", 40, rect((0, 1), None, (40, -200), (920, 220))),
                     {"name": "ProgressBar", "rect": rect((0.5, 0), (0.5, 0), (0, 70), (900, 60)),
                      "components": [{"type": "Views.ProgressBarV2"}]}])


# Scenes 4 and 10: the battles with the objective.
def battles(n, adaptor, holder_type, controller, holder_fields, bubble=False):
    d = read(SCENES, "battles")
    for name in ["Review", "OpenBagBlock", "PopUpRewards"]:
        find(d, name)["active"] = False
    card = find(d, "Cards/BattleCard")
    drop(card, "Actions.battles.SearchTeamToBattle")
    add(card, "Views.tutorial.SendToFront")
    add(find(d, "BattleInfoBlock"), "Views.tutorial.SendToFront")
    component(d, "Views.battles.Battles")["fields"]["LicenseReview"] = {"ref": "LicenseReview"}
    extra = [license_review(), hand("Hand", (0, 1), (330, -1500))]
    if bubble:
        extra.append(blocks(["Step1"], bubble_y=230))
    holder = step_holder(holder_type, holder_fields)
    ctrl = {"type": controller, "fields": {holder_type.split(".")[-1]: {"ref": ""}}}
    if bubble:
        ctrl["fields"]["ObjViewHomeTutorial"] = {"ref": "Tutorial"}
    return frame(d, n, "Views.battles.Battles", adaptor, holder, ctrl, extra,
                 dim=None if bubble else DIM)


def main():
    write(PREFABS, "TutorialFooter", footer())
    write(SCENES, "step1", welcome(1, "Views.tutorial.Presentation1"))
    write(SCENES, "step2", welcome(2, "Views.tutorial.Presentation2"))
    write(SCENES, "step3", scene3())
    write(SCENES, "step4", battles(4, "Views.tutorial.BattleForTeam1BattlesAdaptor",
                                   "Views.tutorial.ObjViewBattleForTeam1Battles",
                                   "Views.tutorial.BattleForTeamBattles",
                                   {"SendToFrontBattles": {"ref": "Cards/BattleCard"},
                                    "SendToFrontHand": {"ref": "Hand"},
                                    "Next": {"ref": "Cards/BattleCard"}}))


if __name__ == "__main__":
    main()
