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


def label(name, text="", size=40, rect_=None, bold=False, color=INK, align="MiddleLeft", tag=None,
          rich=True):
    """A text; rich (the translated texts carry colour tags) unless it shows the club's own data."""
    o = {"name": name, "rect": rect_ or {"stretch": True},
         "components": [{"type": "Label", "fields": {
             "text": text, "fontSize": size, "autoSize": True, "minFontSize": max(16, size // 2),
             "maxFontSize": size, "bold": bold, "wrap": True, "color": color,
             "alignment": align, "richText": rich}}]}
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
    """The component of that type, added when the node has none (a lifted element keeps one
    layer), with the given fields set."""
    for c in node.get("components", []):
        if c["type"] == type_ and type_ == "Views.tutorial.SendToFront":
            if fields:
                c.setdefault("fields", {}).update(fields)
            return c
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
        label("HeaderTeamName", "", 40, rect((0, 1), None, (40, -30), (520, 60)), True, "#FFFFFF",
              rich=False),
        label("HeaderTeamLevel", "", 30, rect((0, 1), None, (40, -100), (300, 44)), False,
              "#C9D3E0", rich=False),
        image("GemsIcon", rect((1, 1), None, (-330, -30), (60, 60)), "sprites/Ui#GemsIcon",
              raycast=False),
        label("HeaderGems", "", 40, rect((1, 1), None, (-40, -30), (280, 60)), True, "#FFFFFF",
              "MiddleRight", rich=False),
        image("CoinsIcon", rect((1, 1), None, (-330, -110), (60, 60)), "sprites/Ui#CoinsIcon",
              raycast=False),
        label("HeaderCoins", "", 36, rect((1, 1), None, (-40, -110), (280, 60)), False, "#FFFFFF",
              "MiddleRight", rich=False),
        label("HeaderBankCapacity", "", 26, rect((1, 1), None, (-40, -170), (280, 40)), False,
              "#C9D3E0", "MiddleRight", rich=False),
        image("HeaderAlarmIcon", rect((0, 1), None, (40, -180), (70, 70)), raycast=False),
        label("HeaderAlarmText", "", 28, rect((0, 1), None, (130, -180), (420, 40)), False,
              "#C9D3E0", rich=False),
        label("HeaderNoAlarmText", "", 28, rect((0, 1), None, (130, -220), (420, 40)), False,
              "#C9D3E0", rich=False),
        label("HeaderAlarmRemaining", "", 28, rect((0, 1), None, (130, -260), (420, 40)), False,
              "#C9D3E0", rich=False),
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


def block(path, name, value, bubble_y=240, send_block=None, bubble_height=420,
          advisor_outside=False, advisor_children=()):
    """One bubble of the engine: dimming, input blocker and the advisor's bubble. With
    advisor_outside the advisor's figure is not the bubble's child, so that it stays when the
    bubble is hidden; it still stands in the bubble's top left corner, covering nothing of the
    screen while the bubble shows."""
    base = path + "/" + name
    fields = {"Step": {"ref": base}, "ObjViewAdvicerBubble": {"ref": base + "/Bubble"},
              "Background": {"ref": base + "/Background"},
              "Advicer": {"ref": base + "/Bubble/Advicer"},
              "SendToFront": {"ref": base + "/Bubble"},
              "AvoidUserInteraction": {"ref": base + "/AvoidUserInteraction"},
              "StepNumber": value}
    if send_block:
        fields["SendBlockToFront"] = {"ref": send_block}
    advicer = image("Advicer", rect((0, 1), None, (30, -30), (200, 200)),
                    "sprites/Tutorial#AdvisorUser", "#2B3A55", raycast=False,
                    children=advisor_children)
    if advisor_outside:
        advicer["rect"] = rect((0.5, 0), (0.5, 0), (-370, bubble_y + bubble_height - 230),
                               (200, 200))
        # Drawn over the bubble (lifted at 8).
        advicer["components"].append({"type": "Canvas",
                                      "fields": {"overrideSorting": True, "sortingOrder": 9}})
        fields["Advicer"] = {"ref": base + "/Advicer"}
    bubble = image("Bubble", rect((0.5, 0), (0.5, 0), (0, bubble_y), (1000, bubble_height)),
                   "sprites/Ui#Panel", "#FFFFFF", components=[
                       {"type": "Views.tutorial.ObjViewAdvicerBubble", "fields": {
                           "BubbleText": {"ref": base + "/Bubble/BubbleText"},
                           "AdvicerFace": {"ref": base + ("/Advicer" if advisor_outside
                                                          else "/Bubble/Advicer")},
                           "ButtonContainer": {"ref": base + "/Bubble/ButtonContainer"}}},
                       {"type": "Views.tutorial.SendToFront"}],
                   children=([] if advisor_outside else [advicer]) + [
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
                bubble] + ([advicer] if advisor_outside else [])}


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
    # The screen's own tutorial is not run in a sign-up scene; the scene's bubbles take its place.
    d["children"] = [c for c in d["children"] if c["name"] != "Tutorial"]
    for c in d["components"]:
        fields = c.get("fields", {})
        for key in [k for k, v in fields.items()
                    if isinstance(v, dict) and str(v.get("ref", "")).split("/")[0] == "Tutorial"]:
            del fields[key]
    if view_from:
        component(d, view_from)["type"] = view_to
    d["components"].append(holder)
    for bar, content in [("HeaderBar", header()), ("FooterBar", footer())]:
        try:
            find(d, bar)["children"] = [content]
        except StopIteration:
            # A screen without the bar (the replay) shows none: its figures are not there.
            for key in list(holder["fields"]):
                ref = holder["fields"][key]
                if isinstance(ref, dict) and ref.get("ref", "").startswith(bar + "/"):
                    del holder["fields"][key]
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
    # Above the bubble's input blocker (7), so that it takes the tap that leads on.
    add(card, "Views.tutorial.SendToFront", {"SortinOrder": 8})
    add(find(d, "BattleInfoBlock"), "Views.tutorial.SendToFront")
    component(d, "Views.battles.Battles")["fields"]["LicenseReview"] = {"ref": "LicenseReview"}
    # On the battle card's bottom right corner, clear of the titles of both rows of cards.
    extra = [license_review(), hand("Hand", (0, 1), (440, -1475))]
    if bubble:
        extra.append(blocks(["Step1"], bubble_y=600, bubble_height=360,
                            send_block="Cards/BattleCard"))
    holder = step_holder(holder_type, holder_fields)
    ctrl = {"type": controller, "fields": {holder_type.split(".")[-1]: {"ref": ""}}}
    if bubble:
        ctrl["fields"]["ObjViewHomeTutorial"] = {"ref": "Tutorial"}
    return frame(d, n, "Views.battles.Battles", adaptor, holder, ctrl, extra,
                 dim=None if bubble else DIM)


# Scenes 6 and 12: the replay of the built-in result.
def replay(n, adaptor, controller):
    d = read(SCENES, "matchSimulation")
    return frame(d, n, "Views.challenges.MatchSimulation", adaptor,
                 step_holder("Views.tutorial.ObjViewTutorialStepBase", {}),
                 {"type": controller})


GOAL_ROWS = [("RowMatch", "MatchResult"), ("RowFG", "FieldThrows"), ("RowDR", "DefReb"),
             ("RowT3", "ThreeThrows"), ("RowST", "Steals"), ("RowFT", "FreeThrows"),
             ("RowBL", "Blocks"), ("RowAS", "Ast"), ("RowTO", "Loses"), ("RowOR", "OfReb"),
             ("RowPF", "Faults")]


# Scenes 7 and 13: the result with a mark per goal and the advisor's word.
def result(n, adaptor, holder_type, controller, holder_field):
    d = read(SCENES, "battleResult")
    for name in ["Content/SummaryHead", "Content/Summary", "Content/Buttons"]:
        find(d, name)["active"] = False
    # The teams, the goals' title and the eleven goal rows stand above the advisor, who speaks
    # of one of them.
    find(d, "Content")["rect"]["offsetMin"] = [30, 395]
    fields = {"AdvicerButton": {"ref": "AdvicerBubble/AdvicerButton"},
              "AdvicerBubble": {"ref": "AdvicerBubble"},
              "BubbleText": {"ref": "AdvicerBubble/BubbleText"},
              "Check": "sprites/Ui#Check", "Cross": "sprites/Ui#Cross"}
    for row, stem in GOAL_ROWS:
        r = find(d, "Content/Stats/" + row)
        for suffix in ["Points", "Pts"]:
            find(r, stem + suffix)["active"] = False
        r["children"].append(image("Mark", {"stretch": True}, "sprites/Ui#Check", "#FFFFFF",
                                   raycast=False, components=[
                                       {"type": "LayoutElement",
                                        "fields": {"preferredWidth": 90, "flexibleWidth": 0}}]))
        fields[stem + "Points"] = {"ref": "Content/Stats/%s/Mark" % row}
    component(d, "Views.battles.BattleResult")["fields"]["ObjViewBattleForTeam1MatchResult"] = {
        "ref": ""}
    panel = advisor_panel("AdvicerBubble", (0, 30), (1000, 350), title=False)
    return frame(d, n, "Views.battles.BattleResult", adaptor, step_holder(holder_type, fields),
                 {"type": controller, "fields": {holder_field: {"ref": ""}}}, [panel])


def glow(name):
    return image(name, {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [-8, -8],
                        "offsetMax": [8, 8]}, color="#7DA12C88", raycast=False, active=False)


# Scene 5: the match settings of the first battle.
def match_settings(holder_type, more=None):
    """The match settings on the built-in configuration: the line-up step of the tutorial and the
    holder's references shared by both battles."""
    d = read(SCENES, "matchSettings")
    add(find(d, "ScrollRival"), "Views.tutorial.SendToFront")
    find(d, "Tabs/TabRival")["children"].append(glow("RivalTabHightlight"))
    find(d, "Tabs/TabLineUp")["children"].append(glow("LineupTabHightlight"))
    component(find(d, "Loaders/LineUp"), "Views.matchSettings.LoadMatchLineUp")["type"] = \
        "Views.tutorial.LoadMatchLineUpTutorial"
    d["components"].append({"type": "Views.tutorial.ObjViewBattleForTeamAdaptor",
                            "fields": {"LoadMatchLineUp": {"ref": "Loaders/LineUp"}}})
    component(d, "Views.matchSettings.MatchSettings")["fields"]["ObjViewBattleForTeamAdaptor"] = {
        "ref": "."}
    fields = {
        "SendToFronts": [{"ref": "ScrollRival"}],
        "RivalTabHightlight": {"ref": "Tabs/TabRival/RivalTabHightlight"},
        "LineupTabHightlight": {"ref": "Tabs/TabLineUp/LineupTabHightlight"},
        "ShowLineUp": {"ref": "StepRival/Bottom/ButtonContainer"},
        "HandShowLineUp": {"ref": "HandShowLineUp"},
        "TabMatchLineUp": {"ref": "Tabs/TabLineUp"},
        "GoNextStep": {"ref": "StepLineUp/Bottom/ButtonContainer"}}
    fields.update(more or {})
    return d, step_holder(holder_type, fields)


def scene5():
    d, holder = match_settings("Views.tutorial.ObjViewBattleForTeam1MatchSettings")
    return frame(d, 5, "Views.matchSettings.MatchSettings",
                 "Views.tutorial.BattleForTeam1MatchSettingsAdaptor", holder,
                 {"type": "Views.tutorial.BattleForTeam1MatchSettingsTutorial", "fields": {
                     "ObjViewBattleForTeam1MatchSettings": {"ref": ""},
                     "ObjViewHomeTutorial": {"ref": "Tutorial"}}},
                 [hand("HandShowLineUp", (1, 0), (-80, 190), order=21, active=False,
                       pivot=(1, 0)),
                  blocks(["Step1", "Step2"], bubble_y=560, bubble_height=380)])


# Scene 11: the match settings of the second battle, with the drag lesson on the line-up.
def scene11():
    play = "StepLineUp/Bottom/ButtonContainer"
    d, holder = match_settings("Views.tutorial.ObjViewBattleForTeam2MatchSettings", {
        "StopScrollToBottom": {"ref": "StopScrollToBottom"},
        "Hand": {"ref": "Hand"}, "SendToFrontHand": {"ref": "Hand"},
        "ArrowImage": {"ref": "ArrowItem"}, "ArrowItem": {"ref": "ArrowItem"},
        "ArrowDragInit": {"ref": "ArrowDragInit"}, "ArrowDragEnd": {"ref": "ArrowDragEnd"},
        "BackgroundSubStep3": {"ref": "BackgroundSubStep3"},
        "BattleForTeam2MatchSettingsTutorial": {"ref": "Controller"}})
    # Above the last bubble's input blocker (7), so that it takes the tap that leads on.
    add(find(d, play), "Views.tutorial.SendToFront", {"SortinOrder": 8})
    # The line-up's viewport ends 380 units above the screen's bottom: the marker lies on that
    # edge, and the scroll stops when the bench's bottom reaches it.
    marker = {"name": "StopScrollToBottom",
              "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "position": [0, 380], "size": [0, 40]},
              "components": [{"type": "TriggerArea"},
                             {"type": "Views.tutorial.StopScrollToBottom"}]}
    dim = image("BackgroundSubStep3", {"stretch": True}, color="#00000000", raycast=False,
                active=False)
    return frame(d, 11, "Views.matchSettings.MatchSettings",
                 "Views.tutorial.BattleForTeam2MatchSettingsAdaptor", holder,
                 {"type": "Views.tutorial.BattleForTeam2MatchSettingsTutorial", "fields": {
                     "ObjViewBattleForTeam2MatchSettings": {"ref": ""},
                     "ObjViewHomeTutorial": {"ref": "Tutorial"}}},
                 [marker, dim,
                  hand("HandShowLineUp", (1, 0), (-80, 190), order=21, active=False,
                       pivot=(1, 0)),
                  hand("Hand", (0, 0), (120, 420), order=21, active=False)]
                 + arrow("Arrow", (200, -1500), (200, -900))
                 + [blocks(["Step1", "Step2", ("Step3", {"bubble_y": 1440}),
                            ("Step4", {"send_block": play})], bubble_y=560, bubble_height=380)])


# Scene 8: the buy-now list of the built-in market.
def scene8():
    d = read(SCENES, "playersMarketBuyNow")
    component(d, "Views.playersMarket.PlayersMarketBuyNow")["fields"][
        "ObjViewPlayersMarketTutorial"] = {"ref": ""}
    holder = step_holder("Views.tutorial.ObjViewPlayersMarketTutorial", {
        "PlayersMarketTutorial": {"ref": "Controller"}, "Hand": {"ref": "Hand"}})
    return frame(d, 8, "Views.playersMarket.PlayersMarketBuyNow",
                 "Views.tutorial.PlayersMarketAdaptor", holder,
                 {"type": "Views.tutorial.PlayersMarketTutorial",
                  "fields": {"ObjViewHomeTutorial": {"ref": "Tutorial"}}},
                 [hand("Hand", (1, 1), (-120, -900), pivot=(1, 1)),
                  blocks(["Step1"], bubble_y=220, bubble_height=380)])


def arrow(name, start, end):
    """The moving arrow and its two places (top-left anchored positions)."""
    spot = lambda n, p: {"name": n, "rect": rect((0, 1), None, p, (10, 10))}
    return [spot(name + "DragInit", start), spot(name + "DragEnd", end),
            image(name + "Item", rect((0, 1), (0.5, 0.5), start, (140, 140)),
                  "sprites/Tutorial#Arrow", "#FFFFFF", raycast=False, active=False,
                  components=[{"type": "Views.tutorial.SendToFront",
                               "fields": {"SortinOrder": 21}}])]


# Scene 9: the prepared player's card on the offers tab.
def scene9():
    d = read(SCENES, "playerCard")
    component(d, "Views.playerCard.PlayerCard")["fields"]["ObjViewPlayerCardTutorial"] = {
        "ref": ""}
    target = "ScrollView_Offers/TopPlayerBlock/ButtonContainer"
    holder = step_holder("Views.tutorial.ObjViewPlayerCardTutorial", {
        "NextSubStep": {"ref": target}, "Hand": {"ref": "Hand"},
        "ArrowImage": {"ref": "ArrowItem"}, "ArrowItem": {"ref": "ArrowItem"},
        "ArrowDragInit": {"ref": "ArrowDragInit"}, "ArrowDragEnd": {"ref": "ArrowDragEnd"}})
    add(find(d, target), "Views.tutorial.SendToFront", {"SortinOrder": 8})
    return frame(d, 9, "Views.playerCard.PlayerCard", "Views.tutorial.PlayerCardAdaptor", holder,
                 {"type": "Views.tutorial.PlayerCardTutorial", "fields": {
                     "ObjViewPlayerCardTutorial": {"ref": ""},
                     "ObjViewHomeTutorial": {"ref": "Tutorial"}}},
                 [hand("Hand", (0, 1), (870, -1070), order=21, active=False)]
                 + arrow("Arrow", (420, -1420), (760, -1110))
                 + [blocks(["Step1", "Step2"], bubble_y=260, bubble_height=380)])


# Scene 14: the founding reward on the real home screen.
def scene14():
    d = read(SCENES, "home")
    gems = "HeaderBar/TutorialHeader/HeaderGems"
    # The reward line sits on a pill of its own in the bubble's bottom left corner (left of its
    # button), readable over the bubble and, once the bubble hides, over the home screen; the
    # gems fly from there. Its place is given from the advisor's figure, its parent.
    pill = image("GemsRewardPill", rect((0.5, 0.5), None, (160, -195), (500, 110)),
                 "sprites/Ui#Toast", "#FFFFFF", raycast=False)
    reward = label("GemsReward", "", 48, rect((0.5, 0.5), None, (160, -195), (460, 110)), True,
                   "#FFFFFF", "MiddleCenter")
    tutorial = blocks(["Step1", "Step2", ("Step3", {"advisor_children": [pill, reward]}),
                       "Step4", "Step5"], advisor_outside=True, bubble_y=240)
    spots = [{"name": "GemsInit", "rect": rect((0.5, 0), (0.5, 0.5), (-210, 335), (90, 90))},
             {"name": "CollectGems", "active": False, "rect": rect((0.5, 0.5), None, (0, 0),
                                                                    (10, 10)),
              "components": [{"type": "core.CollectItem", "fields": {"ItemsToCreate": 7}}]}]
    holder = step_holder("Views.tutorial.ObjViewGetTeam1Home", {
        "GemsReward": {"ref": "Tutorial/Step3/Advicer/GemsReward"},
        "HeaderTutorial": {"ref": "HeaderBar/TutorialHeader/HeaderTutorial"},
        "GemsAnimate": {"ref": gems}, "GemsInit": {"ref": "GemsInit"},
        "GemsEnd": {"ref": "HeaderBar/TutorialHeader/GemsIcon"},
        "CollectGems": {"ref": "CollectGems"}})
    d = frame(d, 14, "Views.home.Home", "Views.tutorial.GetTeam1HomeAdaptor", holder,
              {"type": "Views.tutorial.GetTeam1Tutorial", "fields": {
                  "ObjViewGetTeam1Home": {"ref": ""}, "ObjViewHomeTutorial": {"ref": "Tutorial"}}},
              spots + [tutorial])
    add(find(d, gems), "core.MoneyCollectAndAnimate")
    return d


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
    write(SCENES, "step8", scene8())
    write(SCENES, "step9", scene9())
    write(SCENES, "step10", battles(10, "Views.tutorial.BattleForTeam2BattlesAdaptor",
                                    "Views.tutorial.ObjViewBattleForTeam2Battles",
                                    "Views.tutorial.BattleForTeam2BattlesTutorial",
                                    {"BattleInfo": {"ref": "BattleInfoBlock"},
                                     "SendToFrontHand": {"ref": "Hand"},
                                     "Next": {"ref": "Cards/BattleCard"}}, bubble=True))

    write(SCENES, "step5", scene5())
    write(SCENES, "step11", scene11())
    write(SCENES, "step6", replay(6, "Views.tutorial.BattleForTeam1MatchSimulationAdaptor",
                                  "Views.tutorial.BattleForTeamMatchSimulation"))
    write(SCENES, "step7", result(7, "Views.tutorial.BattleForTeam1MatchResultAdaptor",
                                  "Views.tutorial.ObjViewBattleForTeam1MatchResult",
                                  "Views.tutorial.BattleForTeam1MatchResult",
                                  "ObjViewBattleForTeam1MatchResult"))
    write(SCENES, "step12", replay(12, "Views.tutorial.BattleForTeam2MatchSimulationAdaptor",
                                   "Views.tutorial.BattleForTeam2MatchSimulationTutorial"))
    write(SCENES, "step13", result(13, "Views.tutorial.BattleForTeam2MatchResultAdaptor",
                                   "Views.tutorial.ObjViewBattleForTeam2MatchResult",
                                   "Views.tutorial.BattleForTeam2MatchResultTutorial",
                                   "ObjViewBattleForTeam2MatchResult"))
    write(SCENES, "step14", scene14())


if __name__ == "__main__":
    main()
