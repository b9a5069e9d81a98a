#!/usr/bin/env python3
"""Writes the main menu scene, the services every scene carries and the settings panel template
(content/scenes/MainMenu.json, content/templates/system/Services.json, content/templates/ui/*.json).
Run from the repository root; the files are checked in."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
WHITE, INK, CREAM = "#ffffff", "#1d1d24", "#f4efe2"
DIM = "#00000080"  # a plain fill: a stretched few-pixel sprite can lose its alpha when rasterised small
LEVELS = 12
MODES = [("SandboxTab", "SANDBOX"), ("DungeonTab", "DUNGEON"), ("EndlessTab", "ENDLESS WAR")]
MAPS = [("MapMeadow", "Meadow", "ui/map_meadow"), ("MapDesert", "Desert", "ui/map_desert"),
        ("MapSnow", "Snow", "ui/map_snow")]


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FILL = rect((0, 0), (1, 1), size=(0, 0))


def node(name, components, children=(), active=True):
    n = {"name": name, "layer": "UI", "components": components}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def label(name, text, size=28, color=WHITE, r=FILL, align=None):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color}
    if align:
        t["alignment"] = align
    return node(name, [r, t])


def image(name, sprite, r, raycast=False, color=None):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        img["color"] = color
    return node(name, [r, img])


def call(target, cls, method, arg=None):
    b = {"target": target, "type": cls, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, sprite, r, text=None, on_click=(), size=28, extra=(), children=(), active=True, desktop_only=False):
    kids = ([label("Label", text, size)] if text else []) + list(children)
    # A desktop-only button (Quit) is hidden in the browser, where a page cannot close itself.
    comps = [r, {"type": "Image", "sprite": sprite}, {"type": "Button"}] + \
            ([{"type": "DesktopOnly"}] if desktop_only else []) + \
            [{"type": "ButtonClick", "onClick": list(on_click)}] + list(extra)
    return node(name, comps, kids, active)


def popup_panel(n, name):
    n["components"].append({"type": "PopopShowEvent", "popupName": name})
    return n


def dim(name, children, active=False):
    """A panel over the screen: it dims what is behind and marks itself modal, so hints behind it step aside."""
    return node(name, [FILL, {"type": "Image", "color": DIM}, {"type": "ModalPanel"}], children, active)


def card(children, size=(560, 360), sprite="ui/panel_card"):
    return node("Card", [rect(size=size), {"type": "Image", "sprite": sprite}], children)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


MOD_ROW = (840, 100)
MOD_ROWS = 4  # a page


def mod_row():
    """One pack on the mods screen: title and description, what became of it at this start, its switch."""
    w, h = MOD_ROW
    top = rect((0.5, 0), pivot=(0.5, 0), size=(w, h))
    doc = node("ModRow", [top, {"type": "Image", "color": "#0000001a"},
                          {"type": "ModRow", "titleText": "Title", "descriptionText": "Description",
                           "stateText": "State", "switchLabel": "Switch/Label", "switchImage": "Switch",
                           "onSprite": "ui/button_green", "offSprite": "ui/button_grey",
                           "loadedColor": "#2e7d32", "offColor": "#5f5f66", "skippedColor": "#b3261e"}], [
        label("Title", "", 28, INK, rect((0, 0.5), pivot=(0, 0.5), pos=(18, -28), size=(670, 36)), "Left"),
        label("Description", "", 19, "#4a4a52", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(670, 24)), "Left"),
        label("State", "", 20, INK, rect((0, 0.5), pivot=(0, 0.5), pos=(18, 28), size=(670, 30)), "Left"),
        button("Switch", "ui/button_green", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(124, 58)), "ON",
               [call(".", "ModRow", "SwitchClick")], 26),
    ])
    write("templates/ui/ModRow.json", doc)


def mods_panel():
    """The mods screen over the settings panel: a page of packs with their switches."""
    w, h = MOD_ROW
    view = dim("ModsPanel", [card([
        label("Title", "MOD PACKS", 40, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(400, 56))),
        label("Hint", "A switch takes effect at the next start", 22, "#4a4a52",
              rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(700, 32))),
        node("Rows", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 124), size=(w, MOD_ROWS * (h + 8)))]),
        dict(label("Empty", "", 24, INK, rect(pos=(0, 0), size=(760, 120)))),
        button("ModsPrevious", "ui/button_grey", rect((0, 1), pivot=(0, 1), pos=(30, -22), size=(90, 64)), "<",
               [call("Mods", "ModsPanel", "PreviousPageClick")], 32, active=False),
        label("Page", "1 / 1", 24, INK, rect((0, 1), pivot=(0, 1), pos=(126, -22), size=(100, 64))),
        button("ModsNext", "ui/button_grey", rect((0, 1), pivot=(0, 1), pos=(232, -22), size=(90, 64)), ">",
               [call("Mods", "ModsPanel", "NextPageClick")], 32, active=False),
        button("ModsClose", "ui/button_green", rect((1, 1), pivot=(1, 1), pos=(-30, -22), size=(210, 64)), "CLOSE",
               [call("Mods", "ModsPanel", "CloseClick")]),
    ], size=(900, 660))])
    view["children"][0]["children"][3]["components"][1]["wrap"] = True
    return node("Mods", [FILL, {"type": "ModsPanel", "panel": "Mods/ModsPanel", "rowTemplate": "ui/ModRow",
                                "holder": "Mods/ModsPanel/Card/Rows", "emptyText": "Mods/ModsPanel/Card/Empty",
                                "pageText": "Mods/ModsPanel/Card/Page",
                                "previousButton": "Mods/ModsPanel/Card/ModsPrevious",
                                "nextButton": "Mods/ModsPanel/Card/ModsNext", "rowsPerPage": MOD_ROWS,
                                "rowHeight": h + 8}], [view])


def settings_panel():
    """The settings button and panel of every screen: the sound switch, the mods screen, close, and back to
    the menu."""
    sound = {"type": "Image", "sprite": "ui/icon_sound_on"}
    mod_row()
    panel = dim("SettingsPanel", [card([
        label("Title", "SETTINGS", 40, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(400, 56))),
        node("SoundButton", [rect(pos=(-90, -60), size=(96, 96)), {"type": "Image", "sprite": "ui/button_grey"},
                             {"type": "Button"},
                             {"type": "ButtonClick", "onClick": [call(".", "SettingPanels", "SoundChangeClick")]}],
             [node("Icon", [rect((0, 0), (1, 1), size=(-24, -24)), dict(sound, raycastTarget=False)])]),
        label("SoundLabel", "Sound", 32, INK, rect(pos=(50, -60), size=(180, 60)), "Left"),
        button("ModsButton", "ui/button_blue", rect(pos=(0, 50), size=(300, 72)), "MOD PACKS",
               [call("Mods", "ModsPanel", "OpenClick")], 28),
        button("SettingsExit", "ui/button_blue", rect((0.5, 1), pivot=(0.5, 1), pos=(-115, -28), size=(210, 72)),
               "MAIN MENU", [call(".", "SettingPanels", "ExitClick")], 26),
        button("SettingsClose", "ui/button_green", rect((0.5, 1), pivot=(0.5, 1), pos=(115, -28), size=(210, 72)),
               "CLOSE", [call(".", "SettingPanels", "CloseClick")]),
    ], size=(560, 440))])
    panel = popup_panel(panel, "settings")
    doc = node("Settings", [FILL, {"type": "SettingPanels", "soundButton": "SettingsPanel/Card/SoundButton/Icon",
                                   "soundOn": "ui/icon_sound_on", "soundOff": "ui/icon_sound_off",
                                   "settingPanel": "SettingsPanel"}], [
        button("SettingsButton", "ui/button_grey", rect((1, 0), pivot=(1, 0), pos=(-20, 16), size=(72, 72)),
               on_click=[call(".", "SettingPanels", "SettingClick")],
               children=[image("Icon", "ui/icon_settings", rect((0, 0), (1, 1), size=(-24, -24)))]),
        panel,
        mods_panel(),
    ])
    # Bindings name "." : inside a template instance paths start at its root, which holds SettingPanels.
    write("templates/ui/SettingsPanel.json", doc)


def progress_bar(name, path):
    return node(name, [rect(pos=(0, 60), size=(640, 34)), {"type": "Image", "color": "#3a4457"},
                       {"type": "Slider", "fillRect": path + "/Fill"}],
                [node("Fill", [rect((0, 0), (0, 1), (0, 0.5), size=(0, 0)),
                               {"type": "Image", "color": "#ffb53d", "raycastTarget": False}])])


def loading_screen(name, bar_path, text):
    return node(name, [FILL, {"type": "Image", "color": "#1d2433"}], [
        label("Title", "BATTLE SANDBOX", 64, CREAM, rect(pos=(0, -60), size=(900, 90))),
        label("Text", text, 30, CREAM, rect(pos=(0, 110), size=(600, 50))),
        progress_bar("LoadingBar", bar_path),
    ])


def services():
    """What every scene carries and the first one keeps: the scene loader with its loading screen, the
    advertising facade with its start-up screen, analytics, attribution, remote settings and consent."""
    doc = {"name": "Services", "components": [
        {"type": "LoadSceneController", "loadingPanel": "LoadingCanvas/LoadingPanel",
         "loadingSli": "LoadingCanvas/LoadingPanel/LoadingBar"},
        {"type": "AdServiceManager", "adsDuration": 30, "isTrackingAds": True,
         "loadingPanel": "AdCanvas/StartupPanel", "popupInter": "AdCanvas/AdPopup",
         "loadingBar": "AdCanvas/StartupPanel/LoadingBar"},
        {"type": "AdSdkController"},
        {"type": "RevenueReporter", "environment": "sandbox", "log": "info"},
        {"type": "AnalyticsEvents"},
        {"type": "RemoteSettings"},
        {"type": "ConsentController"},
        {"type": "NativeAdsManager", "totalLoaders": ["NativeLoaders/ItemBarAd"]}],
        "children": [
            {"name": "NativeLoaders", "children": [
                {"name": "ItemBarAd", "components": [{"type": "NativeAdHandler", "adsID": "itembar", "reloadAtemp": 10}]}]},
            {"name": "LoadingCanvas", "layer": "UI", "components": [{"type": "Canvas", "sortingOrder": 900}],
             "children": [loading_screen("LoadingPanel", "LoadingCanvas/LoadingPanel/LoadingBar", "Loading...")]},
            {"name": "AdCanvas", "layer": "UI", "components": [{"type": "Canvas", "sortingOrder": 950}],
             "children": [
                 loading_screen("StartupPanel", "AdCanvas/StartupPanel/LoadingBar", "Starting..."),
                 dim("AdPopup", [label("Text", "Opening advertisement...", 30, CREAM, rect(size=(600, 60)))])]},
        ]}
    write("templates/system/Services.json", doc)


def ad_card():
    """The local advertising service's full-screen card, banner strip and consent form."""
    close = node("AdClose", [rect((1, 0), pivot=(1, 0), pos=(-14, 14), size=(64, 64)),
                             {"type": "Image", "sprite": "ui/button_grey"}, {"type": "Button"}],
                 [image("Icon", "ui/icon_close", rect((0, 0), (1, 1), size=(-20, -20)))], active=False)
    panel = node("AdPanel", [rect(size=(640, 420)), {"type": "Image", "sprite": "ui/ad_card"}], [
        label("AdLabel", "Advertisement", 24, "#6b717a", rect((0, 0), pivot=(0, 0), pos=(24, 18), size=(300, 40)), "Left"),
        label("AdFormat", "", 22, "#6b717a", rect((0, 1), pivot=(0, 1), pos=(24, -20), size=(400, 36)), "Left"),
        image("AdIcon", "ui/star", rect(pos=(0, -60), size=(120, 120))),
        label("AdHeadline", "Sample advertisement", 40, INK, rect(pos=(0, 40), size=(600, 56))),
        label("AdBody", "A stand-in for a real advertisement.", 26, "#3b3b46", rect(pos=(0, 90), size=(600, 40))),
        label("AdCountdown", "", 26, "#2f7fe0", rect((1, 1), pivot=(1, 1), pos=(-24, -20), size=(240, 36)), "Right"),
        close,
    ])
    write("templates/system/AdCard.json", {"name": "AdCard", "layer": "UI",
                                           "components": [{"type": "Canvas", "sortingOrder": 1000}],
                                           "children": [node("AdDim", [FILL, {"type": "Image", "color": DIM},
                                                                       {"type": "ModalPanel"}], [panel])]})
    strip = node("BannerStrip", [rect((0, 0), pivot=(0, 0), pos=(190, 0), size=(320, 50)),
                                 {"type": "Image", "color": "#ffffff", "raycastTarget": True}], [
        label("BannerLabel", "Ad", 18, "#ffffff", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(34, 26))),
        label("BannerText", "Sample banner advertisement", 16, INK,
              rect((0, 0.5), pivot=(0, 0.5), pos=(48, 0), size=(266, 40)), "Left"),
    ])
    strip["children"][0]["components"].insert(1, {"type": "Image", "color": "#f4a300", "raycastTarget": False})
    write("templates/system/AdBanner.json", {"name": "AdBanner", "layer": "UI",
                                             "components": [{"type": "Canvas", "sortingOrder": 800}],
                                             "children": [strip]})
    lines = ["We and our partners show advertisements", "and count how the game is played.",
             "May we use that to choose ads for you?"]
    form = card([label("Title", "YOUR PRIVACY", 38, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(480, 56)))] +
                [label("Line%d" % i, t, 24, INK, rect(pos=(0, -50 + 40 * i), size=(540, 36))) for i, t in enumerate(lines)] +
                [node("ConsentDecline", [rect((0.5, 1), pivot=(0.5, 1), pos=(-125, -26), size=(230, 72)),
                                         {"type": "Image", "sprite": "ui/button_grey"}, {"type": "Button"}],
                      [label("Label", "NO, THANKS", 26)]),
                 node("ConsentAccept", [rect((0.5, 1), pivot=(0.5, 1), pos=(125, -26), size=(230, 72)),
                                        {"type": "Image", "sprite": "ui/button_green"}, {"type": "Button"}],
                      [label("Label", "AGREE", 28)])], size=(620, 380))
    write("templates/system/ConsentForm.json", {"name": "ConsentForm", "layer": "UI",
                                                "components": [{"type": "Canvas", "sortingOrder": 1001}],
                                                "children": [node("ConsentDim", [FILL, {"type": "Image", "color": DIM}],
                                                                  [form])]})


