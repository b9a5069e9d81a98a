/*
 * Restarts the toast's scale on each call and runs a grow and a shrink one after the other before
 * hiding it.
 */
#include "game/frontend/TextToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Tween.h"

REFLECT(TextToast, engine::Component) {
    t.Field("tmp", &TextToast::tmp)
        .Field("startScale", &TextToast::startScale)
        .Field("growSeconds", &TextToast::growSeconds)
        .Field("shrinkSeconds", &TextToast::shrinkSeconds)
        .Method("ShowText", &TextToast::ShowText);
}

void TextToast::ShowText(std::string tex) {
    if (tmp) tmp->text = std::move(tex);
    gameObject().SetActive(true);
    // Two quick calls get numbers 1 and 2; when sequence 1 ends, shows_ is already 2, so it leaves
    // the toast visible for the second.
    int show = ++shows_;
    engine::Transform& tr = transform();
    tr.SetLocalScale({startScale, startScale, startScale});
    auto seq = engine::Sequence::Create();
    seq->Append(engine::ScaleTo(tr, {1, 1, 1}, growSeconds)).Append(engine::ScaleTo(tr, {0, 0, 0}, shrinkSeconds));
    // A text shrunk to nothing still leaves a speck on screen, so the finished toast leaves the screen.
    seq->AppendCallback([this, show] { if (show == shows_) gameObject().SetActive(false); }).SetLink(*this);
}
