// Buttons: interactable state, tints and clicks.
#include "platform/log.h"
#include "platform/ui.h"

namespace engine {

// An enabled CanvasGroup with interactable off on this object or any ancestor blocks the button;
// disabled groups are skipped.
bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Object* o = &object(); o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// Disabled is tested before pressed, so a button switched off while held down shows disabledTint.
Color Button::tint() const {
    if (!IsInteractable()) return disabledTint;
    if (_pressed) return pressedTint;
    return Color::white();
}

// Returns true once the click is accepted, even if a binding fails: the failure is logged and the
// remaining bindings still run.
bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    // The bindings are copied: an action may change this button's list or destroy it.
    std::vector<UiBinding> bindings = onClickBindings;
    // The path is read before the loop because an action may destroy the object that the log lines
    // name.
    std::string where = object().path();
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string error;
        if (!RunUiBinding(bindings[i], error))
            Log::Error("Button " + where + ": onClick[" + std::to_string(i) + "]: " + error);
    }
    UiEvent<> listeners = onClick;
    listeners.Invoke();
    return true;
}

// Bindings are checked but not run here, so a broken one is logged under the same index that Click
// would report.
void Button::Start() {
    for (size_t i = 0; i < onClickBindings.size(); ++i) {
        std::string error;
        if (!CheckUiBinding(onClickBindings[i], error))
            Log::Error("Button " + object().path() + ": onClick[" + std::to_string(i) + "]: " + error);
    }
}

void Button::Validate(Validation& v) const {
    for (size_t i = 0; i < onClickBindings.size(); ++i) {
        const UiBinding& b = onClickBindings[i];
        std::string field = "onClick[" + std::to_string(i) + "]";
        if (b.method.empty()) v.Error(field + ".method", "names no method");
        if (!b.target) v.Error(field + ".target", "links no object");
    }
}

}  // namespace engine