def popup(component_list, name):
    """Reports the panel's appearance to analytics."""
    component_list.append({"type": "PopopShowEvent", "popupName": name})
    return component_list


def prompts():
    """The battle screen's prompts: first-play tutorial, rating prompt, reward prompt, and the lock overlay."""
    # The hint sits between the top rows (with the paused banner and the item toast) and the end screen.
    def step(name, hint, pointer):
        return node(name, [FILL], [
            node("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 164), size=(760, 64)),
                          {"type": "Image", "sprite": "ui/toast", "raycastTarget": False}],
                 [label("Text", hint, 28, CREAM)]),
            pointer], active=False)

    def pointer(action, at=None, target=None):
        inv = {"type": "TutorialInvoker", "currentAction": action}
        if target:
            inv["targetName"] = target
        r = rect((0, 0), pivot=(0.5, 0.5), pos=at or (0, 0), size=(72, 72))
        return node("Pointer", [r, {"type": "Image", "sprite": "ui/pointer"}, {"type": "Button",
                    "onClick": [call("Pointer", "TutorialInvoker", "ClickButton")]}, inv])

    steps = [step("Step0", "Tap the pointer: a blue fighter lands on the left", pointer("SpawnItem", (240, 380))),
             step("Step1", "The right half is the red team's side", pointer("SpawnItem", (1040, 380))),
             step("Step2", "Press FIGHT and watch them battle", pointer("ClickButton", target="FightButton"))]
    for st in steps:  # each pointer's binding names its own object: "." inside the template is the root
        st["children"][1]["components"][2]["onClick"][0]["target"] = st["name"] + "/Pointer"
    write("templates/ui/SandboxTutorial.json", node("Tutorial", [FILL, {"type": "Playtutorial",
                                                    "stepOjects": [st["name"] for st in steps]}], steps))

    rate = dim("RatePanel", [card([
        label("Title", "ENJOYING THE BATTLES?", 36, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(500, 56))),
        node("Stars", [rect(pos=(0, -20), size=(300, 60))],
             [image("Star%d" % i, "ui/star", rect(pos=((i - 2) * 60, 0), size=(52, 52))) for i in range(5)]),
        label("Line", "Rate the game on its store page", 26, INK, rect(pos=(0, 40), size=(500, 40))),
        button("RateLater", "ui/button_grey", rect((0.5, 1), pivot=(0.5, 1), pos=(-115, -28), size=(210, 72)), "LATER",
               [call(".", "RatePanel", "LaterClick")]),
        button("RateButton", "ui/button_green", rect((0.5, 1), pivot=(0.5, 1), pos=(115, -28), size=(210, 72)), "RATE",
               [call(".", "RatePanel", "RateClick")]),
    ])])
    rate["components"] = popup(rate["components"], "rate")
    write("templates/ui/RatePrompt.json", node("RatePrompt", [FILL, {"type": "RatePanel", "showPanel": "RatePanel"}], [rate]))

    unlock = dim("UnlockPanel", [card([
        label("Title", "FREE REWARD", 38, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(480, 56))),
        label("Message", "Watch video to unlock this item?", 28, INK, rect(pos=(0, -10), size=(520, 44))),
        button("UnlockClose", "ui/button_grey", rect((0.5, 1), pivot=(0.5, 1), pos=(-115, -28), size=(210, 72)), "CLOSE",
               [call(".", "UnlockReward", "CloseClick"), call(".", "UnlockReward", "HidePanel")]),
        button("UnlockWatch", "ui/button_green", rect((0.5, 1), pivot=(0.5, 1), pos=(115, -28), size=(210, 72)), "WATCH",
               [call(".", "UnlockReward", "UnlockClick")]),
    ])])
    unlock["components"] = popup(unlock["components"], "unlock")
    write("templates/ui/UnlockPrompt.json", node("UnlockPrompt", [FILL, {"type": "UnlockReward",
                                                 "message": "UnlockPanel/Card/Message", "unlockPanel": "UnlockPanel"}],
                                                 [unlock]))

    write("templates/lockedItem.json", node("lockedItem", [FILL, {"type": "Image", "sprite": "ui/dim"}, {"type": "Button"}],
                                            [image("Lock", "ui/lock", rect(size=(40, 40)))]))


