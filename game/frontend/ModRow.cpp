/*
 * Turns one pack into the texts, colour and switch picture of a row. Show keeps a copy of the pack
 * and Refresh draws it; SwitchClick flips the stored switch and draws again. The pack's state and
 * its switch are separate inputs, so a row can say that a pack is loaded now but off from the next
 * start.
 */
#include "game/frontend/ModRow.h"

REFLECT(ModRow, engine::Component) {
    t.Field("titleText", &ModRow::titleText)
        .Field("descriptionText", &ModRow::descriptionText)
        .Field("stateText", &ModRow::stateText)
        .Field("switchLabel", &ModRow::switchLabel)
        .Field("switchImage", &ModRow::switchImage)
        .Field("onSprite", &ModRow::onSprite)
        .Field("offSprite", &ModRow::offSprite)
        .Field("loadedColor", &ModRow::loadedColor)
        .Field("offColor", &ModRow::offColor)
        .Field("skippedColor", &ModRow::skippedColor);
    t.Method("SwitchClick", &ModRow::SwitchClick);
}

namespace {
// The problem as the screen shows it: the pack's own folder left out of the file's name.
std::string Shorter(const ModPacks::Pack& pack) {
    std::string p = pack.problem;
    // rfind from position 0 is a prefix test: with root "mods/a", "mods/a/x.json: bad" becomes
    // "x.json: bad", while a problem that starts otherwise is kept whole.
    if (p.rfind(pack.root + "/", 0) == 0) p = p.substr(pack.root.size() + 1);
    constexpr size_t kMax = 150;
    // The dots count towards the limit: 200 characters become 147 plus "...", 150 in all.
    if (p.size() > kMax) p = p.substr(0, kMax - 3) + "...";
    return p;
}
}  // namespace

std::string ModRow::StateLine(const ModPacks::Pack& pack, bool switchedOn) {
    std::string line;
    // Only Loaded and SwitchedOff look at the switch; the other two states read the same whichever
    // way it stands.
    switch (pack.state) {
        case ModPacks::State::Loaded:
            line = "Loaded: " + ModPacks::Contents(pack);
            if (!switchedOn) line += " (off from the next start)";
            break;
        case ModPacks::State::SwitchedOff:
            line = switchedOn ? "Switched off (on from the next start)" : "Switched off";
            break;
        case ModPacks::State::NotLoaded: line = "Not loaded: the game started with --mods off"; break;
        case ModPacks::State::Skipped: line = "Skipped: " + Shorter(pack); break;
    }
    return line;
}

void ModRow::Show(const ModPacks::Pack& pack) {
    pack_ = pack;
    Refresh();
}

void ModRow::SwitchClick() {
    // The name is empty until Show has been given a pack, and the switch is stored by name.
    if (pack_.name.empty()) return;
    ModPacks::SetSwitchedOn(pack_.name, !ModPacks::SwitchedOn(pack_.name));
    Refresh();
}

void ModRow::Refresh() {
    // Asked again at each refresh, as pack_ is a copy and SwitchClick does not change it.
    const bool on = ModPacks::SwitchedOn(pack_.name);
    if (titleText) titleText->text = pack_.title;
    if (descriptionText) descriptionText->text = pack_.description;
    if (stateText) {
        stateText->text = StateLine(pack_, on);
        stateText->color = pack_.state == ModPacks::State::Loaded    ? loadedColor
                           : pack_.state == ModPacks::State::Skipped ? skippedColor
                                                                     : offColor;
    }
    if (switchLabel) switchLabel->text = on ? "ON" : "OFF";
    if (switchImage) switchImage->sprite = on ? onSprite : offSprite;
}
