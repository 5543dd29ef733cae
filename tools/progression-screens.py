#!/usr/bin/env python3
"""Writes the progression screens' templates (content/UI/Inventory.json, WeaponMaker.json,
TraderShop.json, GoldTrader.json, LuckySpin.json): the tables of talents, craftable weapons, shop
rows and wheel slots live here, laid out for a 540x960 portrait canvas.

Usage: tools/progression-screens.py   (from the project root; rewrites the five files)
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PANEL, BG, GOLD, GREY, WHITE = "#1a2234f2", "#0a1a14d0", "#e0a22eff", "#46506aff", "#ffffffff"


def rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"RectTransform": {"anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size)}}


def node(name, size, pos=(0, 0), comps=(), children=(), active=True, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    n = {"name": name, "position": [pos[0], pos[1], 0], "components": [rect(size, pos, amin, amax)] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def full(name, comps=(), children=(), active=True):
    return node(name, (0, 0), comps=comps, children=children, active=active, amin=(0, 0), amax=(1, 1))


def image(color, sprite="panel", raycast=True):
    i = {"color": color, "sprite": sprite}
    if not raycast:
        i["raycastTarget"] = False
    return {"Image": i}


def text(t, size=24, color=WHITE, align="MiddleCenter"):
    return {"Text": {"text": t, "fontSize": size, "alignment": align, "raycastTarget": False, "color": color}}


def label(name, t, size, pos=(0, 0), box=(400, 40), color=WHITE, align="MiddleCenter"):
    return node(name, box, pos, [text(t, size, color, align)])


def button(name, t, pos, size=(220, 80), color=GOLD, action=None, font=28, extra=()):
    b = {"focusable": True}
    if action:
        b["action"] = action
    return node(name, size, pos, [image(color, "button"), {"Button": b}] + list(extra),
                [node("Label", (-12, 0), comps=[text("<b>" + t + "</b>", font)], amin=(0, 0), amax=(1, 1))])


def highlight():
    return node("Highlight", (8, 8), comps=[{"Image": {"color": "#ffe58a00", "sprite": "panel", "raycastTarget": False}}],
                amin=(0, 0), amax=(1, 1))


def stars(pos, size=18):
    return node("Stars", (5 * (size + 4), size), pos,
                children=[node("Star%d" % i, (size, size), ((i - 2) * (size + 4), 0), [image("#404050ff", raycast=False)])
                          for i in range(5)])


def preview(name, pos, size):
    """The turning preview: a camera over a turntable far below the world, drawn into a texture."""
    tex = "Preview" + name
    return [
        node("Preview", size, pos, [{"RawImage": {"texture": tex, "raycastTarget": False}}]),
    ], tex


def write(name, tree):
    with open(os.path.join(ROOT, "content", "UI", name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"template": tree}, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- inventory
WEAPONS = [("Fist", "Bare hands", True), ("Katana", "Katana", False), ("Claws", "Tiger claws", False), ("Bo", "Bo staff", False)]
MATERIALS = [("Copper", "Soft red metal, for fire spells and blades."), ("Iron", "Hard grey metal, the smith's favourite."),
             ("Gold", "Rare and bright; upgrades the finest weapons."), ("Gear", "Cogs from broken machines."),
             ("Wire", "Copper wire that sings in a storm."), ("Mushroom", "A forest mushroom, full of water."),
             ("Meat", "Fresh meat for a hungry traveller."), ("Herb", "A spirit herb that smells of wind."),
             ("Special", "A relic of the old seals.")]
MAT_COLOURS = {"Copper": "#d9824a", "Iron": "#aab4c0", "Gold": "#f2c230", "Gear": "#8c9aa8", "Wire": "#e8b05a",
               "Mushroom": "#d05050", "Meat": "#c86a5a", "Herb": "#6fd08a", "Special": "#b07cff"}
PRICES = [50, 40, 30, 25, 20, 15, 10, 10, 5, 5]  # slot 0 .. slot 9 (slot 9 is bought first)
TALENTS = {
    "HealthTalent": ("Health", "#e04848", ["+1 extra health", "+2 extra health", "+3 extra health", "+4 extra health",
                                          "+6 extra health", "+7 extra health", "+8 extra health", "+9 extra health",
                                          "+10 extra health", "+10 extra health and a shield of 3"]),
    "SpeedTalent": ("Speed", "#4cc3e0", ["Walk speed 21", "Walk speed 22", "Walk speed 23", "Walk speed 25",
                                        "Sprint 5", "Sprint 6", "Sprint 7", "Sprint 8", "Sprint 9",
                                        "Sprint 10, sooner"]),
    "JumpTalent": ("Jump", "#6fd08a", ["Spike damage 4", "Stronger stomp", "Stomp speed 40", "Stomp explosion",
                                      "Jump force 50, stomp speed 50", "Wider spike", "Spike damage 6",
                                      "Stomp speed 60", "Bigger stomp explosion", "Spike damage 8, stomp speed 70"]),
}


def weapons_tab():
    P = "Panel/Weapons/"
    slots = []
    for i, (w, display, fist) in enumerate(WEAPONS):
        x, y = (-115 if i % 2 == 0 else 115), (150 if i < 2 else -40)
        comps = [image("#ffffff14"), {"Button": {}},
                 {"WeaponSlot": {"isFist": fist, "weaponName": w, "displayName": display,
                                 "stars": [P + w + "/Stars/Star%d" % k for k in range(5)], "starsHolder": P + w + "/Stars",
                                 "tDisplayName": P + w + "/Name", "iHighlight": P + w + "/Highlight",
                                 "icon": P + w + "/Icon", "bSlot": P + w, "equipedBanner": P + w + "/Equipped"}}]
        slots.append(node(w, (210, 170), (x, y), comps, [
            highlight(),
            node("Icon", (70, 70), (0, 28), [image(WHITE, w if w == "Fist" else "panel", raycast=False)]),
            label("Name", display, 24, (0, -24), (200, 32)),
            stars((0, -56)),
            node("Equipped", (110, 28), (0, 70), [image("#3aa05aff", raycast=False)],
                 [label("Label", "<b>EQUIPPED</b>", 18, box=(110, 28))], active=False),
        ]))
    tab = node("Weapons", (500, 640), (0, -40), [{"WeaponsMenu": {"bEquip": P + "Equip", "tEquip": P + "Equip/Label"}}],
               slots + [label("Hint", "Choose the weapon you hold", 22, (0, 270), color="#c8d2e6ff"),
                        button("Equip", "Equip!", (0, -240), (260, 86))], active=False)
    return tab


def materials_tab():
    P = "Panel/Materials/"
    slots = []
    for i, (m, desc) in enumerate(MATERIALS):
        x, y = (i % 3 - 1) * 150, 190 - (i // 3) * 130
        slots.append(node(m, (130, 116), (x, y), [image("#ffffff14"), {"Button": {}},
                                                   {"CollectableItemSlot": {"collectableItem": m, "description": desc,
                                                                            "bSlot": P + m, "tItemCount": P + m + "/Count",
                                                                            "icon": P + m + "/Icon",
                                                                            "iHighlight": P + m + "/Highlight"}}],
                          [highlight(), node("Icon", (56, 56), (0, 12), [image(MAT_COLOURS[m], raycast=False)]),
                           label("Count", "0", 28, (0, -36), (120, 34))]))
    return node("Materials", (500, 640), (0, -40), [{"MenuCollectables": {"tItemName": P + "Name", "tDescription": P + "Description"}}],
                slots + [label("Name", "Materials", 30, (0, -200), (460, 40), "#fff1c4"),
                         label("Description", "Tap a material to read about it.", 20, (0, -250), (460, 60), "#c8d2e6ff")],
                active=False)


def talent_tab():
    chains = []
    for c, (key, (title, colour, descs)) in enumerate(TALENTS.items()):
        slots = []
        P = "Panel/Talents/" + key + "/Talent"
        for i in range(10):
            y = 225 - i * 52  # slot 9 (bought first) at the bottom
            slots.append(node("Talent%d" % i, (130, 46), (0, y),
                              [image(WHITE, "button"), {"Button": {}},
                               {"TalentSlot": {"description": descs[9 - i], "price": PRICES[i], "frameItem": "%s%d" % (P, i),
                                               "itemIMG": "%s%d/Item" % (P, i), "selectIMG": "%s%d/Focus (1)" % (P, i),
                                               "bt": "%s%d" % (P, i)}}],
                              [node("Focus (1)", (6, 6), comps=[image("#ffe58aff", raycast=False)], amin=(0, 0), amax=(1, 1)),
                               node("Item", (118, 36), comps=[image(colour, raycast=False)]),
                               label("Price", "%d" % PRICES[i], 20, box=(118, 36))]))
        chains.append(node(key, (150, 560), ((c - 1) * 160, -10),
                           [{"UpgradeTree": {"upgradeData": key, "talentPopUp": "Panel/PopUp"}}],
                           [label("Title", "<b>" + title + "</b>", 24, (0, 268), (150, 34), colour)] + slots))
    return node("Talents", (500, 640), (0, -40), [{"MenuTalent": {}}], chains, active=False)


def talent_popup():
    return full("PopUp", [image("#000000a0")], [node("Panel", (420, 380), (0, 0), [image(PANEL)], [
        node("Picture", (90, 90), (0, 110), [image(WHITE, raycast=False)]),
        label("Description", "", 26, (0, 20), (380, 70)),
        label("Price", "x 0", 30, (0, -40), (200, 40), "#e070ff"),
        button("Buy", "BUY", (90, -125), (160, 76)),
        button("Close", "CLOSE", (-90, -125), (160, 76), GREY, "Back"),
    ])], active=False)


def inventory():
    tabs = []
    for i, t in enumerate(["Spells", "Weapons", "Materials", "Talents"]):
        tabs.append(node("Tab%d" % i, (118, 64), ((i - 1.5) * 122, 330), [image(WHITE, "panel"), {"Button": {"focusable": True}}],
                         [label("Label", "<b>" + t + "</b>", 22, box=(112, 60), color="#1a2234ff")]))
    spells = node("Spells", (500, 640), (0, -40), [], [label("Hint", "Spells are learnt at the spell shrine.", 22, box=(460, 60))])
    screen = full("Inventory", [image(BG), {"MenuInventory": {
        "bClose": "Panel/Close", "tabButtons": ["Panel/Tab%d" % i for i in range(4)], "tabButtonSprites": ["button", "panel"],
        "spellMenu": "Panel/Spells", "weaponsMenu": "Panel/Weapons", "menuCollectables": "Panel/Materials",
        "menuTalent": "Panel/Talents"}}], [
        node("Panel", (520, 820), (0, 10), [image(PANEL)], tabs + [
            label("Title", "<b>INVENTORY</b>", 36, (0, 385), (400, 46), "#fff1c4"),
            spells, weapons_tab(), materials_tab(), talent_tab(), talent_popup(),
            button("Close", "CLOSE", (0, -370), (240, 76), GREY, "Back")]),
    ], active=False)
    # the pop-up of every chain is the panel's PopUp; paths are from each chain
    for t in screen["children"][0]["children"]:
        if t["name"] == "PopUp":
            q = "Panel/PopUp/Panel/"
            t["components"].append({"TalentPopUp": {"bClose": q + "Close", "bBuy": q + "Buy",
                                                    "textDescriptionMesh": q + "Description",
                                                    "textPriceMesh": q + "Price", "itemToBuy": q + "Picture"}})
    return screen


write("Inventory", inventory())