def pause_menu():
    """Escape on a battle: resume, back to the menu, quit."""
    panel = popup_panel(dim("PausePanel", [card([
        label("Title", "PAUSED", 44, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(400, 60))),
        button("PauseResume", "ui/button_green", rect(pos=(0, -30), size=(260, 72)), "RESUME",
               [call(".", "PauseMenu", "ResumeClick")]),
        button("PauseMenuButton", "ui/button_blue", rect((0.5, 1), pivot=(0.5, 1), pos=(-115, -28), size=(210, 72)),
               "MAIN MENU", [call(".", "PauseMenu", "MenuClick")], 26),
        button("PauseQuit", "ui/button_grey", rect((0.5, 1), pivot=(0.5, 1), pos=(115, -28), size=(210, 72)), "QUIT",
               [call(".", "PauseMenu", "QuitClick")], desktop_only=True),
    ])]), "pause")
    write("templates/ui/PauseMenu.json", node("PauseMenu", [FILL, {"type": "PauseMenu", "pausePanel": "PausePanel"}],
                                              [panel]))


MODE_ART = ["ui/menu/mode_sandbox", "ui/menu/mode_dungeon", "ui/menu/mode_endless"]
CONTENT_Y = 366  # top of the chosen mode's panel, under the mode cards


def chosen_mark(grow=10):
    """The gold frame over a chosen map or level (shown by its picker)."""
    return image("Chosen", "ui/menu/chosen", rect((0, 0), (1, 1), size=(grow, grow)))


