#!/usr/bin/env python3
"""Writes the quest, mission, conversation and character content from the tables below:
content/Missions/*.json, content/Conversations/*.json, content/Characters/*.json, content/UI/Quests.json,
content/UI/Chapter.json and content/UI/Conversations.json. Run it after changing a table; the files are
plain content and may be read and checked like any other (fiveseals --check-content content)."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- widgets

def rect(size, anchor=(0.5, 0.5), pivot=None, stretch=False):
    r = {"anchorMin": [0, 0] if stretch else list(anchor), "anchorMax": [1, 1] if stretch else list(anchor),
         "sizeDelta": [0, 0] if stretch else list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return {"RectTransform": r}


def node(name, size=(100, 40), pos=(0, 0), anchor=(0.5, 0.5), components=(), children=(), active=True,
         stretch=False, pivot=None):
    n = {"name": name, "components": [rect(size, anchor, pivot, stretch), *components]}
    if pos != (0, 0):
        n["position"] = [pos[0], pos[1], 0]
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite="panel", catches=True):
    return {"Image": {"color": color, "sprite": sprite, "raycastTarget": catches}}


def text(value, size=24, align="MiddleCenter", color="#ffffff"):
    return {"Text": {"text": value, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}}


def label(name, value, size, pos=(0, 0), font=24, align="MiddleCenter", color="#ffffff", anchor=(0.5, 0.5)):
    return node(name, size, pos, anchor, [text(value, font, align, color)])


def button(name, caption, size, pos, color, action=None, font=26, active=True, anchor=(0.5, 0.5)):
    b = {"Button": {"action": action} if action else {}}
    return node(name, size, pos, anchor, [image(color), b], [label("Label", caption, size, font=font)], active=active)


# ---- missions and chapters

MISSIONS = {
    "Forest": [("A", "Gather spirit herbs", 3), ("B", "Rout the bandits", 4), ("C", "Recover the relics", 2),
               ("D", "Silence the summoner", 1), ("E", "Clear the grove", 3)],
    "Islands": [("A", "Collect the pearls", 3), ("B", "Defuse the barrels", 2), ("C", "Scatter the archers", 3),
                ("D", "Find the gold", 3), ("E", "Stop the mages", 2)],
    "Clouds": [("A", "Mend the wires", 3), ("B", "Calm the storm bandits", 4), ("C", "Recover the sky relics", 2),
               ("D", "Ground the archers", 2), ("E", "The final assault", 3)],
}
ICONS = {"A": "Herb", "B": "Bandit", "C": "Relic", "D": "Target", "E": "Target"}


def mission_names():
    return [f"Missions/Mission{zone}{letter}" for zone, rows in MISSIONS.items() for letter, _, _ in rows]


def missions():
    for zone, rows in MISSIONS.items():
        for letter, title, target in rows:
            write(f"Missions/Mission{zone}{letter}.json",
                  {"MissionSO": {"missionName": title, "maxCompletion": target, "iconCompletion": ICONS[letter]}})


# ---- conversations (voices: Villager, Merchant, Master)

def bubble(line, voice, yes="", no="", action=False, reward=False):
    return dict(line=line, voice=voice, yes=yes, no=no, action=action, reward=reward)


CONVERSATIONS = {
    "SpellMaker": [bubble("Elements answer those who know their signs.", "Master", "Go on", "Later"),
                   bubble("Bring me materials and coins, and I will sharpen your spells.", "Master", "Show me", "Later",
                          action=True)],
    "WeaponMaker": [bubble("Steel remembers every strike. Want a better blade?", "Merchant", "Show me", "No thanks",
                           action=True)],
    "Trader": [bubble("Copper, iron, herbs... all fresh from the roads!", "Merchant", "Let me see", "Not now",
                      action=True)],
    "GoldTrader": [bubble("Coins for gems, gems for coins. Fair rates, always.", "Merchant", "Trade", "Not now",
                          action=True)],
    "WheelKeeper": [bubble("Spin the wheel of fortune! Watch a short video for a spin.", "Villager", "Spin",
                           "Maybe later", action=True, reward=True)],
    "KaitoNotStarted": [bubble("My forge is cold. I need iron to make it sing again.", "Villager", "How can I help?",
                               "Sorry"),
                        bubble("Bring me 3 iron and 100 coins for the fire.", "Villager", "Tell me more", "Not now"),
                        bubble("Do that and I will pay you well, with gears as a bonus.", "Villager", "I'll do it",
                               "Not now", action=True)],
    "KaitoInProgress": [bubble("Still waiting on that iron, friend.", "Villager", "The task", "Bye", action=True)],
    "KaitoDone": [bubble("That iron! The forge roars again. Here, take this.", "Villager", "Claim", "Later",
                         action=True)],
    "KaitoClaimed": [bubble("Thanks to you the forge never sleeps.", "Villager", "", "Bye")],
    "KaitoOther": [bubble("You already carry a task. Finish it first.", "Villager", "", "Bye")],
    "HanaNotStarted": [bubble("The lanterns of the forest have gone dark...", "Villager", "What happened?", "Sorry"),
                       bubble("Break the three old lantern crates in the Whispering Woods for me?", "Villager",
                              "I'll go", "Not now", action=True)],
    "HanaInProgress": [bubble("The crates are in the Whispering Woods.", "Villager", "The task", "Bye", action=True)],
    "HanaDone": [bubble("The forest glows again! Take these, with my thanks.", "Villager", "Claim", "Later",
                        action=True)],
    "HanaClaimed": [bubble("The woods are bright now. Thank you.", "Villager", "", "Bye")],
    "HanaOther": [bubble("Finish the task you hold, then come back to me.", "Villager", "", "Bye")],
}


def conversation(name, bubbles):
    bubble_nodes = []
    for i, b in enumerate(bubbles):
        bubble_nodes.append(node(f"Bubble{i}", (460, 150), active=False,
                                 components=[image("#f4ecd8f2"),
                                             {"Bubble": {"tInfo": f"Bubble{i}/Line", "characterType": b["voice"],
                                                         "answerYes": b["yes"], "answerNo": b["no"],
                                                         "yesAction": b["action"], "yesReward": b["reward"],
                                                         "timePerLetter": 0.02}}],
                                 children=[label("Line", b["line"], (420, 120), font=24, align="MiddleLeft",
                                                 color="#2a2016")]))
    refs = {"bubbles": [f"Bubble{i}" for i in range(len(bubbles))], "bubblePos": "BubblePos",
            "bYes": "Answers/Yes", "bYesFree": "Answers/YesFree", "bYesReward": "Answers/YesReward",
            "bNo": "Answers/No", "tYes": ["Answers/Yes/Label", "Answers/YesFree/Label", "Answers/YesReward/Label"]}
    root = node(name, stretch=True, components=[{"Conversation": refs}], children=[
        node("BubblePos", (460, 150), (0, -150), anchor=(0.5, 0.5)),
        node("Answers", (460, 70), (0, -280), children=[
            button("Yes", "Yes", (200, 60), (-115, 0), "#3f8f4a", "Interact", active=False),
            button("YesFree", "Yes", (200, 60), (-115, 0), "#3f8f4a", "Interact", active=False),
            button("YesReward", "Yes", (200, 60), (-115, 0), "#c08a20", "Interact", active=False),
            button("No", "No", (200, 60), (115, 0), "#8f3f3f", "Back", active=False)]),
        *bubble_nodes])
    write(f"Conversations/{name}.json", {"template": root})


# ---- characters

def body(color, hat):
    return [{"name": "Body", "position": [0, 1.1, 0], "scale": [1.1, 2.2, 1.1],
             "components": [{"MeshRenderer": {"mesh": "Capsule", "color": color}}]},
            {"name": "Head", "position": [0, 2.6, 0], "scale": 0.8,
             "components": [{"MeshRenderer": {"mesh": "Sphere", "color": "#e8c8a0"}}]},
            {"name": "Hat", "position": [0, 3.05, 0], "scale": [1.2, 0.25, 1.2],
             "components": [{"MeshRenderer": {"mesh": "Cube", "color": hat}}]},
            {"name": "Speech", "active": False, "position": [0, 4, 0], "scale": 0.6,
             "components": [{"LookAtPlayer": {}}],
             "children": [{"name": "Mark", "scale": [1, 1, 0.2],
                           "components": [{"MeshRenderer": {"mesh": "Sphere", "materials": [{"color": "#ffffff", "unlit": True}]}}]}]},
            {"name": "CameraTarget", "position": [0, 3, 6], "rotation": [10, 180, 0]}]


# name, class, action or quest, colours, conversations
CHARACTERS = [
    ("Kaito", "QuestGiver", "QuestSmithIron", "#6a4a3a", "#2a2a2a", ["KaitoNotStarted", "KaitoInProgress", "KaitoDone",
                                                                     "KaitoClaimed", "KaitoOther"]),
    ("Hana", "QuestGiver", "QuestForestLanterns", "#c85a7a", "#f0d070", ["HanaNotStarted", "HanaInProgress",
                                                                         "HanaDone", "HanaClaimed", "HanaOther"]),
    ("SpellMaker", "People", "SpellMaker", "#3a4a9a", "#d8d8f0", ["SpellMaker"]),
    ("WeaponMaker", "People", "WeaponMaker", "#5a5a5a", "#b84a2a", ["WeaponMaker"]),
    ("Trader", "People", "Trader", "#4a8a4a", "#e0c060", ["Trader"]),
    ("GoldTrader", "People", "GoldTrader", "#9a7a2a", "#f0e090", ["GoldTrader"]),
    ("WheelKeeper", "People", "LuckySpin", "#8a3a9a", "#f0a0f0", ["WheelKeeper"]),
]


def characters():
    for name, cls, what, color, hat, convs in CHARACTERS:
        people = {"lookAtPlayer": True, "cameraTargetTransform": "CameraTarget"}
        if cls == "QuestGiver":
            people.update(questID=what, conversations=[f"Conversations/{c}" for c in convs],
                          conversation=f"Conversations/{convs[0]}")
        else:
            people.update(action=what, conversation=f"Conversations/{convs[0]}")
        write(f"Characters/{name}.json", {"template": {
            "name": name, "components": [{cls: people},
                                         {"SphereCollider": {"isTrigger": True, "radius": 5, "center": [0, 1, 0]}}],
            "children": body(color, hat)}})
    write("Characters/Villager.json", {"template": {
        "name": "Villager", "components": [{"CheeringPeople": {}}], "children": body("#7a6a4a", "#4a3a2a")[:3]}})
    write("Characters/Sensei.json", {"template": {
        "name": "Sensei", "components": [{"Sensei": {"tutoTrigger": "Hub", "canvasGroup": "Card"}},
                                         {"SphereCollider": {"isTrigger": True, "radius": 6, "center": [0, 1, 0]}}],
        "children": [*body("#f0f0f0", "#202020")[:3],
                     {"name": "Card", "position": [0, 5, 0], "components": [{"CanvasGroup": {"alpha": 0}}]}]}})


# ---- quest HUD and pop-up

QUESTS = [
    {"Id": "QuestSmithIron", "needToActivateItems": False, "questGiverName": "Kaito", "quesgiverIcon": "Kaito",
     "description": "Kaito's forge is cold. Bring him 3 iron and 100 coins.",
     "requieredMaterials": [{"item": "Iron", "neededCount": 3}, {"item": "Coin", "neededCount": 100}],
     "specialRequirement": [],
     "questRewards": [{"questRewardType": "Coins", "coins": 300},
                      {"questRewardType": "Materials", "rewardMaterials": {"item": "Gear", "neededCount": 2}}]},
    {"Id": "QuestForestLanterns", "needToActivateItems": True, "questGiverName": "Hana", "quesgiverIcon": "Hana",
     "description": "Break the three old lantern crates in the Whispering Woods.",
     "requieredMaterials": [],
     "specialRequirement": [{"requiredEvent": "QE_ForestLanterns", "neededAmount": 3, "icon": "Lantern"}],
     "questRewards": [{"questRewardType": "Gems", "gems": 15},
                      {"questRewardType": "Materials", "rewardMaterials": {"item": "Herb", "neededCount": 2}},
                      {"questRewardType": "Exp", "exp": 100}]},
]


def quests_ui():
    tracker = node("Tracker", (200, 44), components=[image("#1a2234d0", catches=False), {"QuestTracker": {
        "icon": "Trackers/Tracker/Icon", "tAmounts": "Trackers/Tracker/Amounts"}}], children=[
        node("Icon", (34, 34), (-75, 0), components=[image("#e0c060", "Iron", False)]),
        label("Amounts", "0/0", (140, 40), (25, 0), font=24)])
    reward = node("Reward", (380, 50), components=[image("#2a3448f0"), {"QuestRewardSlot": {
        "icon": "PopUp/Card/Rewards/Reward/Icon", "tCount": "PopUp/Card/Rewards/Reward/Count"}}], children=[
        node("Icon", (40, 40), (-150, 0), components=[image("#f0c040", "Coin")]),
        label("Count", "0", (200, 44), (0, 0), font=26)])
    popup = node("PopUp", stretch=True, active=False, components=[image("#0a1a14b8"), {"QuestPopUp": {
        "tDescription": "PopUp/Card/Description", "questRewardsHolder": "PopUp/Card/Rewards",
        "questRewardSlot": "PopUp/Card/Rewards/Reward", "bAccept": "PopUp/Card/Accept", "bDecline": "PopUp/Card/Decline",
        "bClaim": "PopUp/Card/Claim", "bClaimx2": "PopUp/Card/ClaimX2", "doneMark": "PopUp/Card/Done"}}], children=[
        node("Card", (460, 600), components=[image("#1a2234f2")], children=[
            label("Title", "<b>QUEST</b>", (440, 60), (0, 250), font=40),
            label("Description", "", (420, 140), (0, 150), font=26),
            node("Rewards", (400, 200), (0, -10), components=[{"LayoutGroup": {"direction": "Vertical", "spacing": 8}}],
                 children=[reward]),
            node("Done", (180, 70), (120, 230), active=False, components=[image("#3f9f4a")],
                 children=[label("Label", "<b>DONE</b>", (180, 70), font=34)]),
            button("Accept", "Accept", (190, 64), (-105, -240), "#3f8f4a", "Interact"),
            button("Decline", "Decline", (190, 64), (105, -240), "#8f3f3f", "Back"),
            button("Claim", "Claim", (190, 64), (-105, -240), "#3f8f4a", "Interact", active=False),
            button("ClaimX2", "Claim x2", (190, 64), (105, -240), "#c08a20", None, active=False)])])
    root = node("Quests", stretch=True, components=[{"QuestManager": {
        "QuestList": QUESTS, "instaShowRewardsOnCompletion": False, "questPopUp": "PopUp", "bQuest": "QuestButton",
        "bquestInitPos": "ButtonRest", "bquestshowPos": "ButtonOpen", "questTraker": "Trackers/Tracker",
        "trackersParent": "Trackers", "bubbleNotif": "Bubble", "questGiverIcon": "Bubble/Icon",
        "tQuestGiverName": "Bubble/Name", "notifGreen": "QuestButton/Green", "questBtIcon": "QuestButton/Icon"}}],
        children=[
            node("ButtonRest", (10, 10), (50, 120), anchor=(0, 0.5)),
            node("ButtonOpen", (10, 10), (70, 120), anchor=(0, 0.5)),
            node("QuestButton", (76, 76), (50, 120), anchor=(0, 0.5), active=False,
                 components=[image("#c08a20"), {"Button": {"action": "Quest"}}], children=[
                     node("Icon", (44, 44), components=[image("#fff4d0", "Scroll")],
                          children=[label("Mark", "<b>!</b>", (44, 44), font=34, color="#5a3a10")]),
                     node("Green", (22, 22), (28, 28), active=False, components=[image("#30d040", "dot")])]),
            node("Trackers", (200, 160), (200, 120), anchor=(0, 0.5), active=False,
                 components=[{"LayoutGroup": {"direction": "Vertical", "spacing": 6}}], children=[tracker]),
            node("Bubble", (300, 90), (0, 330), active=False, components=[image("#f4ecd8f2", catches=False)], children=[
                node("Icon", (60, 60), (-110, 0), components=[image("#c85a7a", "Kaito", False)]),
                label("Name", "", (200, 40), (30, 18), font=26, color="#2a2016"),
                label("Done", "Quest complete!", (200, 34), (30, -20), font=22, color="#3f8f4a")]),
            popup])
    write("UI/Quests.json", {"template": root})


# ---- chapter screen

def chapter_ui():
    stars = []
    for i in range(5):
        stars.append(node(f"Star{i}", (70, 70), (-180 + 90 * i, 0), components=[
            image("#5a5a66", "star"), {"ShurikenStar": {"particleObj": f"Screen/Stars/Star{i}/Glow",
                                                        "starImage": f"Screen/Stars/Star{i}"}}], children=[
            node("Glow", (90, 90), active=False, components=[image("#ffe08040", "dot")])]))
    root = node("Chapter", stretch=True, components=[{"ChapterManager": {
        "camShuriken": "Screen/Stars/Camera", "tmpZone": "Screen/TopPad/Zone", "tmpMissionNbr": "Screen/MissionNbr",
        "tmpMissionName": "Screen/MissionName", "bNext": "Screen/Next", "bPrevious": "Screen/Previous",
        "bPlay": "Screen/Play", "bHub": "Screen/Hub", "topPad": "Screen/TopPad", "botPad": "Screen/BotPad",
        "bgPad": "Screen", "shurikens": [f"Screen/Stars/Star{i}" for i in range(5)],
        "shurikenRenderer": "Screen/Stars"}}], children=[
        node("Screen", stretch=True, active=False, components=[image("#1e3a24f4")], children=[
            node("TopPad", (540, 160), (0, -80), anchor=(0.5, 1), components=[image("#12301a")],
                 children=[label("Zone", "", (500, 100), font=54)]),
            node("BotPad", (540, 220), (0, 110), anchor=(0.5, 0), components=[image("#12301a")]),
            node("Stars", (480, 120), (0, 120), active=False, children=[node("Camera", (10, 10)), *stars]),
            label("MissionNbr", "Mission 1", (440, 60), (0, 20), font=40),
            label("MissionName", "", (440, 60), (0, -40), font=30, color="#f0e0b0"),
            button("Previous", "<", (80, 80), (-210, 20), "#2a4a30", None, font=44),
            button("Next", ">", (80, 80), (210, 20), "#2a4a30", None, font=44),
            button("Play", "Play", (240, 80), (0, -150), "#3f8f4a", "Interact", font=36),
            button("Hub", "Back to the village", (300, 64), (0, -250), "#6a4a3a", "Back", font=26)])])
    write("UI/Chapter.json", {"template": root})


def conversations_ui():
    write("UI/Conversations.json", {"template": node("Conversations", stretch=True,
                                                     components=[{"ConversationManager": {}}])})



# ---- the scene: the HUD's quest, chapter, conversation and tutorial pieces (edited in place)

CONTROLS = "Canvas/MenuGame/Controls"
HUD = "Canvas/MenuGame"
# triggerName, tutoID, hasTrigger, timer (0: none), card text, target button (or None), extra objects shown
TUTOS = [
    ("Move", 0, False, 6, "Drag the stick on the left to walk", None, []),
    ("Attack", 0, True, 0, "Tap ATTACK to strike. Three taps make a combo!", f"{CONTROLS}/Attack", []),
    ("Lock", 0, True, 0, "LOCK keeps your eyes on one enemy", f"{CONTROLS}/Lock", []),
    ("Jump", 0, True, 0, "Tap JUMP. Land on an enemy to stomp it!", f"{CONTROLS}/Jump", []),
    ("Jutsu", 0, True, 0, "Hand signs 1-2-3 cast fire", f"{CONTROLS}/Sign1", []),
    ("AutoAttack", 0, True, 0, "Near an enemy your blade strikes by itself", None, ["Player/AutoAttacker"]),
    ("Slab", 1, True, 0, "Cast fire on a slab to light it", None, []),
    ("Wind", 2, True, 0, "Signs 3-2-1 call the wind. Jump twice to glide", None, []),
    ("Hub", 100, True, 0, "Talk to the villagers. Your quest shows on the scroll button", f"{HUD}/Quests/QuestButton", []),
]


def tutorials_node():
    children = [node("Mask", (120, 120), active=False, components=[image("#ffe04070", "dot", catches=False)])]
    for name, tuto_id, triggered, timer, card, target, extra in TUTOS:
        step = {"triggerName": name, "tutoID": tuto_id, "hasTrigger": triggered, "hasTimer": timer > 0,
                "timer": timer, "objectsToShow": [f"{HUD}/Tutorials/Tuto{name}/Card", *extra]}
        if target:
            step.update(hasTargetTransform=True, targetTransform=target)
        children.append(node(f"Tuto{name}", stretch=True, components=[{"TutoElements": step}], children=[
            node("Card", (460, 90), (0, 250), active=False, components=[image("#1a2234e8", catches=False)],
                 children=[label("Text", card, (440, 80), font=26)])]))
    return node("Tutorials", stretch=True, components=[{"MaskController": {"mask": f"{HUD}/Tutorials/Mask"}}],
                children=children)


def indent_json(value, indent):
    text = json.dumps(value, indent=2)
    return "\n".join((" " * indent + line) if i else line for i, line in enumerate(text.split("\n")))


def scene():
    path = os.path.join(ROOT, "Scenes", "Main.json")
    with open(path, encoding="utf-8") as f:
        s = f.read()
    # Our HUD children sit after the reward-portal screen, between two marker-free boundaries: the
    # block is rewritten whole on every run.
    anchor = "              \"instance\": \"UI/RewardPortal\",\n              \"name\": \"RewardPortal\"\n            }"
    assert anchor in s, "the HUD's reward-portal child moved"
    head, tail = s.split(anchor, 1)
    close = "\n          ]\n        },\n        {\n          \"name\": \"MenuHome\","
    assert close in tail
    ours, rest = tail.split(close, 1)
    del ours  # the previous run's pieces
    pieces = [{"instance": "UI/Conversations", "name": "Conversations"}, {"instance": "UI/Quests", "name": "Quests"},
              {"instance": "UI/Chapter", "name": "Chapter"}, tutorials_node()]
    block = "".join(",\n            " + indent_json(p, 12) for p in pieces)
    s = head + anchor + block + close + rest
    # The HUD's references.
    menu = "\"MenuGame\": {\n                \"bBack\": \"Canvas/MenuGame/Back\","
    assert menu in s
    if "\"tutos\":" not in s:
        tutos = ", ".join(f"\"{HUD}/Tutorials/Tuto{t[0]}\"" for t in TUTOS)
        s = s.replace(menu, menu + f"\n                \"bQuest\": \"{HUD}/Quests/QuestButton\",\n"
                      f"                \"tutos\": [{tutos}],", 1)
    # The mission catalogue.
    spells = "            \"spells\": ["
    if "\"missionsSos\"" not in s:
        names = ", ".join(f"\"{m}\"" for m in mission_names())
        s = s.replace(spells, f"            \"missionsSos\": [{names}],\n" + spells, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(s)


# ---- the maps' hand-placed pieces (inside their anchors; tools/mapgen.py keeps them)

def shrine_ring():
    shrines = []
    names = [m.split("/")[1] for m in mission_names()]
    for i, mission in enumerate(names):
        a = 2 * math.pi * i / len(names)
        shrines.append({"name": f"Shrine{i}", "position": [round(9 * math.cos(a), 3), 0.4, round(9 * math.sin(a), 3)],
                        "scale": [0.9, 0.4, 0.9],
                        "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": "#8a8a90"}},
                                       {"ShurikenCheck": {"missionShuri": f"Missions/{mission}"}}],
                        "children": [{"name": "Star", "active": False, "position": [0, 3.5, 0], "scale": [1.2, 2.4, 1.2],
                                      "rotation": [90, 0, 0],
                                      "components": [{"MeshRenderer": {"mesh": "Torus", "materials": [
                                          {"color": "#ffd84a", "emission": True, "emissionColor": "#5a4400"}]}}]}]})
    tree = {"name": "ShrineTree", "components": [{"ShurikenTree": {"tree": "Anchors/Anchor_Obstacles_0/ShrineTree/Tree",
                                                                   "petals": "Anchors/Anchor_Obstacles_0/ShrineTree/Tree/Petals"}}],
            "children": [{"name": "Tree", "scale": 0.06, "children": [
                {"name": "Trunk", "position": [0, 25, 0], "scale": [10, 50, 10],
                 "components": [{"MeshRenderer": {"mesh": "Cylinder", "color": "#5a3a22"}}]},
                {"name": "Crown", "position": [0, 70, 0], "scale": 60,
                 "components": [{"MeshRenderer": {"mesh": "Sphere", "color": "#3f7a3a"}}]},
                {"name": "Petals", "active": False, "position": [0, 75, 0], "scale": 68,
                 "components": [{"MeshRenderer": {"mesh": "Sphere", "materials": [{"color": "#f2a0c8"}]}}]}]},
                *shrines]}
    return [tree]


def lantern(i, pos):
    # A breakable lantern: the quest counts it when the broken lantern goes, 3 s after the blow.
    return {"instance": "Enemies/EN_Lantern", "name": f"Lantern{i}", "active": False, "position": pos,
            "components": [{"QuestTriggerEvent": {"questID": "QuestForestLanterns",
                                                  "specialRequirementKey": "QE_ForestLanterns",
                                                  "triggerOnDisactivation": True, "isActivatable": True,
                                                  "hasCollectionVFX": True, "vfxName": "PickUpLoot"}}]}


def marked(instance, name, pos, mission, ident):
    return {"instance": instance, "name": name, "position": pos,
            "components": [{"MissionObj": {"scriptableMission": f"Missions/{mission}", "_ID": ident}}]}


def trigger(name, step, pos, size, stop=False, blocker=None):
    t = {"tutoTrigger": step, "stopPlayer": stop, "playOnlyOnce": True, "actAsCollider": blocker is not None}
    if blocker:
        t["blockingCollider"] = blocker
    return {"name": name, "position": pos,
            "components": [{"BoxCollider": {"isTrigger": True, "size": size, "center": [0, 1.5, 0]}},
                           {"TutoTrigger": t}]}


def place(map_path, pieces):
    path = os.path.join(ROOT, "Maps", map_path + ".json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    anchors = next(c for c in data["template"]["children"] if c.get("name") == "Anchors")
    for a in anchors["children"]:
        if a["name"] in pieces:
            # Pieces placed by others stay; ours are replaced by name.
            ours = {p["name"] for p in pieces[a["name"]]}
            a["children"] = [c for c in a.get("children", []) if c.get("name") not in ours] + pieces[a["name"]]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)


def mark(map_path, marks):
    """Marks objects others placed: each (anchor, [child names down the tree], mission, _ID) gets a
    MissionObj (replacing one it had)."""
    path = os.path.join(ROOT, "Maps", map_path + ".json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    anchors = next(c for c in data["template"]["children"] if c.get("name") == "Anchors")
    for anchor, names, mission, ident in marks:
        o = next(a for a in anchors["children"] if a["name"] == anchor)
        for n in names:
            o = next(c for c in o.get("children", []) if c.get("name") == n)
        comps = [c for c in o.get("components", []) if "MissionObj" not in c]
        m = {"scriptableMission": f"Missions/{mission}", "_ID": ident}
        if mission.endswith("!"):
            m = {"scriptableMission": f"Missions/{mission[:-1]}", "_ID": ident, "invertActivation": True}
        o["components"] = comps + [{"MissionObj": m}]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)


def mission_maps():
    """The marked objects of the fifteen missions (see each mission's target in MISSIONS). Enemies
    others placed where a mission wants them are marked; the rest is placed here. Forest A's herbs
    and C's relics are placed in maps() with the village's pieces."""
    def enemies(kind, name, mission, spots, first=0):
        return [marked(f"Enemies/{kind}", f"{name}{i}", pos, mission, first + i) for i, pos in enumerate(spots)]

    def pickups(kind, name, mission, spots):
        return [marked(f"Pickups/{kind}", f"{name}{i}", pos, mission, i) for i, pos in enumerate(spots)]

    # Forest: B's four bandits wait by the plateau and the path to the gate; D's summoner stands
    # back from the path (the plain one stays); E: the pack of three is the bandit camp that is
    # there unless E is played, and E's three bandits wait in the grove.
    place("Forest/Map0", {"Anchor_Enemies_2": enemies("EN_Bandit", "RoutBandit", "MissionForestB",
                                                      [[-2, 0, 0], [2, 0, 1]]),
                          "Anchor_Enemies_5": enemies("EN_Bandit", "RoutBandit", "MissionForestB",
                                                      [[-5, 0, -2], [-1, 0, 2]], first=2) +
                                              [marked("Enemies/EN_Summoner", "MarkedSummoner", [10, 0, -6],
                                                      "MissionForestD", 0)]})
    mark("Forest/Map0", [("Anchor_Enemies_4", ["Pack", "Group", f"Bandit{i}"], "MissionForestE!", i)
                         for i in range(3)])
    place("Forest/Map1", {"Anchor_Enemies_1": enemies("EN_Bandit", "GroveBandit", "MissionForestE",
                                                      [[-3, 0, 0], [3, 0, 1], [0, 0, 4]])})
    # Islands: A's pearls and D's gold on the beach by the chest; B: the two barrel men are marked,
    # a third stays plain; C: the two archers are marked and joined by a third; E: two marked
    # mages beside the archers (the two by the gate stay its plain guards).
    place("Islands/Map0", {"Anchor_Chests_0": pickups("Special", "Pearl", "MissionIslandsA",
                                                      [[-6, 0.5, 4], [-10, 0.5, 8], [-14, 0.5, 12]]) +
                                              pickups("Gold", "Gold", "MissionIslandsD",
                                                      [[0, 0.5, 10], [-4, 0.5, 14], [4, 0.5, 14]]),
                           "Anchor_Enemies_2": [{"instance": "Enemies/EN_BarrelMan", "name": "BarrelMan (2)",
                                                 "position": [-4, 0, 2]}],
                           "Anchor_Enemies_3": [marked("Enemies/EN_Archer", "Archer (2)", [4, 0, 4],
                                                       "MissionIslandsC", 2)] +
                                               enemies("EN_Mage", "MarkedMage", "MissionIslandsE",
                                                       [[6, 0, -6], [10, 0, -3]])})
    mark("Islands/Map0", [("Anchor_Enemies_2", ["BarrelMan"], "MissionIslandsB", 0),
                          ("Anchor_Enemies_2", ["BarrelMan (1)"], "MissionIslandsB", 1),
                          ("Anchor_Enemies_3", ["Archer"], "MissionIslandsC", 0),
                          ("Anchor_Enemies_3", ["Archer (1)"], "MissionIslandsC", 1)])
    # Clouds: A's wires past the hole, by the west edge; B: four of the yard's five bandits (the
    # middle one stays plain); D: the two archers; C: two relics on Storm Peak; E: the guards of
    # the final assault are marked with the peak's pieces.
    place("Clouds/Map0", {"Anchor_Obstacles_1": pickups("Wire", "MendWire", "MissionCloudsA",
                                                        [[0, 0.5, 0], [4, 0.5, 4], [8, 0.5, 0]])})
    mark("Clouds/Map0", [(f"Anchor_Enemies_{i}", ["Bandit"], "MissionCloudsB", i) for i in range(4)] +
                        [("Anchor_Enemies_5", ["Archer"], "MissionCloudsD", 0),
                         ("Anchor_Enemies_6", ["Archer"], "MissionCloudsD", 1)])
    place("Clouds/Map1", {"Anchor_Pickups_0": pickups("Special", "SkyRelic", "MissionCloudsC",
                                                      [[-2, 0.5, -6], [-3, 0.5, 4]])})


def maps():
    def who(name, rot=0):
        return [{"instance": f"Characters/{name}", "name": name, "rotation": [0, rot, 0]}]
    place("Hub/Map0", {
        "Anchor_Characters_0": who("Kaito", 150), "Anchor_Characters_1": who("Hana", 210),
        "Anchor_Characters_2": who("SpellMaker", 150), "Anchor_Characters_3": who("WeaponMaker", 210),
        "Anchor_Characters_4": who("Trader", 135), "Anchor_Characters_5": who("GoldTrader", 225),
        "Anchor_Characters_6": who("WheelKeeper", 180),
        "Anchor_Characters_7": [{"instance": "Characters/Sensei", "name": "Sensei", "position": [0, 1.5, 0]},
                                {"instance": "Characters/Villager", "name": "Villager", "position": [4, 0, 0]}],
        "Anchor_Characters_8": [{"instance": "Characters/Villager", "name": "Villager"}],
        "Anchor_Obstacles_0": shrine_ring()})
    # The lanterns of Hana's quest stand along the forest path (on firm ground, before and after the
    # lake), off until the quest is taken; breaking one counts it.
    place("Forest/Map0", {"Anchor_Obstacles_1": [lantern(0, [-8, 0.5, -14]), lantern(1, [12, 0.5, -2]),
                                                 lantern(2, [-6, 0.5, 34])],
                          "Anchor_Characters_0": [marked("Pickups/Herb", f"SpiritHerb{i}", [4 * i, 0, 0],
                                                         "MissionForestA", i) for i in range(3)]})
    place("Forest/Map1", {"Anchor_Pickups_0": [marked("Pickups/Special", "Relic0", [8, 0, 4], "MissionForestC", 0),
                                               marked("Pickups/Special", "Relic1", [12, 0, -4], "MissionForestC", 1)]})
    # The first road's lessons, in the order the road meets them (the player walks towards +z). The
    # road itself stays clear (other runs walk it straight to the pack): the sensei's lesson, the
    # only one that holds the player, waits beside the road, by the sensei.
    place("ImperialRoad/Map0", {
        "Anchor_Characters_0": [{"instance": "Characters/Sensei", "name": "Sensei", "position": [-3, 1.5, 46],
                                 "overrides": {"": {"Sensei": {"tutoTrigger": "Jutsu"},
                                                    "SphereCollider": {"radius": 3}}}},
                                trigger("TutoJutsu", "Jutsu", [-2, 0, 42], [6, 3, 4], stop=True)],
        "Anchor_Enemies_1": [trigger("TutoAttack", "Attack", [10, 0, -6], [14, 3, 2])],
        "Anchor_Obstacles_0": [trigger("TutoLock", "Lock", [12, 0, -6], [14, 3, 2]),
                               trigger("TutoJump", "Jump", [12, 0, 2], [14, 3, 2])],
        "Anchor_Pickups_0": [trigger("TutoAutoAttack", "AutoAttack", [-6, 0, 20], [34, 3, 2])]})

if __name__ == "__main__":
    missions()
    for name, bubbles in CONVERSATIONS.items():
        conversation(name, bubbles)
    characters()
    quests_ui()
    chapter_ui()
    conversations_ui()
    scene()
    maps()
    mission_maps()
