/*
 * Shows a message on the banner by setting its text and triggering its animation, after telling
 * subscribers.
 */
#include "game/modes/dungeon/ToastMessage.h"

REFLECT(ToastMessage, engine::Component) {
    t.Field("animator", &ToastMessage::animator).Field("txt", &ToastMessage::txt).Method("Send", &ToastMessage::Send);
}

void ToastMessage::Awake() { Instance.Reset(this); }

void ToastMessage::Send(std::string context) {
    // Comes before the move below, which gives the string away.
    OnSent.Invoke(context);
    if (txt) txt->text = std::move(context);
    if (animator) animator->SetTrigger("play");
}