def mode_tabs():
    """One card per mode: its picture over its name. The card's face is the tab sprite, swapped when chosen."""
    tabs = []
    for i, (name, text) in enumerate(MODES):
        r = rect((0.5, 0), pivot=(0.5, 0), pos=((i - 1) * 276, 188), size=(256, 170))
        tabs.append(node(name, [r, {"type": "Image", "sprite": "ui/tab_normal"}, {"type": "Button"},
                                {"type": "UISelectedButtton", "normal": "ui/tab_normal", "selected": "ui/tab_selected",
                                 "onClick": [call("Menu", "MainSceneController", "select", i)]}],
                         [image("Picture", MODE_ART[i], rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(236, 116))),
                          label("Label", text, 26, WHITE, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(236, 38))),
                          image("Lock", "ui/lock", rect((1, 0), pivot=(1, 0), pos=(8, -8), size=(38, 38)))]))
    return tabs


def mode_panel(name, children):
    """The chosen mode's choices on a dark card, so they read over the battlefield behind the menu."""
    return node(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, CONTENT_Y), size=(900, 214)),
                       {"type": "Image", "sprite": "ui/menu/panel"}], children, active=False)


def sandbox_menu():
    maps = []
    for i, (name, text, sprite) in enumerate(MAPS):
        maps.append(node(name, [rect(pos=((i - 1) * 250, 4), size=(200, 118)), {"type": "Image", "sprite": sprite},
                                {"type": "Button"},
                                {"type": "ButtonClick", "onClick": [call("Canvas/SandboxMenu/MapPicker", "MapSelection",
                                                                         "Select", i)]}],
                         [chosen_mark(),
                          label("Label", text, 24, CREAM, rect((0.5, 1), pivot=(0.5, 0), pos=(0, 6), size=(200, 32)))]))
    path = "Canvas/SandboxMenu/MapPicker/"
    picker = node("MapPicker", [FILL, {"type": "MapSelection", "selectedColor": "#ffffff", "nonSelect": "#8f95a3",
                                       "selections": [path + m[0] for m in MAPS],
                                       "chosenMarks": [path + m[0] + "/Chosen" for m in MAPS]}], maps)
    return mode_panel("SandboxMenu", [
        label("Hint", "Choose a battlefield, then press PLAY", 26, CREAM,
              rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(800, 34))),
        picker])


def dungeon_menu():
    levels = []
    for i in range(LEVELS):
        col, row = i % 6, i // 6
        r = rect(pos=((col - 2.5) * 96, 24 + (row - 0.5) * 84), size=(74, 74))
        path = "Canvas/DungeonMenu/Levels/Level%d" % i
        tap = node("Lock", [FILL, {"type": "Image", "color": "#00000000"}, {"type": "Button"},
                            {"type": "ButtonClick", "onClick": [call("Menu", "MainSceneController", "LockedLevelClick", i)]}],
                   # The lock is a corner badge, as on the mode cards: over the number it left the digits
                   # peeking out around it. The whole button answers a tap while it is locked.
                   [image("Badge", "ui/lock", rect((1, 0), pivot=(1, 0), pos=(8, -8), size=(32, 32)))])
        levels.append(node("Level%d" % i, [r, {"type": "Image", "sprite": "ui/level_face"},
                                           {"type": "Button"},
                                           {"type": "ButtonClick", "onClick": [call("Menu", "MainSceneController",
                                                                                    "selectLevel", i)]},
                                           {"type": "levelItem", "thisButton": path, "lockIcon": path + "/Lock",
                                            "chosenMark": path + "/Chosen"}],
                           [label("Label", str(i + 1), 32, INK), dict(chosen_mark(12), active=False), tap]))
    return mode_panel("DungeonMenu", [
        label("Hint", "Choose a level, then press PLAY", 26, CREAM, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(800, 34))),
        node("Levels", [FILL], levels)])


def endless_menu():
    lines = ["Both sides earn coins over time.", "Buy fighters for the blue base and upgrade its tower.",
             "The war ends when a tower falls."]
    return mode_panel("EndlessMenu", [label("Line%d" % i, t, 28, CREAM, rect(pos=(0, -56 + 56 * i), size=(860, 46)))
                                      for i, t in enumerate(lines)])


def message_toast():
    """The menu's message banner (a tap on a locked level says how it opens), as on the battle screens."""
    return node("Message", [rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, CONTENT_Y + 107), size=(600, 84)),
                            {"type": "Image", "sprite": "ui/toast", "raycastTarget": False},
                            {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                            {"type": "Animator", "controller": "ui/Toast", "unscaledTime": True},
                            {"type": "ToastMessage", "animator": "Canvas/Message", "txt": "Canvas/Message/Text"}],
                [node("Text", [rect((0, 0), (1, 1), size=(-44, -12)),
                               {"type": "Text", "text": "", "fontSize": 28, "color": "#ffd75e", "wrap": True}])])


def battlefield_backdrop():
    """The world behind the menu: the battlefield with two drawn armies and their towers facing each other."""
    def sprite(name, art, x, order):
        return {"name": name, "position": [x, 0], "components": [{"type": "SpriteRenderer", "sprite": art,
                                                                   "sortingOrder": order}]}
    return {"name": "Backdrop", "children": [
        {"name": "Battlefield", "template": "Battlefield"},
        sprite("BlueTower", "menu/tower_blue", -13.2, 2), sprite("RedTower", "menu/tower_red", 14.4, 2),
        sprite("BlueArmy", "menu/army_blue", -5.6, 3), sprite("RedArmy", "menu/army_red", 6.8, 3)]}


def age_panel():
    return popup_panel(dim("AgePanel", [card([
        label("Title", "BEFORE YOU PLAY", 38, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(480, 56))),
        label("Line0", "This game is meant for players", 28, INK, rect(pos=(0, -40), size=(500, 44))),
        label("Line1", "aged 13 and over.", 28, INK, rect(pos=(0, 4), size=(500, 44))),
        button("PolicyButton", "ui/button_blue", rect((0.5, 1), pivot=(0.5, 1), pos=(-115, -28), size=(210, 72)),
               "PRIVACY", [call("Menu", "MainSceneController", "AcceptPolicy")]),
        button("AgeOkButton", "ui/button_green", rect((0.5, 1), pivot=(0.5, 1), pos=(115, -28), size=(210, 72)), "OK"),
    ])]), "age")


def policy_panel():
    lines = ["The game keeps its progress and settings", "on this computer only. Advertisements and",
             "play statistics stay in local files in", "the game's data folder."]
    return popup_panel(dim("PolicyPanel", [card([
        label("Title", "PRIVACY", 38, INK, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(480, 56))),
    ] + [label("Line%d" % i, t, 24, INK, rect(pos=(0, -70 + 38 * i), size=(520, 36))) for i, t in enumerate(lines)] + [
        button("PolicyClose", "ui/button_green", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -26), size=(210, 72)), "CLOSE",
               [call("Menu", "MainSceneController", "ClosePolicy")]),
    ], size=(600, 380))]), "policy")


def main_menu():
    title = node("Title", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 58), size=(656, 120)),
                           {"type": "Image", "sprite": "ui/menu/title_banner", "raycastTarget": False}],
                 [label("Text", "BATTLE SANDBOX", 42, CREAM, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(460, 50)))])
    canvas = node("Canvas", [{"type": "Canvas"}], [
        title,
        node("Tabs", [FILL], mode_tabs()),
        node("ModeHint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, CONTENT_Y + 40), size=(420, 72)),
                          {"type": "Image", "sprite": "ui/toast", "raycastTarget": False}],
             [label("Text", "Choose a mode", 34, CREAM)]),
        sandbox_menu(), dungeon_menu(), endless_menu(),
        node("PlayButton", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(280, 90)),
                            {"type": "Image", "sprite": "ui/button_green"},
                            {"type": "Button", "onClick": [call("Menu", "MainSceneController", "Play")]},
                            {"type": "KeyButtonPlay", "sound_type": "play"}], [label("Label", "PLAY", 44)]),
        button("QuitButton", "ui/button_grey", rect((0, 1), pivot=(0, 1), pos=(24, -24), size=(150, 64)), "QUIT",
               [call("Menu", "MainSceneController", "QuitClick")], 26, desktop_only=True),
        button("PrivacyButton", "ui/button_grey", rect((1, 1), pivot=(1, 1), pos=(-24, -24), size=(170, 64)), "PRIVACY",
               [call("Menu", "MainSceneController", "AcceptPolicy")], 24),
        message_toast(),
        {"name": "Settings", "template": "ui/SettingsPanel", "children": [
            {"name": "SettingsPanel", "children": [{"name": "Card", "children": [
                {"name": "SettingsExit", "active": False}]}]}]},
        age_panel(),
        policy_panel(),
    ])
    menu = {"name": "Menu", "components": [{
        "type": "MainSceneController",
        "buttons": ["Canvas/AgePanel/Card/AgeOkButton"],
        "menus": ["Canvas/SandboxMenu", "Canvas/DungeonMenu", "Canvas/EndlessMenu"],
        "levelButtons": ["Canvas/DungeonMenu/Levels/Level%d" % i for i in range(LEVELS)],
        "modeChoiseButtons": ["Canvas/Tabs/" + m[0] for m in MODES],
        "AgePanel": "Canvas/AgePanel", "ChosePolicy": "Canvas/PolicyPanel", "modeHint": "Canvas/ModeHint"}]}
    sound = {"name": "SoundManager", "components": [
        {"type": "AudioSource"},
        {"type": "SoundManager", "sources": "SoundManager", "keyButton": "click", "playSound": "win",
         "dropCharacter": "drop", "pickup": "pickup"}]}
    # The battle screens' default view, so the backdrop stands where a battle would.
    camera = {"name": "Main Camera", "position": [0.6, 4.5, -10],
              "components": [{"type": "Camera", "orthographicSize": 9, "backgroundColor": "#8fc8f0"}]}
    write("scenes/MainMenu.json", {"name": "MainMenu", "objects": [
        camera, {"name": "ServicesLoader", "components": [{"type": "ProcessServices", "services": "system/Services"}]},
        battlefield_backdrop(), sound, menu, canvas]})


if __name__ == "__main__":
    settings_panel()
    services()
    ad_card()
    prompts()
    pause_menu()
    main_menu()
